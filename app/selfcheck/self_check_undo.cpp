#include "app/selfcheck/self_check_undo.h"

#include <algorithm>
#include <map>

#include <windows.h>

#include "content/content_entries.h"
#include "content/content_files.h"
#include "content/mod_file_writes.h"
#include "foundation/bytes_hash.h"
#include "foundation/environment_variable.h"
#include "foundation/folder_identity.h"
#include "foundation/folder_tree.h"
#include "foundation/json_file.h"
#include "foundation/json_writer.h"
#include "foundation/lang.h"
#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/pause_for_tests.h"
#include "foundation/platform.h"
#include "operations/install_store.h"
#include "operations/kit_places.h"
#include "operations/mod_workspace.h"

namespace {

// Notes as large as a mod's settings copies may make them.
constexpr uint64_t kNotesCap = 1ull << 30;
// An item made once goes with one delete and its recipe with it; a few more
// cover copies of it that a stopped delete left, and no more are tried.
constexpr int kMostDeletes = 8;

NotedFile note_file(const std::wstring& path, const std::wstring& relative) {
    NotedFile noted;
    noted.relative = relative;
    if (!is_file(path)) return noted;
    noted.state = read_file_64m(path, noted.bytes) ? NotedFile::State::Bytes : NotedFile::State::Unread;
    if (noted.state == NotedFile::State::Unread) noted.bytes.clear();
    return noted;
}

bool write_changes(const HeldNotes& held) {
    return save_whole_file(self_check_changes_path(held.work.path), changes_text(held.changes));
}

// The path relative to the mod's folder (or to the folder it is renamed to
// for a while); empty for a path outside both.
std::wstring relative_in_mod(const HeldNotes& held, const std::wstring& path) {
    const std::wstring whole = whole_path(path);
    for (const std::wstring* folder : {&held.mod_folder, &held.renamed_folder}) {
        if (folder->empty()) continue;
        if (std::wstring relative = path_below(whole, *folder); !relative.empty()) return relative;
    }
    return {};
}

// Written down before the change is made; a change that can't be written
// down is not made.
bool note_change(HeldNotes& held, const ModChange& change) {
    const std::wstring relative = relative_in_mod(held, change.path);
    if (relative.empty()) return true;
    held.changes.files.push_back({relative, change.deleted, change.look});
    if (write_changes(held)) return true;
    held.changes.files.pop_back();
    return false;
}

// What the kit reads of a content thing: its object and its English texts.
std::string thing_look(const ModRecord& mod, const ContentEntry& entry) {
    JsonValue object, english;
    std::string message;
    if (!load_content_entry(mod, entry, object, english, message)) return {};
    return bytes_hash(to_pretty_json(object) + "\n" + to_pretty_json(english));
}

// The mod's items and recipes of the id.
std::vector<ContentEntry> made_entries(const ModRecord& mod, const std::string& id) {
    std::vector<ContentEntry> made;
    for (ContentEntry& entry : list_mod_content(mod))
        if ((entry.kind == ContentKind::Item || entry.kind == ContentKind::Recipe) && entry.id == id)
            made.push_back(std::move(entry));
    return made;
}

std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Why a file isn't back yet.
std::string why_not_back(FileFailure failure, bool writing) {
    if (failure == FileFailure::InUse) return lang_text("lo tiene abierto otro programa", "another program has it open");
    return writing ? lang_text("no se puede escribir", "it can't be written")
                   : lang_text("no se puede leer", "it can't be read");
}

// The file made as noted, whatever it holds now (its noted bytes known).
FileResult write_noted_file(const std::wstring& path, const NotedFile& noted) {
    if (noted.state == NotedFile::State::Absent) return delete_file_in_mod(path);
    make_folders(parent_folder(path));
    if (is_file(path)) clear_file_attributes(path);
    return save_whole_file(path, noted.bytes);
}

// A file as it is now: there or not, what it holds, or why it can't be read.
struct FileNow {
    bool present = false;
    FileLook look;
    FileFailure failure = FileFailure::None;
};

FileNow look_now(const std::wstring& path) {
    FileNow now;
    if (!is_file(path)) return now;
    const FileResult read = look_at_file(path, now.look);
    now.present = read.failure != FileFailure::Missing;
    if (now.present) now.failure = read.failure;
    return now;
}

// The one rule for a file that is as the notes have it: there or not, and
// holding the noted bytes (told by their look). A file that couldn't be read
// when noted is as noted while it stands: the run never writes it.
bool holds_as_noted(const FileNow& now, const NotedFile& noted) {
    switch (noted.state) {
        case NotedFile::State::Absent: return !now.present;
        case NotedFile::State::Unread: return now.present;
        case NotedFile::State::Bytes:
            return now.present && now.failure == FileFailure::None && now.look == look_of_bytes(noted.bytes);
    }
    return false;
}

// Files that hold JSON as no run of the kit leaves it: there, read, and not
// parsing (or over the cap). The run writes whole JSON files only, so such a
// file is the player's.
bool is_players_broken_json(const std::wstring& path) {
    JsonValue value;
    FileFailure failure = FileFailure::None;
    if (!is_file(path) || load_json_file(path, value, nullptr, &failure)) return false;
    return failure == FileFailure::None || failure == FileFailure::TooLarge;
}

// The put back of one run's notes in the mod's folder as it stands now:
// only what is still as the run left it goes back; what changed since is
// named and left, and what can't be put back yet is named with why.
struct Undo {
    const KitEnvironment& environment;
    const SelfCheckNotes& notes;
    std::wstring folder;
    // The run's changes by the path_key of the whole path.
    struct FileChanges {
        std::vector<FileLook> written;
        bool deleted = false;
    };
    std::map<std::wstring, FileChanges> files;
    std::map<std::pair<std::string, int32_t>, std::vector<std::string>> things;  // id and kind -> looks
    std::vector<std::string> left;                             // shown names
    std::vector<std::pair<std::string, std::string>> not_yet;  // shown name, why

