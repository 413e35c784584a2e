// The create and rename dialogs' preview lines and summary texts.
#include <gtest/gtest.h>

#include "app/window/mod_dialog_texts.h"
#include "tests/support/interface_language.h"

namespace {
using namespace app;

// Only an empty slug or a taken one refuses creation. The last two arguments are the folder and
// the id prefix that the new mod would get, and they go into the line as given.
TEST(CreatePreview, EmptyTakenAndFree) {
    const InterfaceLanguage english(true);
    EXPECT_EQ(create_preview("", false, "", "").text, "Type a name for your mod.");
    // The text and the flag are checked apart, since a refusal has to both explain itself and
    // block the creation.
    EXPECT_FALSE(create_preview("", false, "", "").can_create);
    EXPECT_EQ(create_preview("uno", true, "", "").text, "You already have a mod with that name: pick another.");
    EXPECT_FALSE(create_preview("uno", true, "", "").can_create);
    // Folder and prefix are the same here, so this case couldn't tell one from the other; the
    // numbered one below can.
    const CreatePreview free = create_preview("uno", false, "uno", "uno");
    EXPECT_EQ(free.text, "It will be saved in mis_mods\\uno  ·  its ids will start with uno_");
    EXPECT_TRUE(free.can_create);
    // An installed mod still holds mis_mods\uno; another folder gives uno_2.
    const CreatePreview numbered = create_preview("uno", false, "uno_2", "uno_2_2");
    // The folder is shown as uno_2, while the prefix uno_2_2 gets one more underscore at its end:
    // uno_2_2_.
    EXPECT_EQ(numbered.text, "It will be saved in mis_mods\\uno_2  ·  its ids will start with uno_2_2_");
    EXPECT_TRUE(numbered.can_create);
    // Made while the English one is still alive: the texts follow the newest object, so the
    // English checks have to come before this line.
    const InterfaceLanguage spanish(false);
    EXPECT_EQ(create_preview("uno", false, "uno", "uno").text,
              "Se guardará en mis_mods\\uno  ·  sus ids empezarán por uno_");
}

// The mod's id is uno, its folder Uno! (the list gives a folder's id): the
// line names the folder as it is.
TEST(RenamePreview, FirstRuleThatAppliesDecidesTheBox) {
    const InterfaceLanguage english(true);
    struct Case {
        const char* label;
        // Slug of the typed name, compared with the mod's id and not with its folder: "uno" counts
        // as unchanged although the folder is Uno!.
        const char* slug;
        bool installed;
        bool exists;
        bool folder_of_installed;
        const char* text;
        // Expected can_move_folder: true only when the slug is new and none of the three flags is
        // set.
        bool box;
        bool save;
    };
    // Rows go in order of precedence. The first ones set flags that later rules would react to:
    // "empty while installed" has all three on and still asks for a name, and "same slug" has them
    // on too but gives no reason about the game.
    const Case cases[] = {
        {"empty", "", false, false, false, "Type a name.", false, false},
        {"empty while installed", "", true, true, true, "Type a name.", false, false},
        {"same slug", "uno", true, true, true, "Its folder stays mis_mods\\Uno!", false, true},
        {"installed", "dos", true, true, true,
         "Its folder stays mis_mods\\Uno! (it's installed: remove it from the game to change it)", false, true},
        {"target exists", "dos", false, true, false, "There's already a folder mis_mods\\dos: its own stays", false,
         true},
        {"target an installed mod's folder", "dos", false, false, true,
         "mis_mods\\dos is still the folder of a mod installed in the game: its own stays", false, true},
        {"free", "dos", false, false, false, "Ticked: its folder becomes mis_mods\\dos", true, true},
    };
    for (const Case& c : cases) {
        const RenamePreview preview = rename_preview(c.slug, "uno", "Uno!", c.installed, c.exists, c.folder_of_installed);
        EXPECT_EQ(preview.text, c.text) << c.label;
        EXPECT_EQ(preview.can_move_folder, c.box) << c.label;
        // Only an empty name stops a save. When the folder can't move, the new name can still be
        // saved and the folder stays.
        EXPECT_EQ(preview.can_save, c.save) << c.label;
    }
    const InterfaceLanguage spanish(false);
    // Here installed is the only flag set, while the table's row has all three, so that flag is
    // enough by itself to give this reason.
    EXPECT_EQ(rename_preview("dos", "uno", "Uno!", true, false, false).text,
              "Su carpeta sigue siendo mis_mods\\Uno! (está instalado: quítalo del juego para cambiarla)");
    EXPECT_EQ(rename_preview("dos", "uno", "Uno!", false, false, true).text,
              "mis_mods\\dos sigue siendo la carpeta de un mod instalado en el juego: la suya no cambia");
}

// A name of 24 characters stays whole; a longer one keeps its first 12 and
// last 11 characters, whole characters of any size.
TEST(RenamePreview, LongFolderNameCutInTheMiddle) {
    struct Case {
        const char* label;
        const char* name;
        const char* shown;
    };
    // A cut name is 24 characters long again: 12, the ellipsis and 11. With 25 letters, only m and
    // n go. In the last row an emoji sits on each side of the cut, as 12th and as 11th from the
    // end, so counting bytes or UTF-16 units would cut elsewhere or split one.
    const Case cases[] = {
        {"short", "Uno!", "Uno!"},
        {"24 characters", "abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvwx"},
        {"25 characters", "abcdefghijklmnopqrstuvwxy", "abcdefghijkl…opqrstuvwxy"},
        {"accents and characters beyond U+FFFF", "ñañañañañañ😀 en medio 😀añañañañañ",
         "ñañañañañañ😀…😀añañañañañ"},
    };
    for (const Case& c : cases) EXPECT_EQ(preview_folder_name(c.name), c.shown) << c.label;
    const InterfaceLanguage english(true);
    // rename_preview does the cutting itself: the caller passes the full folder name.
    EXPECT_EQ(rename_preview("dos", "uno", "Mi mod con un nombre de carpeta largo", true, false, false).text,
              "Its folder stays mis_mods\\Mi mod con u…rpeta largo (it's installed: remove it from the game to change "
              "it)");
}

TEST(SummaryForEdit, LineEndsAndPlaceholder) {
    EXPECT_EQ(summary_for_edit("Escribe aquí qué trae tu mod."), "");
    EXPECT_EQ(summary_for_edit("Una\nDos\n"), "Una\r\nDos\r\n");
    // A CR LF already there is not doubled.
    EXPECT_EQ(summary_for_edit("Una\r\nDos"), "Una\r\nDos");
    // A line feed at the very start has no character before it to look at, and still gets its
    // carriage return.
    EXPECT_EQ(summary_for_edit("\nx"), "\r\nx");
    // The way back gives plain line feeds everywhere, so a summary that mixed both kinds of line
    // end doesn't return as it was. That is why an untouched one is saved from the original.
    EXPECT_EQ(without_carriage_returns(summary_for_edit("Una\r\nDos\nTres")), "Una\nDos\nTres");
}

// The edit holds the summary whole, or whole but for the U+0000 characters
// that no edit holds, or (longer than the edit's characters, a line end
// counting two and a character beyond U+FFFF two) nothing at all.
TEST(SummaryForEdit, WholeWithoutNulOrNothing) {
    struct Case {
        const char* label;
        std::string summary;
        // The limit applies to the text after its line ends are converted: "ab\ncd" is 5
        // characters but needs 6.
        size_t characters;
        std::string shown;
        SummaryFit fit;
    };
    // The length 11 is needed: built from the literal alone, the string would end at the null
    // character and hold just "Hola".
    const std::string hola = std::string("Hola\0 mundo", 11) + std::string(322, 'x');
    const Case cases[] = {
        {"short", "Una\nDos", 10, "Una\r\nDos", SummaryFit::Whole},
        {"exactly the limit", "abcd", 4, "abcd", SummaryFit::Whole},
        {"one over the limit", "abcde", 4, "", SummaryFit::TooLong},
        {"counted in characters, not bytes", "ñañaña", 6, "ñañaña", SummaryFit::Whole},
        {"a line end counts two", "ab\ncd", 5, "", SummaryFit::TooLong},
        {"a line end at the limit", "ab\ncd", 6, "ab\r\ncd", SummaryFit::Whole},
        {"beyond U+FFFF counts two", "a\xF0\x9F\x98\x80", 2, "", SummaryFit::TooLong},
        {"beyond U+FFFF at the limit", "a\xF0\x9F\x98\x80", 3, "a\xF0\x9F\x98\x80", SummaryFit::Whole},
        {"U+0000 left out", hola, 1000, "Hola mundo" + std::string(322, 'x'), SummaryFit::WithoutNul},
        {"too long, U+0000 or not", hola, 100, "", SummaryFit::TooLong},
        {"1,500 characters whole", std::string(1500, 'w'), kSummaryEditCharacters, std::string(1500, 'w'),
         SummaryFit::Whole},
        {"30,000 characters whole", std::string(kSummaryEditCharacters, 'w'), kSummaryEditCharacters,
         std::string(kSummaryEditCharacters, 'w'), SummaryFit::Whole},
        {"200,000 characters: none", std::string(200000, 'w'), kSummaryEditCharacters, "", SummaryFit::TooLong},
        {"the placeholder, however long", "Escribe aquí qué trae tu mod." + std::string(50, 'x'), 5, "",
         SummaryFit::Whole},
    };
    for (const Case& c : cases) {
        // The placeholder is recognised by its beginning and before the length is looked at, so
        // with 50 more characters and a limit of 5 it still gives an empty edit and Whole. The fit
        // is what tells that empty edit from the one of a summary too long.
        const SummaryInEdit given = summary_in_edit(c.summary, c.characters);
        EXPECT_EQ(given.shown, c.shown) << c.label;
        EXPECT_EQ(given.fit, c.fit) << c.label;
    }
    // The rows above use the constant itself, so they would follow it if it shrank; this holds its
    // lower bound.
    EXPECT_GE(kSummaryEditCharacters, 30000u);
}

// Left as given, the summary is saved byte for byte, whatever the edit could
// show of it; changed, the edit's text alone is saved, never followed by
// anything it didn't show.
TEST(SummaryForEdit, ASaveKeepsTheSummaryUnlessEdited) {
    // Mixed line ends, so that any conversion on an untouched save would show.
    const std::string long_summary = "Uno\r\nDos\n" + std::string(50000, 'z');
    const std::string with_nul = std::string("Hola\0 mundo", 11);
    const std::string placeholder = "Escribe aquí qué trae tu mod.";
    struct Case {
        const char* label;
        std::string summary;
        // This flag decides, not a comparison of texts: in the untouched rows the edit may hold
        // something other than the summary, even nothing, and the summary is still what gets
        // saved.
        bool edited;
        std::string edit_text;
        std::string saved;
    };
    const Case cases[] = {
        {"too long, untouched", long_summary, false, "", long_summary},
        {"too long, replaced", long_summary, true, "Nuevo\r\nresumen", "Nuevo\nresumen"},
        {"U+0000, untouched", with_nul, false, "Hola mundo", with_nul},
        {"U+0000, changed", with_nul, true, "Hola mundo!", "Hola mundo!"},
        {"CR LF, untouched", "Uno\r\nDos", false, "Uno\r\nDos", "Uno\r\nDos"},
        {"placeholder, untouched", placeholder, false, "", placeholder},
        {"placeholder, replaced", placeholder, true, "Hachas", "Hachas"},
    };
    // An edited text loses its carriage returns on the way out: "Nuevo\r\nresumen" is saved as
    // "Nuevo\nresumen".
    for (const Case& c : cases) EXPECT_EQ(summary_to_save(c.summary, c.edited, c.edit_text), c.saved) << c.label;
}

// The two notes differ because the edit does: it is empty for a summary too long, which can only
// be replaced, and holds the rest of the text when just null characters are left out.
TEST(SummaryForEdit, NoteSaysHowASummaryNotShownWholeIsKept) {
    const InterfaceLanguage english(true);
    EXPECT_EQ(summary_fit_note(SummaryFit::Whole), "");
    EXPECT_EQ(summary_fit_note(SummaryFit::TooLong),
              "The summary is too long to show here: it's kept as it is unless you write a new one.");
    EXPECT_EQ(summary_fit_note(SummaryFit::WithoutNul),
              "The summary holds null characters that don't show here: it's kept as it is unless you change it.");
}
}  // namespace
