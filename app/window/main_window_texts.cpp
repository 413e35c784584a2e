/*
 * Words what the main window shows, in Spanish or English through lang_text, and picks the colours
 * and button states that go with it. It holds no window handle and keeps no state: callers pass in
 * mod records, install manifests, the kit's environment or plain flags, and get finished values
 * back. A selection turns into DetailTexts for the detail pane and a Report for the report pane;
 * report_runs then breaks a report line into coloured, sized runs. Names that come from mods go
 * through shown_mod_text on their way to the screen, and wide paths become UTF-8 before they are
 * joined to other text.
 */
#include "app/window/main_window_texts.h"

#include <map>

#include "app/kit_version.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/mod_details.h"
#include "operations/versions.h"

namespace app {
namespace palette = ui::palette;

namespace {
// A text shorter than the prefix is compared whole and so doesn't match; compare clamps the
// length, so no size check is needed first.
bool starts_with(const std::wstring& text, const std::wstring& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Expects lower case, since the patterns are compared exactly. One path component is tested, never
// a whole path, so a pattern in the middle of a folder's name doesn't count.
bool zip_extraction_component(const std::wstring& component) {
    // A digit must follow "temp" and ".zip" must come after that digit: "temp1_wolf.zip" matches,
    // while "template.zip" fails on its 'l' and "temp1" has no ".zip". The size test comes before
    // component[4] is read.
    if (starts_with(component, L"temp") && component.size() > 4 && component[4] >= L'0' && component[4] <= L'9' &&
        component.find(L".zip", 5) != std::wstring::npos)
        return true;
    // For these two the start of the name is enough; whatever follows it is ignored.
    return starts_with(component, L"7zo") || starts_with(component, L"rar$e");
}

std::string last_component(const std::wstring& folder) { return wide_to_utf8(file_name_of(folder)); }
}  // namespace

// Walks the path from left to right, one component at a time, and stops at the first that looks
// like an extraction folder. A match in a parent folder counts as much as one in the last, because
// the kit may sit several levels below it.
bool kit_path_shows_zip_extraction(const std::wstring& kit_folder) {
    const std::wstring lowered = path_key(kit_folder);
    size_t start = 0;
    for (;;) {
        // Only the backslash splits components, so this relies on path_key giving paths with that
        // separator.
        const size_t end = lowered.find(L'\\', start);
        if (zip_extraction_component(lowered.substr(start, end == std::wstring::npos ? end : end - start)))
            return true;
        // Tested after the component, so the last one, which has no backslash behind it, is
        // examined too. An empty path is a single empty component and gives false.
        if (end == std::wstring::npos) return false;
        // After a trailing backslash, start equals the length; substr accepts that and gives an
        // empty component, which matches nothing.
        start = end + 1;
    }
}

// Returns 0 for no usable override: empty text, more than four characters, anything but the digits
// 0 to 9 (a sign or a space included), zero, or a value over 960. "144" gives 144, "0120" gives
// 120, and "961" gives 0.
int32_t parse_dpi_override(const std::wstring& text) {
    if (text.empty() || text.size() > 4) return 0;
    int32_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return 0;
        // Four digits at most reach this sum, so value can't pass 9999 and the int32_t can't
        // overflow.
        value = value * 10 + (c - L'0');
    }
    // Far above any screen: a mistyped value would ask for a window of gigabytes.
    return value > 0 && value <= 960 ? value : 0;
}

// Gives one name per mod in the order of mods, so an index into one is an index into the other.
// Names carried by several mods get their folder's name added: two mods called "Wolf" in the
// folders wolf and wolf2 become "Wolf  (wolf)" and "Wolf  (wolf2)".
std::vector<std::string> mod_display_names(const std::vector<ModRecord>& mods) {
    std::map<std::string, int> carriers;
    // All names are counted before the first is built; counting while building would leave the
    // first of two equal names without its folder. The comparison is exact, so "Wolf" and "wolf"
    // are different names.
    for (const ModRecord& mod : mods) ++carriers[mod.name];
    std::vector<std::string> names;
    names.reserve(mods.size());
    for (const ModRecord& mod : mods)
        names.push_back(
            shown_mod_text(carriers[mod.name] > 1 ? mod.name + "  (" + last_component(mod.folder) + ")" : mod.name));
    return names;
}

// A manifest without a name is shown by its id, so its row and heading still tell which install it
// is.
std::string orphan_display_name(const InstallManifest& orphan) {
    return shown_mod_text(orphan.name.empty() ? orphan.id : orphan.name);
}

// Has no default, so a compiler that warns about unhandled enumerators can point here when a
// status is added. Until it gets a case, such a status reads as not installed.
std::string status_word(InstallStatus status) {
    switch (status) {
        case InstallStatus::Installed: return lang_text("Instalado", "Installed");
        case InstallStatus::Changed: return lang_text("Con cambios", "Changed");
        case InstallStatus::Unknown: return lang_text("Desconocido", "Unknown");
        case InstallStatus::NotInstalled: break;
    }
    return lang_text("Sin instalar", "Not installed");
}

// An empty outside_folder means that the mod's folder is gone; otherwise it is the path of a
// folder outside mis_mods. orphan_detail_texts and orphan_report read it the same way, so the row,
// the details and the report agree.
std::string orphan_status_word(const std::wstring& outside_folder) {
    return outside_folder.empty() ? lang_text("Sin carpeta", "No folder")
                                  : lang_text("Otra carpeta", "Other folder");
}

// Works on the number a list row carries, not on InstallStatus. 1 is green; 2, 3 and the orphan
// mark are orange; the rest, 0 among them, is grey. status_line_colour must keep the same choice
// for 1, 2 and 3, or a row and its status line would differ.
Rgb list_status_colour(int32_t row_data) {
    if (row_data == 1) return palette::green;
    if (row_data == 2 || row_data == 3 || row_data == kOrphanRowData) return palette::orange;
    return palette::grey_text;
}

// The caller works out the summary and the status; nothing is read from disk here. The summary is
// joined as it comes, while the mod's own fields go through shown_mod_text.
DetailTexts mod_detail_texts(const ModRecord& mod, const std::string& summary, InstallStatus status) {
    DetailTexts texts;
    texts.title = shown_mod_text(mod.name);
    texts.line1 = lang_text("por ", "by ") +
                  (mod.author.empty() ? lang_text("autor sin nombre", "unnamed author") : shown_mod_text(mod.author));
    // An empty version leaves its whole piece out, separator included: the line goes from "by
    // unnamed author" straight to "  ·  mis_mods\wolf".
    if (!mod.version.empty()) texts.line1 += lang_text(" · versión ", " · version ") + shown_mod_text(mod.version);
    // Just the folder's last component is used, and the mis_mods prefix is fixed text, so the mod
    // passed in is expected to lie directly in mis_mods.
    texts.line1 += "  ·  mis_mods\\" + shown_mod_text(last_component(mod.folder));
    texts.line2 = lang_text("Trae: ", "Contains: ") + summary;
    // Each case sets its own sentence and there is no fallback after the switch: a status added
    // without a case here would leave texts.status as DetailTexts starts it, unlike in
    // status_word.
    switch (status) {
        case InstallStatus::Installed: texts.status = lang_text("Instalado en el juego", "Installed in the game"); break;
        case InstallStatus::Changed:
            texts.status = lang_text("Instalado, pero has cambiado archivos: vuelve a instalarlo para verlos en el juego",
                                     "Installed, but you changed files: install it again to see them in the game");
            break;
        case InstallStatus::NotInstalled:
            texts.status = lang_text("Sin instalar en el juego", "Not installed in the game");
            break;
        case InstallStatus::Unknown:
            texts.status = lang_text("No se sabe si está instalado: su registro no se puede leer ahora",
                                     "Can't tell whether it's installed: its record can't be read now");
            break;
    }
    return texts;
}

// Fills the same four fields as mod_detail_texts, so the pane can show either kind of selection.
// The date is shown as the manifest holds it, without reformatting.
DetailTexts orphan_detail_texts(const InstallManifest& orphan, const std::wstring& outside_folder) {
    DetailTexts texts;
    texts.title = orphan_display_name(orphan);
    texts.line1 = lang_text("Instalado el ", "Installed on ") + orphan.date;
    texts.line2 = outside_folder.empty()
                      ? lang_text("Su carpeta ya no está en mis_mods (la borraste o le cambiaste el nombre).",
                                  "Its folder is no longer in mis_mods (you deleted or renamed it).")
                      : lang_text("Su carpeta está fuera de mis_mods: lo instalaste desde allí.",
                                  "Its folder is outside mis_mods: you installed it from there.");
    // The same in both cases: wherever the folder is, the copy in the game can still be removed,
    // and button_states turns removal on for an orphan whatever its status number.
    texts.status = lang_text("Sigue instalado en el juego: puedes quitarlo con «Quitar del juego»",
                             "Still installed in the game: you can remove it with 'Remove from game'");
    return texts;
}

// Sets the title alone; the other fields keep what DetailTexts starts with.
DetailTexts nothing_selected_texts(bool has_mods) {
    DetailTexts texts;
    texts.title = has_mods ? lang_text("Elige un mod", "Pick a mod") : lang_text("Todavía no tienes mods", "You have no mods yet");
    return texts;
}

// Takes the selection's status number, with the same colours as list_status_colour for 1, 2 and 3
// but no case for kOrphanRowData.
Rgb status_line_colour(int32_t selected_status) {
    if (selected_status == 1) return palette::green;
    if (selected_status == 2 || selected_status == 3) return palette::orange;
    return palette::grey_text;
}

// The two reports differ in their advice as well as in the reason. With a folder outside mis_mods,
// its path gets a line of its own, so the player can find it; without one, there is no path to
// show and a renamed folder is the likely cause.
Report orphan_report(const InstallManifest& orphan, const std::wstring& outside_folder) {
    if (!outside_folder.empty())
        return {
            {ReportKind::Heading, orphan_display_name(orphan)},
            {ReportKind::Plain,
             lang_text("Este mod sigue instalado en el juego desde su carpeta fuera de mis_mods:",
                       "This mod is still installed in the game from its folder outside mis_mods:")},
            {ReportKind::Plain, shown_mod_text(wide_to_utf8(outside_folder))},
            {ReportKind::Plain,
             lang_text("Si lo añadiste a mis_mods, quita esta instalación del juego e instala el de mis_mods.",
                       "If you added it to mis_mods, remove this install from the game and install the one in "
                       "mis_mods.")},
        };
    return {
        {ReportKind::Heading, orphan_display_name(orphan)},
        {ReportKind::Plain, lang_text("Este mod sigue instalado en el juego, pero su carpeta ya no está en mis_mods.",
                                      "This mod is still installed in the game, but its folder is no longer in mis_mods.")},
        {ReportKind::Plain,
         lang_text("Si le cambiaste el nombre a la carpeta, quita esta versión del juego e instala la nueva.",
                   "If you renamed its folder, remove this version from the game and install the new one.")},
    };
}

// Name and summary go in raw, because report_runs passes the text of each line through
// shown_mod_text when it is drawn.
Report mod_hint_report(const ModRecord& mod) {
    Report report{{ReportKind::Heading, mod.name}};
    // The template's own summary says nothing about the mod.
    if (!mod.summary.empty() && !is_placeholder_summary(mod.summary))
        report.push_back({ReportKind::Plain, mod.summary});
    // The quoted captions must match the buttons' own, number included, or the player is sent to a
    // button that isn't there.
    report.push_back(
        {ReportKind::Plain,
         lang_text("Pulsa «1. Editar mi mod» para cambiarlo con casillas (también los ajustes del juego: el día, el "
                   "peligro, la experiencia...), «2. Revisar» para ver si el juego lo cargará bien, o «3. Instalar» para "
                   "probarlo.",
                   "Press '1. Edit my mod' to change it with fields (game settings too: day length, danger, "
                   "experience...), '2. Check' to see if the game will load it fine, or '3. Install' to try it.")});
    return report;
}

// A missing game comes first, even when there are mods, since editing, checking, installing and
// playing all need it in button_states. With a game, having mods gives a single heading, and the
// full first steps are left for an empty list.
Report welcome_guide_report(bool game_found, bool has_mods) {
    if (!game_found)
        return {
            {ReportKind::Heading, lang_text("No encuentro Vastrelle", "Can't find Vastrelle")},
            {ReportKind::Plain,
             lang_text("Pulsa «Buscar el juego…» abajo a la derecha y elige la carpeta del juego (la que tiene Vastrelle.exe).",
                       "Press 'Find the game…' at the bottom right and pick the game folder (the one with Vastrelle.exe).")},
            {ReportKind::Plain, lang_text("También puedes arrastrar esa carpeta a esta ventana.",
                                          "You can also drag that folder into this window.")},
        };
    if (has_mods) return {{ReportKind::Heading, lang_text("Elige un mod de la lista", "Pick a mod from the list")}};
    return {
        {ReportKind::Heading, lang_text("¡Hola! Vamos a hacer tu primer mod", "Hi! Let's make your first mod")},
        {ReportKind::Plain, lang_text("1.  Pulsa «Crear mod nuevo» (a la izquierda) y ponle un nombre.",
                                      "1.  Press 'Create a new mod' (on the left) and give it a name.")},
        {ReportKind::Plain, lang_text("      Tu mod ya trae una criatura, un arma, una comida y una mazmorra que funcionan.",
                                      "      Your mod already comes with a working creature, weapon, food and dungeon.")},
        {ReportKind::Plain, lang_text("2.  Pulsa «3. Instalar» y luego «4. Jugar» para verlo dentro de Vastrelle.",
                                      "2.  Press '3. Install' and then '4. Play' to see it inside Vastrelle.")},
        {ReportKind::Plain,
         lang_text("3.  Pulsa «1. Editar mi mod» y cambia lo que quieras con casillas: nombres, vida, daño, dónde vive, qué suelta...",
                   "3.  Press '1. Edit my mod' and change whatever you like with fields: names, health, damage, where it "
                   "lives, what it drops...")},
        {ReportKind::Plain, lang_text("      También puedes añadir armas, comidas, criaturas, hordas y mazmorras nuevas.",
                                      "      You can also add new weapons, foods, creatures, hordes and dungeons.")},
        {ReportKind::Plain,
         lang_text("      Y en «Ajustes del juego» cambias el juego entero: lo que dura el día, el peligro, la experiencia, "
                   "los precios, las razas...",
                   "      And in 'Game settings' you change the whole game: day length, danger, experience, prices, races...")},
        {ReportKind::Plain, lang_text("4.  Vuelve a pulsar «3. Instalar» para llevar los cambios al juego.",
                                      "4.  Press '3. Install' again to bring the changes into the game.")},
        {ReportKind::Plain, ""},
        {ReportKind::Note,
         lang_text("¿Te has descargado un mod? Arrastra su carpeta a esta ventana o pulsa «Añadir un mod descargado».",
                   "Downloaded a mod? Drag its folder into this window or press 'Add a downloaded mod'.")},
    };
}

// Turns one report line into the runs to append in order, each with its text, colour, boldness and
// point size. Only the last run ends in a newline, so a bold label such as "Note:  " stays on the
// same line as its text. An empty Plain line gives a lone newline, which is how the welcome guide
// leaves a gap.
std::vector<ReportRun> report_runs(const ReportLine& line) {
    const std::string text = shown_mod_text(line.text);
    switch (line.kind) {
        case ReportKind::Heading: return {{text + "\n", palette::dark_text, true, 12}};
        case ReportKind::Note:
            return {{lang_text("Nota:  ", "Note:  "), palette::grey_text, true, 10},
                    {text + "\n", palette::grey_text, false, 10}};
        case ReportKind::Warning:
            return {{lang_text("Aviso:  ", "Warning:  "), palette::orange, true, 10},
                    {text + "\n", palette::dark_text, false, 10}};
        case ReportKind::Error:
            return {{"Error:  ", palette::red, true, 10}, {text + "\n", palette::dark_text, false, 10}};
        // The blanks after the escaped bytes also end the last hex escape, which would otherwise
        // take in any hex digit right behind it.
        case ReportKind::Advice: return {{"        \xE2\x86\x92  " + text + "\n", palette::grey_text, false, 10}};
        // Two newlines leave an empty line below a closing result, which sets it apart from the
        // next mod's lines; Failure does the same.
        case ReportKind::Success: return {{text + "\n\n", palette::green, true, 11}};
        case ReportKind::Failure: return {{text + "\n\n", palette::red, true, 11}};
        case ReportKind::Plain: break;
    }
    return {{text + "\n", palette::dark_text, false, 10}};
}

// Trailing separators are dropped first, so that "D:\mods\wolf\" gives "wolf" rather than an empty
// name. If no name is left, as with a path of separators alone, the path comes back as given,
// untrimmed.
std::wstring given_path_name(const std::wstring& path) {
    std::wstring trimmed = path;
    while (!trimmed.empty() && (trimmed.back() == L'\\' || trimmed.back() == L'/')) trimmed.pop_back();
    const std::wstring name = file_name_of(trimmed);
    return name.empty() ? path : name;
}

// The name is made displayable before it is quoted, so the quotation marks are put around the text
// as shown. waiting_path_text keeps the same order.
std::string import_status_text(const std::string& name) {
    return lang_text("Añadiendo ", "Adding ") + quoted_name(shown_mod_text(name)) +
           lang_text(" a tus mods…", " to your mods…");
}

std::string waiting_path_text(const std::string& name) {
    return quoted_name(shown_mod_text(name)) +
           lang_text(" va después, cuando esto termine.", " is next, once this is done.");
}

// The environment is read only once the game is found. An unreadable executable is reported ahead
// of any version, and a readable one whose version is empty adds nothing after the folder.
std::string game_line_text(bool game_found, const KitEnvironment& environment) {
    if (!game_found) return lang_text("Juego: no encontrado", "Game: not found");
    std::string text = lang_text("Juego: ", "Game: ") + wide_to_utf8(environment.game_folder);
    const std::string& version = environment.game_version;
    if (environment.game_exe_unreadable) {
        text += lang_text("   (no se puede leer Vastrelle.exe)", "   (can't read Vastrelle.exe)");
    } else if (!version.empty()) {
        const std::string edition = edition_text(game_edition(version));
        text += "   (" + version + (edition.empty() ? "" : ", " + edition) + ")";
        // The notice needs both versions: without an engine version there is nothing to compare or
        // to name. It tells the player that the checks follow another version's rules than those
        // of the installed game.
        if (!environment.engine_version.empty() && !engine_matches_game_version(version, environment.engine_version))
            text += lang_text("  ·  el kit revisa con las reglas de la ", "  ·  the kit checks with the rules of ") +
                    environment.engine_version;
    }
    return text;
}

// The caption for a missing game is quoted by welcome_guide_report, so the two must change
// together.
std::string game_button_caption(bool game_found) {
    return game_found ? lang_text("Cambiar el juego…", "Change game…") : lang_text("Buscar el juego…", "Find the game…");
}

// Tests in the order of game_line_text: unreadable first, then unknown, then the version. An
// edition is added in brackets only when edition_text gives one, so a version without an edition
// has no empty brackets.
std::string installation_menu_text(const GameInstallation& installation) {
    if (installation.exe_unreadable) return lang_text("No se puede leer Vastrelle.exe", "Can't read Vastrelle.exe");
    if (installation.version.empty()) return lang_text("Versión desconocida", "Unknown version");
    const std::string edition = edition_text(game_edition(installation.version));
    return installation.version + (edition.empty() ? "" : " (" + edition + ")");
}

std::string header_title_text() { return lang_text("Kit de mods de Vastrelle", "Vastrelle Mod Kit"); }

// Names the game's own version when it is known, otherwise the versions that the available engines
// support, so the sentence has an ending even before a game is found.
std::string header_subtitle_text(const KitEnvironment& environment) {
    std::string text = lang_text("Crea tu mod, revísalo y pruébalo en el juego · para la ",
                                 "Make your mod, check it and try it in the game · for ");
    const std::string& version = environment.game_version;
    if (!version.empty()) {
        const std::string edition = edition_text(game_edition(version));
        text += version + (edition.empty() ? "" : " (" + edition + ")");
    } else {
        text += supported_versions_text(environment.available_engines);
    }
    // The std::string makes this a string join from the left; two bare literals can't be added.
    text += std::string(" · ") + "kit " + kKitVersion;
    // Also reached with an empty version, as this stands outside the test above, so version_newer
    // has to cope with empty text on either side.
    if (version_newer(version, environment.engine_version))
        text += lang_text(" · este kit es más viejo que tu juego: descarga el nuevo",
                          " · this kit is older than your game: download the new one");
    return text;
}

namespace {
// ShellExecuteW's failures (shellapi.h), kept here without the Windows headers.
constexpr intptr_t kShellOutOfMemory = 0, kShellFileNotFound = 2, kShellPathNotFound = 3,
                   kShellAccessDenied = 5, kShellOutOfMemoryToo = 8, kShellSharingViolation = 26,
                   kShellAssociationIncomplete = 27, kShellNoAssociation = 31;

// Gives the end of a sentence that shell_open_failure_text begins, so each reason has to read on
// after a colon and bring its own full stop. ShellExecuteW reports success with values above 32;
// result isn't tested for that here, so call it for failures only.
std::string shell_failure_reason(const std::wstring& path, intptr_t result) {
    switch (result) {
        case kShellFileNotFound:
        case kShellPathNotFound: return lang_text("no está ahí.", "it isn't there.");
        case kShellAccessDenied: return lang_text("Windows no deja abrirlo.", "Windows won't let it be opened.");
        case kShellSharingViolation: return lang_text("otro programa lo tiene abierto.", "another program has it open.");
        case kShellOutOfMemory:
        case kShellOutOfMemoryToo: return lang_text("no queda memoria bastante.", "there isn't enough memory left.");
        case kShellAssociationIncomplete:
        case kShellNoAssociation: {
            const std::wstring name = file_name_of(path);
            // The last dot of the file's name decides the kind: "notes.tar.gz" gives ".gz". A dot
            // in a parent folder doesn't count, because the path was cut to the name first, and a
            // name without a dot gets the general sentence.
            const size_t dot = name.rfind(L'.');
            const std::string kind = dot == std::wstring::npos ? std::string() : wide_to_utf8(name.substr(dot));
            if (kind.empty())
                return lang_text("Windows no tiene ningún programa para abrirlo.", "Windows has no program to open it.");
            return lang_text("Windows no tiene ningún programa para los archivos ", "Windows has no program for ") +
                   kind +
                   lang_text(". Ábrelo con el Bloc de notas, o elige un programa para los ",
                             " files. Open it with Notepad, or pick a program for ") +
                   kind + lang_text(" en la configuración de Windows.", " files in Windows' settings.");
        }
        default: break;
    }
    // A code with no case above is shown as its number, so the player has something to look up or
    // pass on: 13 gives "Windows gave the error 13."
    return lang_text("Windows dio el error ", "Windows gave the error ") + std::to_string(result) + ".";
}
}  // namespace

// Shows the whole path rather than the name alone, so that "it isn't there" tells where Windows
// looked.
std::string shell_open_failure_text(const std::wstring& path, intptr_t shell_result) {
    return lang_text("No se pudo abrir ", "Couldn't open ") + quoted_name(shown_mod_text(wide_to_utf8(path))) + ": " +
           shell_failure_reason(path, shell_result);
}

// Derives all the buttons from one set of facts, so they can't disagree with each other. For a
// game found, no work running and a mod selected with status 2, edit, check, install, play and
// remove are all on; once work starts those five go off, while open_folder stays on.
ButtonStates button_states(const SelectionFacts& facts) {
    ButtonStates states;
    const bool ready = facts.game_found && !facts.busy;
    // An orphan wins if both are marked as selected: the buttons that need a folder in mis_mods
    // stay off for it.
    const bool mod = facts.mod_selected && !facts.orphan_selected;
    states.edit = states.check = states.install = {ready && mod, true};
    states.play = {ready, true};
    // Any status but 0 allows removal, 3 included, so a mod whose state is in doubt can still be
    // taken out of the game. An orphan is installed by definition and needs no status.
    states.remove = {ready && ((mod && facts.selected_status != 0) || facts.orphan_selected), true};
    states.open_folder = {mod, true};
    // These two don't need the game, only a mod and no work running. Their second value follows
    // the selection, where the other buttons have a fixed true.
    states.rename = states.share = {mod && !facts.busy, mod};
    states.workspace = {!facts.busy, true};
    // Depends on the selection alone, so the note doesn't change when work starts or ends. For an
    // orphan mod is false, which gives the general text even if its status number were 2.
    states.install_note = mod && facts.selected_status == 2
                              ? lang_text("Hay cambios: vuelve a instalarlo", "There are changes: install it again")
                              : lang_text("Copia tu mod al juego", "Copies your mod into the game");
    return states;
}

}  // namespace app