    Undo(const KitEnvironment& environment, const SelfCheckNotes& notes, const RunChanges& changes,
         std::wstring mod_folder)
        : environment(environment), notes(notes), folder(std::move(mod_folder)) {
        for (const RunChanges::File& file : changes.files) {
            FileChanges& known = files[path_key(join_path(folder, file.relative))];
            if (file.deleted) known.deleted = true;
            else known.written.push_back(file.look);
        }
        for (const RunChanges::Thing& thing : changes.things) things[{thing.id, thing.kind}].push_back(thing.hash);
    }

    const FileChanges* changes_of(const std::wstring& path) const {
        const auto found = files.find(path_key(path));
        return found == files.end() ? nullptr : &found->second;
    }

    // The path as the report names it: relative to the mod's folder.
    std::string shown(const std::wstring& path) const {
        const std::wstring relative = path_below(path, folder);
        return quoted_name(wide_to_utf8(relative.empty() ? path : relative));
    }

    // Whether the file is as one of the run's changes left it. A temporary
    // twin that wasn't there before, of a file the run wrote, is the run's
    // own save stopped before it replaced the file.
    bool left_by_run(const std::wstring& path, const FileNow& now, bool absent_before) const {
        const FileChanges* changes = changes_of(path);
        if (!now.present) return changes && changes->deleted;
        if (changes && std::find(changes->written.begin(), changes->written.end(), now.look) != changes->written.end())
            return true;
        const std::wstring suffix = path_key(kTemporarySuffix);
        if (!absent_before || !path_key(path).ends_with(suffix)) return false;
        const FileChanges* saved = changes_of(path.substr(0, path.size() - suffix.size()));
        return saved && !saved->written.empty();
    }

    // Named once, however many things of the run it holds back.
    void leave(const std::string& name) {
        if (std::find(left.begin(), left.end(), name) == left.end()) left.push_back(name);
    }

    void file(const std::wstring& path, const NotedFile& noted) {
        const FileNow now = look_now(path);
        if (now.failure == FileFailure::TooLarge) return left.push_back(shown(path));  // nothing the run writes
        if (now.failure != FileFailure::None) return not_yet.push_back({shown(path), why_not_back(now.failure, false)});
        if (holds_as_noted(now, noted)) return;
        // What changed since the run, and what can't be put back for want of
        // its bytes, stays as it is.
        if (noted.state == NotedFile::State::Unread ||
            !left_by_run(path, now, noted.state == NotedFile::State::Absent))
            return left.push_back(shown(path));
        if (const FileResult done = write_noted_file(path, noted); !done)
            not_yet.push_back({shown(path), why_not_back(done.failure, true)});
    }

    // An item or recipe the run made, as it left it: as it looked once made,
    // or (stopped before that was written down) in a file as the run wrote it.
    bool thing_as_left(const ModRecord& mod, const ContentEntry& entry) const {
        const auto looks = things.find({entry.id, static_cast<int32_t>(entry.kind)});
        if (looks != things.end()) {
            const std::string look = thing_look(mod, entry);
            return std::find(looks->second.begin(), looks->second.end(), look) != looks->second.end();
        }
        const std::wstring path = mod_content_path(mod, entry.path);
        return left_by_run(path, look_now(path), false);
    }

