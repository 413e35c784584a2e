// Importing the mods of a downloaded .zip, and sharing a mod as a .zip.
#include "foundation/folder_tree.h"
#include "operations/mod_files.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/install_lock.h"
#include "operations/kit_places.h"
#include "foundation/zip_file.h"
#include "operations/new_mod.h"
#include "operations/work_folders.h"

namespace {

// Long enough for any slug and a version, short enough for the kit's folder
// in front of it to stay within the lengths Windows takes.
constexpr size_t kShareBaseMaxBytes = 80;

// The .zip's name less its last four characters, as the folder of a mod at
// the archive's root; a name that is no plain folder name becomes "mod".
std::wstring extraction_name(const std::wstring& zip_name) {
    std::wstring name = zip_name.size() <= 4 ? zip_name : zip_name.substr(0, zip_name.size() - 4);
    return is_plain_name(name) ? name : L"mod";
}

bool extract(const std::vector<ZipEntry>& entries, const std::wstring& folder) {
    for (const ZipEntry& entry : entries) {
        if (!is_safe_zip_path(entry.name)) return false;
        std::wstring name = with_backslashes(utf8_to_wide(entry.name));
        const bool is_folder_entry = !name.empty() && name.back() == L'\\';
        while (!name.empty() && name.back() == L'\\') name.pop_back();
        if (name.empty()) continue;
        const std::wstring path = join_path(folder, name);
        if (is_folder_entry) {
            if (!make_folders(path, nullptr)) return false;
        } else if (!make_folders(parent_folder(path), nullptr) || !write_whole_file(path, entry.data)) {
            return false;
        }
    }
    return true;
}

// The slug of the mod's name (or its id) and its version, made a plain file
// name: a version is free text, and a mod named "nul" must still be shared.
// A number above 1 goes before the version (hachas_2_v1.0.zip), where a cut
// of a long version can't take it away.
std::string share_file_name(const ModRecord& mod, size_t number) {
    std::string base = name_to_slug(mod.name);
    if (base.empty()) base = mod.id;
    if (number > 1) base += "_" + std::to_string(number);
    if (!mod.version.empty()) base += "_v" + mod.version;
    return plain_file_name(base, ".zip", kShareBaseMaxBytes);
}

// What stands at a share file's name in para_compartir.
enum class ShareSpot {
    Free,
    ThisMods,  // a .zip made from this mod: a newer share replaces it
    Held,      // a file another program holds: unread, and it can't be replaced either
    Taken,     // anything else: another mod's .zip, a folder, a file the kit can't read
};

// A share holds the mod's folder under that folder's own name, and folder
// names tell the mods of mis_mods apart (an import keeps them). So a .zip
// every member of which lies in a folder of that name was made from this mod,
// by this kit or an earlier one; nothing is added to the .zip to tell it.
ShareSpot share_spot(const std::wstring& path, const std::string& folder_name) {
    if (!is_file(path)) return is_folder(path) ? ShareSpot::Taken : ShareSpot::Free;
    std::string archive;
    if (const FileResult read = read_whole_file(path, archive, kZipArchiveCap); !read)
        return read.failure == FileFailure::InUse ? ShareSpot::Held : ShareSpot::Taken;
    std::vector<ZipEntry> entries;
    std::string message;
    if (!read_zip_archive(archive, entries, message, oem_to_utf8) || entries.empty()) return ShareSpot::Taken;
    for (const ZipEntry& entry : entries)
        if (!file_system_name_in(entry.name, folder_name)) return ShareSpot::Taken;
    return ShareSpot::ThisMods;
}

std::string usual_share_name_taken_text(const std::wstring& usual, const std::wstring& chosen) {
    return lang_text("Ya hay un ", "There's already a ") + wide_to_utf8(usual) +
           lang_text(" en para_compartir que no se hizo con este mod: se deja como está, y éste es ",
                     " in para_compartir that wasn't made from this mod: it's left as it is, and this one is ") +
           wide_to_utf8(chosen) + ".";
}

struct ShareName {
    std::wstring file_name;
    // The usual name, when what holds it stays and the share goes elsewhere.
    std::wstring usual_taken;
};

// The share never replaces what wasn't made from this mod: it goes over this
// mod's own earlier .zip of that name or a numbered one, or else under the
// first free name. A held file is written at, so that the write names it.
ShareName choose_share_name(const std::wstring& share, const ModRecord& mod, const std::string& folder_name) {
    const std::wstring usual = utf8_to_wide(share_file_name(mod, 1));
    // Names past the folder's count of entries can't all be there.
    const size_t listed = list_folder(share).size();
    std::wstring first_free;
    bool usual_taken = false;
    for (size_t number = 1;; ++number) {
        const std::wstring name = number == 1 ? usual : utf8_to_wide(share_file_name(mod, number));
        const ShareSpot spot = share_spot(join_path(share, name), folder_name);
        if (number == 1 && spot == ShareSpot::Held) return {name, {}};
        if (number == 1) usual_taken = spot != ShareSpot::Free && spot != ShareSpot::ThisMods;
        if (spot == ShareSpot::ThisMods) return {name, usual_taken ? usual : std::wstring()};
        if (spot == ShareSpot::Free && first_free.empty()) first_free = name;
        if (!first_free.empty() && number > listed) break;
    }
    return {first_free, usual_taken ? usual : std::wstring()};
}

void add_share_lock_lines(Report& report, LockOutcome outcome) {
    if (outcome == LockOutcome::Busy)
        report.push_back({ReportKind::Failure,
                          lang_text("Otro Talleron está compartiendo un mod en para_compartir; no se ha escrito nada. "
                                    "Espera a que termine y vuelve a intentarlo.",
                                    "Another Talleron is sharing a mod into para_compartir; nothing was written. "
                                    "Wait until it ends and try again.")});
    else
        report.push_back({ReportKind::Failure, lang_text("No se pudo hacer el .zip: no se puede escribir en para_compartir",
                                                         "Couldn't make the .zip: can't write in para_compartir")});
}

// The .zip.tmp files that stopped shares left half-written (write_zip writes
// the archive there first).
void clear_stopped_shares(const std::wstring& share) {
    for (const FolderEntry& entry : list_folder(share))
        if (!entry.is_folder && !entry.is_link && path_key(entry.name).ends_with(L".zip.tmp"))
            delete_file(join_path(share, entry.name));
}

// Why Windows can't hold a name, as the end of a sentence about it.
std::string name_fault_text(const std::string& name) {
    char character = 0;
    switch (plain_name_fault(name, &character)) {
        case NameFault::EndsInDot: return lang_text("acaba en punto", "it ends in a dot");
        case NameFault::EndsInSpace: return lang_text("acaba en espacio", "it ends in a space");
        case NameFault::ControlCharacter: return lang_text("lleva un carácter de control", "it holds a control character");
        case NameFault::Character:
            return lang_text("lleva ", "it has ") + quoted_name(std::string(1, character)) + lang_text("", " in it");
        case NameFault::DeviceName: return lang_text("es un nombre que Windows se reserva", "it's a name Windows keeps for itself");
        case NameFault::Empty:
        case NameFault::None: break;
    }
    return {};
}

// A member of the .zip with a file or folder name Windows can't hold: which
// name, and why.
std::string name_not_for_windows_text(const ZipRefusal& refusal) {
    const std::string shown = quoted_name(shown_mod_text(refusal.name));
    std::string text = refusal.name_is_folder ? lang_text("trae una carpeta llamada ", "it holds a folder named ")
                                              : lang_text("trae un archivo llamado ", "it holds a file named ");
    text += shown;
    // Where it is, when the name isn't at the top.
    if (!refusal.member.starts_with(refusal.name + (refusal.name_is_folder ? "/" : "")))
        text += " (" + quoted_name(shown_mod_text(refusal.member)) + ")";
    return text + lang_text(", y Windows no admite ese nombre: ", ", and Windows can't hold that name: ") +
           name_fault_text(refusal.name) + ".";
}

// The .zip reader's reason for a refusal, in the interface language.
std::string zip_reason_text(const std::string& message, const ZipRefusal& refusal) {
    const std::string member = quoted_name(refusal.member);
    switch (refusal.failure) {
        case ZipFailure::Unreadable: return lang_text("no se puede leer el archivo", "the file can't be read");
        case ZipFailure::InUse:
            return lang_text("lo tiene abierto otro programa: ciérralo y vuelve a intentarlo.",
                             "another program has it open: close that program and try again.");
        case ZipFailure::NotAZip:
            return lang_text("no es un .zip (o está incompleto)", "it isn't a .zip (or it's incomplete)");
        case ZipFailure::TooManyMembers: return lang_text("tiene demasiados archivos", "it holds too many files");
        case ZipFailure::Broken: return lang_text("el .zip está roto", "the .zip is broken");
        case ZipFailure::DangerousName:
            return lang_text("trae un archivo con una ruta peligrosa (", "it holds a file with a dangerous path (") +
                   member + lang_text("): no se abre", "), so it isn't opened");
        case ZipFailure::NameTooLong:
            return lang_text("trae un archivo con un nombre demasiado largo para Windows (",
                             "it holds a file whose name is too long for Windows (") +
                   member + lang_text("): no se abre", "), so it isn't opened");
        case ZipFailure::DuplicateMember:
            return lang_text("trae dos veces el archivo ", "it holds the file ") + member +
                   lang_text(": no se abre", " twice, so it isn't opened");
        case ZipFailure::FileAndFolder:
            return member + lang_text(" es a la vez un archivo y una carpeta: no se abre",
                                      " is both a file and a folder, so it isn't opened");
        case ZipFailure::Encrypted: return lang_text("está cifrado (con contraseña)", "it's encrypted (with a password)");
        case ZipFailure::TooBig: return lang_text("es demasiado grande", "it's too big");
        case ZipFailure::UnknownMethod:
            return lang_text("usa una compresión que el kit no lee (guárdalo como .zip normal)",
                             "it uses a compression the kit can't read (save it as a normal .zip)");
        case ZipFailure::Undecodable:
            return english_interface() ? member + " can't be unpacked" : "no se puede descomprimir " + member;
        case ZipFailure::Damaged: return member + lang_text(" está dañado", " is damaged");
        case ZipFailure::NameNotForWindows: return name_not_for_windows_text(refusal);
        case ZipFailure::None:
        case ZipFailure::Missing:
        case ZipFailure::NamesDifferInCaseOnly:
        case ZipFailure::MembersOverlap: break;
    }
    return message;
}

// The words of the import for each refusal of the .zip reader.
std::string zip_refusal_text(const std::string& zip_name, const std::string& message, const ZipRefusal& refusal) {
    const std::string open = lang_text("No se pudo abrir ", "Couldn't open ") + quoted_name(zip_name) + ": ";
    const std::string pair =
        quoted_name(refusal.member) + lang_text(" y ", " and ") + quoted_name(refusal.other_member);
    if (refusal.failure == ZipFailure::NamesDifferInCaseOnly)
        return open +
               lang_text("trae dos archivos cuyos nombres sólo se distinguen en mayúsculas y minúsculas (",
                         "it holds two files whose names differ only in letter case (") +
               pair + lang_text("); en Windows serían el mismo archivo.", "); on Windows they'd be the same file.");
    if (refusal.failure == ZipFailure::MembersOverlap)
        return open +
               lang_text("varios de sus archivos comparten los mismos datos (",
                         "several of its files share the same data (") +
               pair +
               lang_text("), como en los .zip hechos para llenar el disco.",
                         "), as in .zip files made to fill up the disk.");
    return open + zip_reason_text(message, refusal);
}

// A member's name as the mod's own file: relative to the mod, '\' between names.
std::string mod_file_of_member(const std::string& member, const std::string& prefix) {
    std::string file = member.starts_with(prefix) ? member.substr(prefix.size()) : member;
    for (char& c : file)
        if (c == '/') c = '\\';
    return quoted_name(shown_mod_text(file));
}

// Why the kit's own import would refuse a .zip of these members, worded for
// the player who shares the mod; empty when it would take them.
std::string share_refusal_text(const std::vector<ZipEntry>& entries, const std::string& prefix) {
    ZipNamesSeen seen;
    ZipRefusal why;
    std::string message, cleaned;
    bool taken = true;
    for (const ZipEntry& entry : entries)
        if (!(taken = take_zip_name(seen, entry.name, cleaned, why, message))) break;
    if (taken && zip_names_fit(seen, why, message)) return {};
    const std::string lead = lang_text("No se puede compartir: ", "Can't share it: ");
    // The mod folder's own name heads every member.
    const std::string folder_name = prefix.substr(0, prefix.size() - 1);
    // Names from the disk never climb out of the mod: a refused one is a name
    // Windows can't hold, whichever way the reader took it.
    const bool name_refused =
        why.failure == ZipFailure::DangerousName || why.failure == ZipFailure::NameNotForWindows;
    const bool folder_refused = name_refused && !is_plain_name(folder_name);
    const std::string member = folder_refused ? quoted_name(shown_mod_text(folder_name))
                                              : mod_file_of_member(why.member, prefix);
    const std::string refused = lang_text(" La importación del kit rechazaría ese .zip.",
                                          " The kit's import would refuse that .zip.");
    switch (why.failure) {
        case ZipFailure::NamesDifferInCaseOnly:
            return lead +
                   lang_text("trae dos archivos cuyos nombres sólo se distinguen en mayúsculas y minúsculas (",
                             "it holds two files whose names differ only in letter case (") +
                   member + lang_text(" y ", " and ") + mod_file_of_member(why.other_member, prefix) +
                   lang_text("); en Windows serían el mismo archivo: borra uno o cámbiale el nombre.",
                             "); on Windows they'd be the same file: delete or rename one.") +
                   refused;
        case ZipFailure::DangerousName:
        case ZipFailure::NameNotForWindows:
            return lead + lang_text("el nombre ", "the name ") + member +
                   lang_text(" no vale en Windows (lleva \\ / : * ? \" < > | o un carácter de control, acaba en "
                             "punto o en espacio, o es un nombre que Windows se reserva): cámbialo.",
                             " won't do on Windows (it holds \\ / : * ? \" < > | or a control character, ends in "
                             "a dot or a space, or it's a name Windows keeps for itself): rename it.") +
                   refused;
        case ZipFailure::NameTooLong:
            return lead + lang_text("el nombre de ", "the name of ") + member +
                   lang_text(" es demasiado largo para Windows: acórtalo.", " is too long for Windows: shorten it.") +
                   refused;
        case ZipFailure::FileAndFolder:
            return lead + member +
                   lang_text(" es a la vez un archivo y una carpeta (sólo cambian mayúsculas y minúsculas): cámbiale "
                             "el nombre a uno.",
                             " is both a file and a folder (only letter case differs): rename one.") +
                   refused;
        default: return lead + message + "." + refused;
    }
}

// What a .zip that brings no mod the import takes holds instead: a mod
// farther down than the import looks, other .zip files, or nothing like a mod.
std::string no_mod_in_zip_text(const std::string& zip_name, const std::wstring& unpacked,
                               const std::vector<ZipEntry>& entries) {
    const std::string zip = quoted_name(zip_name);
    if (const std::wstring deep = mod_farther_down(unpacked); !deep.empty()) {
        // Named as the .zip names its members.
        std::string place = wide_to_utf8(deep);
        for (char& c : place)
            if (c == '\\') c = '/';
        return mod_too_far_in_text(zip_name, place, true);
    }
    std::vector<std::string> inner;
    for (const ZipEntry& entry : entries)
        if (!entry.name.ends_with("/") && names_zip_archive(utf8_to_wide(entry.name))) inner.push_back(entry.name);
    if (inner.size() == 1)
        return zip + lang_text(" trae otro .zip, ", " holds another .zip, ") + quoted_name(shown_mod_text(inner[0])) +
               lang_text(", y ningún mod: descomprime primero ", ", and no mod: unpack ") + zip +
               lang_text(" y luego añade ", " first, then add ") + quoted_name(shown_mod_text(inner[0])) + ".";
    if (!inner.empty()) {
        // A few of them named; the player finds the rest once it is unpacked.
        constexpr size_t kNamed = 3;
        std::string named;
        for (size_t i = 0; i < inner.size() && i < kNamed; ++i)
            named += (i == 0 ? "" : ", ") + quoted_name(shown_mod_text(inner[i]));
        if (inner.size() > kNamed) named += ", …";
        return zip + lang_text(" trae otros .zip (", " holds other .zip files (") + named +
               lang_text(") y ningún mod: descomprime primero ", ") and no mod: unpack ") + zip +
               lang_text(" y luego añade esos .zip.", " first, then add those .zip files.");
    }
    return zip + lang_text(" no trae ningún mod: un mod es una carpeta con otra carpeta «mods» dentro.",
                           " has no mod in it: a mod is a folder with a 'mods' folder inside.");
}

}  // namespace

