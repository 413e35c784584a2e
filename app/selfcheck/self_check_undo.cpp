#include "app/selfcheck/self_check_undo.h"

#include <algorithm>

#include <windows.h>

#include "content/content_entries.h"
#include "content/content_files.h"
#include "content/mod_file_writes.h"
#include "foundation/environment_variable.h"
#include "foundation/folder_identity.h"
#include "foundation/folder_tree.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"

namespace {

// Notes as large as a mod's settings copies may make them.
constexpr uint64_t kNotesCap = 1ull << 30;
// An item made once goes with one delete and its recipe with it; a few more
// cover copies of it that a stopped delete left, and no more are tried.
constexpr int kMostDeletes = 8;

std::wstring content_path(const SelfCheckNotes& notes, const std::wstring& relative) {
    return join_path(mod_mods_folder(notes.mod_folder), relative);
}

NotedFile note_file(const std::wstring& path, const std::wstring& relative) {
    NotedFile noted;
    noted.relative = relative;
    if (!is_file(path)) return noted;
    noted.state = read_file_64m(path, noted.bytes) ? NotedFile::State::Bytes : NotedFile::State::Unread;
    if (noted.state == NotedFile::State::Unread) noted.bytes.clear();
    return noted;
}

bool same_path(const std::wstring& a, const std::wstring& b) { return path_key(a) == path_key(b); }

bool write_notes(const HeldNotes& held) {
    return save_whole_file(self_check_notes_path(held.work.path), notes_text(held.notes));
}

// Every item of the mod with one of the ids, and every recipe of that id
// (an item's recipe goes with it), deleted.
bool delete_made_items(const SelfCheckNotes& notes) {
    if (notes.made_item_ids.empty()) return true;
    for (const std::string& id : notes.made_item_ids) {
        // Each delete rewrites files: the mod is read again before the next.
        for (int round = 0;; ++round) {
            ModRecord mod;
            if (!read_mod_folder(notes.mod_folder, mod)) return false;
            const std::vector<ContentEntry> listing = list_mod_content(mod);
            const auto made = std::find_if(listing.begin(), listing.end(), [&](const ContentEntry& entry) {
                return (entry.kind == ContentKind::Item || entry.kind == ContentKind::Recipe) && entry.id == id;
            });
            if (made == listing.end()) break;
            std::string message;
            if (round == kMostDeletes || !delete_content_entry(mod, *made, message)) return false;
        }
    }
    return true;
}

enum class PutBack { Done, NotAll, ModGone };

PutBack put_back_noted(const SelfCheckNotes& notes) {
    if (!is_folder(notes.mod_folder)) {
        if (notes.renamed_folder.empty() || !is_folder(notes.renamed_folder)) return PutBack::ModGone;
        if (!rename_path(notes.renamed_folder, notes.mod_folder)) return PutBack::NotAll;
    }
    bool all = true;
    for (const NotedFile& detail : notes.details)
        all = put_back_file(join_path(notes.mod_folder, detail.relative), detail) && all;
    all = delete_made_items(notes) && all;
    all = put_back_copies(notes) && all;
    return all ? PutBack::Done : PutBack::NotAll;
}

std::string shown_folder(const std::wstring& folder) { return quoted_name(wide_to_utf8(folder)); }

}  // namespace