    // The mod's files of items and recipes, with their English files, that
    // are the player's broken JSON: one of them may hold a thing of the run
    // or its recipe, which can't be told as the run left it, and deleting
    // the item rewrites its own file and every recipes file.
    std::vector<std::wstring> broken_item_files(const ModRecord& mod) const {
        std::vector<std::wstring> broken;
        for (const std::wstring& relative : mod.files)
            for (const wchar_t* kind : {L"items", L"recipes", L"lang\\en\\items", L"lang\\en\\recipes"})
                if (is_in_kind_folder(relative, kind) && is_players_broken_json(mod_content_path(mod, relative)))
                    broken.push_back(mod_content_path(mod, relative));
        return broken;
    }

    // Every item with a made id, and its recipe (an item's recipe goes with
    // it), deleted, unless one of them changed since, or a file that may
    // hold them no longer reads: then both stay, and so does that file.
    void made_items() {
        for (const std::string& id : notes.made_item_ids) {
            // Each delete rewrites files: the mod is read again before the next.
            for (int round = 0;; ++round) {
                ModRecord mod;
                if (!read_mod_as_installed(environment, folder, mod)) return;  // no mod, no items in it
                const std::vector<ContentEntry> made = made_entries(mod, id);
                const std::vector<std::wstring> broken = broken_item_files(mod);
                for (const std::wstring& file : broken) leave(shown(file));
                if (made.empty()) break;
                const bool as_left =
                    broken.empty() && std::all_of(made.begin(), made.end(), [&](const ContentEntry& entry) {
                        return thing_as_left(mod, entry);
                    });
                if (!as_left) {
                    leave(quoted_name(id));
                    break;
                }
                std::string message;
                if (round == kMostDeletes || !delete_content_entry(mod, made.front(), message)) {
                    not_yet.push_back({quoted_name(id), message.empty() ? why_not_back(FileFailure::Other, true)
                                                                        : message});
                    break;
                }
            }
        }
    }

    // A folder the run made goes whole while every file in it is one the
    // run wrote as it left it.
    void made_folder(const std::wstring& relative) {
        const std::wstring content = mod_mods_folder(folder);
        const std::wstring path = join_path(content, relative);
        if (!is_folder(path)) return;
        // The run makes no link: one at the folder or inside it is the
        // player's, and nothing is deleted through it.
        if (!links_under(content, relative).empty()) return left.push_back(shown(path));
        std::vector<std::wstring> inside;
        bool as_left = list_files_under(content, relative, inside);
        for (const std::wstring& file : inside) {
            const std::wstring full = join_path(content, file);
            const FileNow now = look_now(full);
            if (now.failure == FileFailure::InUse)
                return not_yet.push_back({shown(path), why_not_back(now.failure, false)});
            as_left = as_left && now.failure == FileFailure::None && left_by_run(full, now, true);
        }
        if (!as_left) return left.push_back(shown(path));
        if (!remove_tree(path)) not_yet.push_back({shown(path), why_not_back(FileFailure::Other, true)});
    }

    void copies() {
        const std::wstring content = mod_mods_folder(folder);
        for (const NotedFile& copy : notes.copies) file(join_path(content, copy.relative), copy);
        for (const std::wstring& made : notes.made_folders) made_folder(made);
        // Deeper folders first: a folder's path is longer than its parent's.
        std::vector<std::wstring> folders = notes.new_folders;
        std::sort(folders.begin(), folders.end(),
                  [](const std::wstring& a, const std::wstring& b) { return a.size() > b.size(); });
        for (const std::wstring& made : folders) remove_folder(join_path(content, made));  // only when empty
    }