bool add_mods_from_zip(const KitEnvironment& environment, const std::wstring& zip_path,
                       std::vector<std::wstring>& added_folders, Report& report, bool* every_one) {
    if (every_one) *every_one = false;
    const std::wstring zip_name = file_name_of(zip_path);
    const std::string zip_name_utf8 = wide_to_utf8(zip_name);
    std::vector<ZipEntry> entries;
    std::string message;
    ZipRefusal refusal;
    // The .zip itself may lie in one of them.
    clear_stopped_work(temp_folder(), kExtractionWorkPrefix, zip_path);
    if (!read_zip(zip_path, entries, message, &refusal)) {
        report.push_back({ReportKind::Failure, refusal.failure == ZipFailure::Missing
                                                   ? nothing_there_text(zip_path)
                                                   : zip_refusal_text(zip_name_utf8, message, refusal)});
        return false;
    }
    // A fresh folder of its own under the user's temporary folder: an import
    // never extracts into a folder that something else left there. The
    // folders of imports that were stopped went above.
    WorkFolder root;
    const bool made = make_work_folder(temp_folder(), kExtractionWorkPrefix, root);
    // One level down, away from the work folder's own lock and marker: a
    // .zip may be named like either.
    const std::wstring folder = join_path(join_path(root.path, L"zip"), extraction_name(zip_name));
    if (!made || !make_folders(folder, nullptr) || !extract(entries, folder)) {
        report.push_back({ReportKind::Failure, lang_text("No se pudo sacar ", "Couldn't extract ") + quoted_name(zip_name_utf8) +
                                                   lang_text(" (¿falta espacio en el disco?)", " (out of disk space?)")});
        return false;
    }
    const std::vector<ModRecord> mods = mods_in_download(folder, ModFiles::Later);
    if (mods.empty()) report.push_back({ReportKind::Failure, no_mod_in_zip_text(zip_name_utf8, folder, entries)});
    bool added = false, all = !mods.empty();
    for (const ModRecord& mod : mods) {
        std::wstring new_folder;
        if (add_mod_folder(environment, mod.folder, new_folder, report)) {
            added_folders.push_back(new_folder);
            added = true;
        } else {
            all = false;
        }
    }
    if (every_one) *every_one = all;
    return added;
}