SelfCheckNotes start_notes(const std::string& command, const ModRecord& mod) {
    SelfCheckNotes notes;
    notes.command = command;
    // Whole: the next command may run from another folder.
    notes.mod_folder = whole_path(mod.folder);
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

bool hold_notes(const KitEnvironment& environment, SelfCheckNotes notes, HeldNotes& held) {
    held.notes = std::move(notes);
    return make_work_folder(self_check_work_parent(environment), kSelfCheckWorkPrefix, held.work) &&
           write_notes(held);
}

bool rewrite_notes(HeldNotes& held) { return write_notes(held); }

bool end_notes(HeldNotes& held, bool put_back) {
    if (put_back && put_back_noted(held.notes) == PutBack::NotAll) {
        held.work.path.clear();  // the folder and its notes stay for the next run
        return false;
    }
    return true;
}

bool file_as_noted(const std::wstring& path, const NotedFile& noted) {
    switch (noted.state) {
        case NotedFile::State::Absent: return !is_file(path);
        case NotedFile::State::Unread: return is_file(path);  // never written while it stands
        case NotedFile::State::Bytes: {
            std::string bytes;
            return is_file(path) && read_file_64m(path, bytes) && bytes == noted.bytes;
        }
    }
    return false;
}

bool put_back_file(const std::wstring& path, const NotedFile& noted) {
    if (file_as_noted(path, noted)) return true;
    if (noted.state == NotedFile::State::Unread) return false;  // its bytes aren't known
    if (noted.state == NotedFile::State::Absent) return delete_file_in_mod(path);
    make_folders(parent_folder(path));
    if (is_file(path)) clear_file_attributes(path);
    return save_whole_file(path, noted.bytes) && file_as_noted(path, noted);
}

bool put_back_copies(const SelfCheckNotes& notes) {
    bool all = true;
    for (const NotedFile& copy : notes.copies) all = put_back_file(content_path(notes, copy.relative), copy) && all;
    for (const std::wstring& folder : notes.made_folders) {
        const std::wstring path = content_path(notes, folder);
        if (is_folder(path)) remove_tree(path);
        all = !is_folder(path) && all;
    }
    // Deeper folders first: a folder's path is longer than its parent's.
    std::vector<std::wstring> folders = notes.new_folders;
    std::sort(folders.begin(), folders.end(),
              [](const std::wstring& a, const std::wstring& b) { return a.size() > b.size(); });
    for (const std::wstring& folder : folders) remove_folder(content_path(notes, folder));  // only when empty
    return all;
}

Report finish_stopped_self_checks(const KitEnvironment& environment) {
    Report report;
    finish_stopped_work(self_check_work_parent(environment), kSelfCheckWorkPrefix, [&](const std::wstring& work) {
        const std::wstring path = self_check_notes_path(work);
        // Stopped before its notes were whole: it changed nothing yet.
        if (!is_file(path)) return true;
        std::string text;
        SelfCheckNotes notes;
        if (!read_whole_file(path, text, kNotesCap) || !read_notes_text(text, notes)) {
            report.push_back({ReportKind::Warning,
                              lang_text("No se pueden leer las notas de una prueba que se paró a medias: ",
                                        "Can't read the notes of a self-check that stopped part-way: ") +
                                  wide_to_utf8(path)});
            return false;
        }
        const std::string stopped = notes.command + lang_text(" se paró a medias con el mod ",
                                                              " stopped part-way on the mod ") +
                                    shown_folder(notes.mod_folder);
        switch (put_back_noted(notes)) {
            case PutBack::Done:
                report.push_back({ReportKind::Note, stopped + lang_text(": ya está terminado lo que dejó por deshacer.",
                                                                        ": what it left to undo is now done.")});
                return true;
            case PutBack::ModGone:
                report.push_back({ReportKind::Note, stopped + lang_text(", que ya no está: no hay nada que deshacer.",
                                                                        ", which is gone: there's nothing to undo.")});
                return true;
            case PutBack::NotAll: break;
        }
        report.push_back({ReportKind::Warning,
                          stopped + lang_text(" y no todo ha vuelto a como estaba: se intentará otra vez la próxima "
                                              "vez que uses el kit.",
                                              " and not everything is back as it was: the kit will try again the "
                                              "next time you use it.")});
        return false;
    });
    return report;
}

void stop_when_asked(int check_line) {
    static const int stop_after = [] {
        std::wstring value;
        if (!read_environment_variable(L"TALLERON_PARAR_TRAS_PASO", value)) return 0;
        return _wtoi(value.c_str());
    }();
    if (stop_after > 0 && check_line == stop_after) ExitProcess(9);
}