    void everything() {
        for (const NotedFile& detail : notes.details) file(join_path(folder, detail.relative), detail);
        made_items();
        copies();
    }
};

// Done: every change is back (or the run's folder found, before that);
// ModGone: the folder is gone and the notes hold nothing of the player's;
// NotFound: it isn't where the run left it, and the notes hold what the run
// took from the player; Refused: the notes name a folder no self-check works
// on, or one that isn't the run's. Only Done and ModGone let the notes go.
enum class Outcome { Done, NotAll, ModGone, Unreachable, NotFound, Refused };

bool may_go(Outcome outcome) { return outcome == Outcome::Done || outcome == Outcome::ModGone; }

bool holds_players_bytes(const SelfCheckNotes& notes) {
    const auto bytes = [](const NotedFile& file) { return file.state == NotedFile::State::Bytes; };
    return std::any_of(notes.details.begin(), notes.details.end(), bytes) ||
           std::any_of(notes.copies.begin(), notes.copies.end(), bytes);
}

// Where the run's folder is now.
struct RunFolder {
    Outcome outcome = Outcome::Done;
    std::wstring folder;   // found there; else the place the notes name
    std::wstring back_to;  // the place the notes name, when the run left the folder under the name it gave it
    bool name_taken = false;   // and another folder took that place since
    std::string why_not_back;  // NotAll: why the folder can't have its name back yet
};

// The folder the run was on, by its identity, among the folders that stand
// in the one that held it: under the noted name, under another the player
// gave it, or under the one the run gave it. A folder that merely stands at
// the noted place is not the run's (the notes are then refused), unless the
// notes name a folder of the kit's mis_mods and that mis_mods isn't the one
// the run's folder stood in either: then the kit was copied or moved to
// another volume together with its notes, and the folder at the noted place
// is what became of the run's. Nothing is changed.
RunFolder locate_run_folder(const KitEnvironment& environment, const SelfCheckNotes& notes) {
    RunFolder at;
    const std::wstring& written = notes.mod_folder;
    if (!is_safe_relative_path(written) && (written.empty() || whole_path(written) != written)) {
        at.outcome = Outcome::Refused;  // written in a way no run writes it
        return at;
    }
    at.folder = whole_path_in_kit(environment, written);
    const std::wstring holder = parent_folder(at.folder);
    if (holder.empty() || is_kit_or_game_folder(environment, at.folder)) {
        at.outcome = Outcome::Refused;
        return at;
    }
    std::vector<FolderWithId> folders;
    if (!list_folders_with_ids(holder, folders)) {
        at.outcome = Outcome::Unreachable;
        return at;
    }
    const auto named = [&](const std::wstring& name) {
        return std::find_if(folders.begin(), folders.end(), [&](const FolderWithId& folder) {
            return file_system_key(folder.name) == file_system_key(name);
        });
    };
    auto found = std::find_if(folders.begin(), folders.end(),
                              [&](const FolderWithId& folder) { return folder.id == notes.folder_id; });
    // Only the kit's own mis_mods comes along when the kit is copied or
    // moved with its notes; anywhere else a folder is the run's by its
    // identity alone.
    const bool in_my_mods = is_safe_relative_path(written) && same_folder(holder, environment.my_mods_folder);
    FolderId holder_id;
    if (found == folders.end() && in_my_mods && read_folder_id(holder, holder_id) &&
        !(holder_id == notes.holder_id)) {
        found = named(file_name_of(at.folder));
        if (found == folders.end() && !notes.renamed_name.empty()) found = named(notes.renamed_name);
    }
    if (found == folders.end()) {
        // A folder at the noted place that isn't the run's, with the run's
        // nowhere beside it: notes no run of this kit wrote so.
        at.outcome = named(file_name_of(at.folder)) != folders.end() ? Outcome::Refused : Outcome::NotFound;
        return at;
    }
    const std::wstring place = at.folder;
    at.folder = join_path(holder, found->name);
    if (is_kit_or_game_folder(environment, at.folder)) at.outcome = Outcome::Refused;
    const std::wstring name_key = file_system_key(found->name);
    if (!notes.renamed_name.empty() && name_key == file_system_key(notes.renamed_name) &&
        name_key != file_system_key(file_name_of(place)))
        at.back_to = place;
    return at;
}

// The run's folder found, and given its name back when the run left it under
// the one it gave it and nothing took that name since; a folder renamed by
// the player keeps the player's name.
RunFolder bring_back_run_folder(const KitEnvironment& environment, const SelfCheckNotes& notes) {
    RunFolder at = locate_run_folder(environment, notes);
    if (at.outcome == Outcome::NotFound && !holds_players_bytes(notes)) at.outcome = Outcome::ModGone;
    if (at.outcome != Outcome::Done || at.back_to.empty()) return at;
    if (is_folder(at.back_to) || is_file(at.back_to)) {
        at.name_taken = true;
        return at;
    }
    if (const FileResult back = rename_path(at.folder, at.back_to); !back) {
        at.outcome = Outcome::NotAll;
        at.why_not_back = why_not_back(back.failure, true);
        return at;
    }
    at.folder = at.back_to;
    return at;
}

std::string shown_folder(const std::wstring& folder) { return quoted_name(wide_to_utf8(folder)); }

Outcome put_back(Undo& undo, const RunFolder& at) {
    if (at.outcome == Outcome::NotAll) {
        undo.not_yet.push_back({shown_folder(at.folder), at.why_not_back});
        return Outcome::NotAll;
    }
    if (at.outcome != Outcome::Done) return at.outcome;
    undo.everything();
    return undo.not_yet.empty() ? Outcome::Done : Outcome::NotAll;
}

// The warning for notes that are no whole notes of the kit's making: they
// are kept, not acted on.
void tell_damaged_notes(Report& report, const std::wstring& path, const std::wstring& work) {
    report.push_back({ReportKind::Warning,
                      lang_text("Las notas de una prueba que se paró a medias están dañadas y el kit no las usa: ",
                                "The notes of a self-check that stopped part-way are damaged, and the kit won't use "
                                "them: ") +
                          wide_to_utf8(path)});
    report.push_back({ReportKind::Advice,
                      lang_text("Mira si tu mod está como lo quieres y luego borra la carpeta ",
                                "Check that your mod is as you want it, then delete the folder ") +
                          wide_to_utf8(work) +
                          lang_text(" para que el kit deje de avisarte.", " so that the kit stops telling you this.")});
}

// What the kit does with notes it can't finish yet.
std::string tried_again_text() {
    return lang_text("se intentará otra vez la próxima vez que uses el kit.",
                     "the kit will try again the next time you use it.");
}

// The run's folder left under the name the run gave it, since another
// folder took its own name meanwhile.
void tell_name_taken(Report& report, const RunFolder& at) {
    if (!at.name_taken) return;
    report.push_back({ReportKind::Note,
                      lang_text("Su carpeta sigue con el nombre que le dio la prueba, porque ahora hay otra en ",
                                "Its folder keeps the name the self-check gave it, since another one stands at ") +
                          shown_folder(at.back_to) +
                          lang_text(": cámbiale el nombre tú cuando quieras.", " now: rename it yourself when you want.")});
}

// What isn't back yet, each with why.
void tell_not_back(Report& report, const Undo& undo) {
    for (const auto& [name, why] : undo.not_yet)
        report.push_back(
            {ReportKind::Advice, name + lang_text(" aún no ha vuelto: ", " isn't back yet: ") + why + "."});
}

// What stays as the player has it, after the words that say when it changed.
void tell_left(Report& report, const Undo& undo, const std::string& lead) {
    if (!undo.left.empty()) report.push_back({ReportKind::Note, lead + listed(undo.left) + "."});
}

std::string run_named(const SelfCheckNotes& notes, const std::wstring& folder) {
    return self_check_on_mod_text(notes.command, notes.ended, shown_folder(folder));
}

void tell_outcome(Report& report, const SelfCheckNotes& notes, const Undo& undo, const RunFolder& at,
                  Outcome outcome, const std::wstring& work) {
    const std::string stopped = run_named(notes, undo.folder);
    const std::string again = tried_again_text();
    const std::string holder = shown_folder(parent_folder(undo.folder));
    switch (outcome) {
        case Outcome::Done:
            report.push_back({ReportKind::Note, stopped + lang_text(": ya está terminado lo que dejó por deshacer.",
                                                                    ": what it left to undo is now done.")});
            break;
        case Outcome::ModGone:
            report.push_back({ReportKind::Note, stopped + lang_text(", que ya no está: no hay nada que deshacer.",
                                                                    ", which is gone: there's nothing to undo.")});
            break;
        case Outcome::Unreachable:
            report.push_back({ReportKind::Warning,
                              stopped + lang_text(", y ahora no se llega a su carpeta: ",
                                                  ", and its folder can't be reached now: ") + again});
            break;
        case Outcome::NotFound:
            report.push_back({ReportKind::Warning,
                              stopped + lang_text(", y esa carpeta ya no está en ", ", and that folder isn't in ") +
                                  holder +
                                  lang_text(": lo que dejó por deshacer, con lo que había en tus archivos antes de "
                                            "que los cambiara, queda en la carpeta ",
                                            " any more: what it left to undo, with what your files held before it "
                                            "changed them, stays in the folder ") +
                                  wide_to_utf8(work) + "."});
            report.push_back({ReportKind::Advice,
                              lang_text("Vuelve a poner la carpeta del mod en ", "Put the mod's folder back in ") +
                                  holder +
                                  lang_text(" (con el nombre que quieras) y el kit lo terminará la próxima vez que lo "
                                            "uses; o, cuando tu mod esté como lo quieres, borra la carpeta ",
                                            " (under any name) and the kit will finish it the next time you use it; "
                                            "or, once your mod is as you want it, delete the folder ") +
                                  wide_to_utf8(work) +
                                  lang_text(" para que el kit deje de avisarte.",
                                            " so that the kit stops telling you this.")});
            break;
        case Outcome::NotAll:
            report.push_back({ReportKind::Warning,
                              stopped + lang_text(" y no todo ha vuelto a como estaba: ",
                                                  " and not everything is back as it was: ") + again});
            tell_not_back(report, undo);
            break;
        case Outcome::Refused:
            break;  // told as damaged notes
    }
    tell_name_taken(report, at);
    tell_left(report, undo,
              notes.ended ? lang_text("Queda como lo tienes, porque cambió después de terminar la prueba: ",
                                      "Left as you have it, since it changed after the self-check ended: ")
                          : lang_text("Queda como lo tienes, porque cambió después de pararse: ",
                                      "Left as you have it, since it changed after the stop: "));
}

// The run's own put back at its end, when it isn't whole: what isn't back
// yet and why, and what changed while the run worked and stays.
void tell_own_end(Report& report, const SelfCheckNotes& notes, const Undo& undo, const RunFolder& at,
                  Outcome outcome) {
    const std::string mod = shown_folder(undo.folder);
    const std::string again = tried_again_text();
    if (outcome == Outcome::NotAll) {
        report.push_back({ReportKind::Warning,
                          notes.command +
                              lang_text(" no ha podido dejar como estaba todo lo que cambió en el mod ",
                                        " couldn't put back everything it changed in the mod ") +
                              mod + ": " + again});
        tell_not_back(report, undo);
    } else if (!may_go(outcome)) {
        report.push_back({ReportKind::Warning, notes.command +
                                                   lang_text(" no llega a la carpeta del mod ",
                                                             " can't reach the folder of the mod ") +
                                                   mod +
                                                   lang_text(" para dejar como estaba lo que cambió: ",
                                                             " to put back what it changed: ") +
                                                   again});
    }
    tell_name_taken(report, at);
    tell_left(report, undo,
              lang_text("Queda como lo tienes, porque cambió mientras la prueba trabajaba: ",
                        "Left as you have it, since it changed while the self-check was working: "));
}

// Finishes the notes in one stopped run's work folder; true when they may go.
bool finish_stopped_run(const KitEnvironment& environment, const std::wstring& work, Report& report) {
    const std::wstring path = self_check_notes_path(work);
    // Stopped before its notes were whole: it changed nothing yet.
    if (!is_file(path)) return true;
    std::string text;
    if (!read_whole_file(path, text, kNotesCap)) {
        report.push_back({ReportKind::Warning,
                          lang_text("No se pueden leer las notas de una prueba que se paró a medias: ",
                                    "Can't read the notes of a self-check that stopped part-way: ") +
                              wide_to_utf8(path)});
        return false;
    }
    SelfCheckNotes notes;
    if (!read_notes_text(text, notes)) {
        tell_damaged_notes(report, path, work);
        return false;
    }
    // No changes written down: stopped before its first change.
    RunChanges changes;
    const std::wstring changes_path = self_check_changes_path(work);
    if (is_file(changes_path) &&
        (!read_whole_file(changes_path, text, kNotesCap) || !read_changes_text(text, changes))) {
        tell_damaged_notes(report, changes_path, work);
        return false;
    }
    const RunFolder at = bring_back_run_folder(environment, notes);
    if (at.outcome == Outcome::Refused) {
        tell_damaged_notes(report, path, work);
        return false;
    }
    Undo undo(environment, notes, changes, at.folder);
    const Outcome outcome = put_back(undo, at);
    tell_outcome(report, notes, undo, at, outcome, work);
    return may_go(outcome);
}

// A file of the mod that another program holds now (shown as the finish
// names it), among those the stopped run's notes would put back.
std::vector<std::string> files_held_now(const SelfCheckNotes& notes, const std::wstring& folder) {
    std::vector<std::wstring> paths;
    for (const NotedFile& detail : notes.details) paths.push_back(join_path(folder, detail.relative));
    const std::wstring content = mod_mods_folder(folder);
    for (const NotedFile& copy : notes.copies) paths.push_back(join_path(content, copy.relative));
    for (const std::wstring& made : notes.made_folders) {
        std::vector<std::wstring> inside;
        list_files_under(content, made, inside);
        for (const std::wstring& file : inside) paths.push_back(join_path(content, file));
    }
    std::vector<std::string> held;
    for (const std::wstring& path : paths)
        if (look_now(path).failure == FileFailure::InUse)
            held.push_back(quoted_name(wide_to_utf8(path_below(path, folder))));
    return held;
}

// Whether the notes are of the held run's mod: the folder they were written
// for, or the one they would be finished on.
bool notes_of_mod(const KitEnvironment& environment, const SelfCheckNotes& notes, const HeldNotes& held) {
    if (notes.folder_id == held.notes.folder_id) return true;
    const RunFolder at = locate_run_folder(environment, notes);
    return at.outcome == Outcome::Done && same_folder(at.folder, held.mod_folder);
}

}  // namespace