LockedWork share_mod_zip(const KitEnvironment& environment, const ModRecord& mod, std::wstring& zip_path,
                         Report& report) {
    std::vector<std::wstring> files;
    if (std::wstring unlisted; !list_mod_files(mod.folder, L"", files, &unlisted)) {
        // An empty name is the mod's folder itself.
        const std::wstring shown = unlisted.empty() ? file_name_of(mod.folder) : unlisted;
        report.push_back({ReportKind::Failure, unlisted_folder_text(shown)});
        return {};
    }
    const std::string folder_name = wide_to_utf8(file_name_of(mod.folder));
    const std::string prefix = folder_name + "/";
    std::vector<ZipEntry> entries;
    for (const std::wstring& file : files) {
        ZipEntry entry;
        entry.name = prefix + wide_to_utf8(file);
        for (char& c : entry.name)
            if (c == '\\') c = '/';
        entries.push_back(std::move(entry));
    }
    // Nothing is read or written for a mod that the kit's own import would refuse.
    if (const std::string refusal = share_refusal_text(entries, prefix); !refusal.empty()) {
        report.push_back({ReportKind::Failure, refusal});
        return {};
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (!read_file_64m(join_path(mod.folder, files[i]), entries[i].data)) {
            report.push_back({ReportKind::Failure, lang_text("No se pudo leer ", "Couldn't read ") + wide_to_utf8(files[i])});
            return {};
        }
    }
    // The name is chosen and the .zip written under the share lock: two
    // shares at once (the console and the window) would pick one free name.
    // para_compartir is made first: one that can't be made is said at once,
    // where the lock's wait would spend its 30 s on it.
    const std::wstring share = share_folder(environment);
    HeldFile lock;
    const LockOutcome locked = make_folders(share, nullptr)
                                   ? take_lock_file(share, share_lock_path(environment), lock, kShareLockWaitMs)
                                   : LockOutcome::CantWrite;
    if (locked != LockOutcome::Taken) {
        add_share_lock_lines(report, locked);
        return {false, locked == LockOutcome::Busy};
    }
    clear_stopped_shares(share);
    const ShareName chosen = choose_share_name(share, mod, folder_name);
    const std::wstring& file_name = chosen.file_name;
    zip_path = join_path(share, file_name);
    std::string message;
    ZipWriteFailure failure = ZipWriteFailure::None;
    if (!write_zip(zip_path, entries, message, &failure)) {
        std::string reason = message;
        if (failure == ZipWriteFailure::TooLarge)
            reason = lang_text("el mod es demasiado grande para un .zip (más de 256 MB o de 20.000 archivos)",
                               "the mod is too big for a .zip (over 256 MB or 20,000 files)");
        else if (failure == ZipWriteFailure::CannotWrite)
            reason = lang_text("no se puede escribir para_compartir\\", "can't write para_compartir\\") +
                     wide_to_utf8(file_name) +
                     lang_text(" (¿está abierto en otro programa, o falta espacio en el disco?)",
                               " (is it open in another program, or is the disk full?)");
        report.push_back(
            {ReportKind::Failure, lang_text("No se pudo hacer el .zip: ", "Couldn't make the .zip: ") + reason});
        return {};
    }
    report.push_back({ReportKind::Success,
                      lang_text("Listo para compartir: ", "Ready to share: ") + wide_to_utf8(file_name)});
    if (!chosen.usual_taken.empty())
        report.push_back({ReportKind::Note, usual_share_name_taken_text(chosen.usual_taken, file_name)});
    report.push_back({ReportKind::Plain,
                      lang_text("Está en la carpeta para_compartir del kit. Quien lo descargue sólo tiene que "
                                "arrastrarlo a la ventana de su kit.",
                                "It's in the kit's para_compartir folder. Whoever downloads it just drags it into "
                                "their kit window.")});
    return {true, false};
}