bool is_kit_or_game_folder(const KitEnvironment& environment, const std::wstring& folder) {
    const std::wstring& game = environment.game_folder;
    if (is_inside_game(folder) || (!game.empty() && (is_within(folder, game) || is_within(game, folder))))
        return true;
    return is_within(environment.kit_folder, folder) || same_folder(folder, environment.my_mods_folder) ||
           is_within(folder, self_check_work_parent(environment)) || is_within(folder, share_folder(environment));
}

SelfCheckNotes start_notes(const KitEnvironment& environment, const std::string& command, const ModRecord& mod) {
    SelfCheckNotes notes;
    notes.command = command;
    // Where it really is: a mod's folder reached through a link is noted
    // where the link leads, beside the folders it stands among.
    std::wstring real = final_path(mod.folder);
    if (real.empty()) real = whole_path(mod.folder);
    notes.mod_folder = recorded_folder_text(environment, real);
    if (!read_folder_id(real, notes.folder_id) || !read_folder_id(parent_folder(real), notes.holder_id))
        notes.folder_id = notes.holder_id = FolderId{};
    return notes;
}

void note_new_folders(SelfCheckNotes& notes, const ModRecord& mod, const std::wstring& relative) {
    for (std::wstring folder = relative; !folder.empty(); folder = parent_folder(folder)) {
        if (is_folder(mod_content_path(mod, folder))) return;
        const bool known = std::any_of(notes.new_folders.begin(), notes.new_folders.end(),
                                       [&](const std::wstring& noted) { return same_path(noted, folder); });
        if (!known) notes.new_folders.push_back(folder);
    }
}

void note_copy(SelfCheckNotes& notes, const ModRecord& mod, const std::wstring& relative) {
    for (const std::wstring& file : {relative, temporary_path_of(relative)})
        notes.copies.push_back(note_file(mod_content_path(mod, file), file));
    note_new_folders(notes, mod, parent_folder(relative));
}

void note_made_folder(SelfCheckNotes& notes, const ModRecord& mod, const std::wstring& relative) {
    notes.made_folders.push_back(relative);
    note_new_folders(notes, mod, parent_folder(relative));
}

void note_detail(SelfCheckNotes& notes, const std::wstring& path) {
    for (const std::wstring& file : {path, temporary_path_of(path)})
        notes.details.push_back(note_file(file, file_name_of(file)));
}

const NotedFile* noted_detail(const SelfCheckNotes& notes, const std::wstring& path) {
    for (const NotedFile& detail : notes.details)
        if (same_path(detail.relative, file_name_of(path))) return &detail;
    return nullptr;
}

bool hold_notes(const KitEnvironment& environment, const std::wstring& mod_folder, SelfCheckNotes notes,
                HeldNotes& held) {
    held.mod_folder = whole_path(mod_folder);
    held.renamed_folder.clear();
    held.notes = std::move(notes);
    if (!make_work_folder(self_check_work_parent(environment), kSelfCheckWorkPrefix, held.work) ||
        !write_notes(held))
        return false;
    held.watch.emplace([&held](const ModChange& change) { return note_change(held, change); });
    return true;
}

ModHeldBack mod_held_back(const KitEnvironment& environment, const HeldNotes& held) {
    const std::wstring parent = self_check_work_parent(environment);
    for (const FolderEntry& entry : list_folder(parent)) {
        const std::wstring work = join_path(parent, entry.name);
        if (!entry.is_folder || entry.is_link || !is_work_folder_name(entry.name, kSelfCheckWorkPrefix) ||
            same_path(work, held.work.path))
            continue;
        // Notes not written yet: that run looks for these once it has, and stops.
        const std::wstring notes_path = self_check_notes_path(work);
        if (!is_file(notes_path)) continue;
        ModHeldBack back;
        back.work = work;
        std::string text;
        SelfCheckNotes notes;
        if (!read_whole_file(notes_path, text, kNotesCap)) {
            if (!is_file(notes_path)) continue;  // gone with their run's end
            back.why = ModHeldBack::Why::NotesUnread;  // they may be this mod's
            return back;
        }
        // Damaged notes say for sure of no mod, and are never acted on.
        if (!read_notes_text(text, notes) || !notes_of_mod(environment, notes, held)) continue;
        back.command = notes.command;
        back.ended = notes.ended;
        // A run at work holds its lock; a stopped one's is free.
        HeldFile lock;
        if (!hold_file(work_lock_path(work), lock)) {
            back.why = ModHeldBack::Why::RunAtWork;
            return back;
        }
        const std::wstring changes_path = self_check_changes_path(work);
        RunChanges changes;
        const bool changes_read = !is_file(changes_path) || (read_whole_file(changes_path, text, kNotesCap) &&
                                                             read_changes_text(text, changes));
        if (changes_read) back.files = listed(files_held_now(notes, held.mod_folder));
        back.why = back.files.empty() ? ModHeldBack::Why::NotesUnusable : ModHeldBack::Why::FilesHeld;
        return back;
    }
    return {};
}

bool write_notes(const HeldNotes& held) {
    return save_whole_file(self_check_notes_path(held.work.path), notes_text(held.notes));
}

bool note_folder_rename(HeldNotes& held, const std::wstring& name) {
    std::wstring noted = name;
    noted.swap(held.notes.renamed_name);
    if (!write_notes(held)) {
        noted.swap(held.notes.renamed_name);
        return false;
    }
    held.renamed_folder = name.empty() ? std::wstring() : join_path(parent_folder(held.mod_folder), name);
    return true;
}

bool renote_made_item_id(HeldNotes& held, const std::string& noted, const std::string& id) {
    std::vector<std::string>& ids = held.notes.made_item_ids;
    const auto at = std::find(ids.begin(), ids.end(), noted);
    if (at == ids.end() || noted == id) return at != ids.end();
    *at = id;
    if (write_notes(held)) return true;
    *at = noted;
    return false;
}

bool note_made_items(HeldNotes& held, const ModRecord& mod) {
    bool added = false;
    for (const std::string& id : held.notes.made_item_ids)
        for (const ContentEntry& entry : made_entries(mod, id)) {
            RunChanges::Thing thing{id, static_cast<int32_t>(entry.kind), thing_look(mod, entry)};
            const bool known = std::any_of(held.changes.things.begin(), held.changes.things.end(), [&](const auto& t) {
                return t.id == thing.id && t.kind == thing.kind && t.hash == thing.hash;
            });
            if (thing.hash.empty() || known) continue;
            held.changes.things.push_back(std::move(thing));
            added = true;
        }
    return !added || write_changes(held);
}

bool end_notes(const KitEnvironment& environment, HeldNotes& held, bool put_back_first, Report& report) {
    held.watch.reset();
    if (!put_back_first) return true;
    const RunFolder at = bring_back_run_folder(environment, held.notes);
    Undo undo(environment, held.notes, held.changes, at.folder);
    const Outcome outcome = put_back(undo, at);
    tell_own_end(report, held.notes, undo, at, outcome);
    if (may_go(outcome)) return true;
    // The folder and its notes stay for the next run, which then knows that
    // this one went through its steps.
    held.notes.ended = true;
    write_notes(held);  // unwritten, the next run takes it for a stopped one: no worse
    held.work.path.clear();
    return false;
}

bool file_as_noted(const std::wstring& path, const NotedFile& noted) { return holds_as_noted(look_now(path), noted); }

bool put_back_file(const std::wstring& path, const NotedFile& noted) {
    if (file_as_noted(path, noted)) return true;
    if (noted.state == NotedFile::State::Unread) return false;  // its bytes aren't known
    return write_noted_file(path, noted) && file_as_noted(path, noted);
}

bool put_back_copies(const KitEnvironment& environment, const HeldNotes& held) {
    Undo undo(environment, held.notes, held.changes, held.mod_folder);
    undo.copies();
    return undo.not_yet.empty() && undo.left.empty();
}

std::string self_check_on_mod_text(const std::string& command, bool ended, const std::string& shown_mod) {
    return command +
           (ended ? lang_text(" terminó con el mod ", " ended on the mod ")
                  : lang_text(" se paró a medias con el mod ", " stopped part-way on the mod ")) +
           shown_mod;
}

Report finish_stopped_self_checks(const KitEnvironment& environment) {
    Report report;
    finish_stopped_work(self_check_work_parent(environment), kSelfCheckWorkPrefix,
                        [&](const std::wstring& work) { return finish_stopped_run(environment, work, report); });
    return report;
}

void stop_when_asked(int check_line) {
    static const int stop_after = [] {
        std::wstring value;
        if (!read_environment_variable(L"TALLERON_PARAR_TRAS_PASO", value)) return 0;
        return _wtoi(value.c_str());
    }();
    if (stop_after > 0 && check_line == stop_after) ExitProcess(9);
    pause_when_asked(L"paso " + std::to_wstring(check_line));
}
