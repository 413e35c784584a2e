/*
 * Builds small mods on disk for the content tests and turns results into values that are easy to
 * compare. make_mod writes the files and reads the folder into a record, which doesn't follow
 * later changes on disk; reread makes a new record for that. The text functions flatten lists and
 * JSON into strings, so a failed comparison shows the rows that differ. The checks in these
 * helpers are EXPECT ones: a failure marks the test, and the helper still returns to its caller.
 */
#include "tests/content/content_support.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "foundation/folder_tree.h"
#include "operations/mod_files.h"
#include "foundation/json_parser.h"
#include "foundation/json_writer.h"
#include "foundation/platform.h"

ModRecord make_mod(const std::wstring& parent, const std::wstring& name, const FileList& files) {
    const std::wstring root = parent + L"\\" + name;
    // Made even when there are no files, so that an empty list still gives a mod with its content
    // folder.
    make_folders(root + L"\\mods", nullptr);
    for (const auto& [path, bytes] : files) put_file(root + L"\\mods\\" + path, bytes);
    ModRecord record;
    EXPECT_TRUE(read_mod_folder(root, record));
    return record;
}

ModRecord reread(const ModRecord& mod) {
    ModRecord record;
    EXPECT_TRUE(read_mod_folder(mod.folder, record));
    return record;
}

std::string mod_text(const ModRecord& mod, const std::wstring& relative) {
    std::string bytes;
    read_file_64m(mod.folder + L"\\mods\\" + relative, bytes);
    return bytes;
}

// Tells a missing file from an empty one, which mod_text can't.
bool mod_has(const ModRecord& mod, const std::wstring& relative) { return is_file(mod.folder + L"\\mods\\" + relative); }

std::map<std::wstring, std::string> tree_snapshot(const std::wstring& folder) {
    std::vector<std::wstring> files;
    list_mod_files(folder, L"", files);
    std::map<std::wstring, std::string> snapshot;
    // Indexing the map creates the key before the read, so a file that can't be read still appears
    // in the snapshot.
    for (const std::wstring& relative : files) read_file_64m(folder + L"\\" + relative, snapshot[relative]);
    return snapshot;
}

void make_read_only(const std::wstring& path) {
    // This replaces the whole set of attributes, so others the file had, such as hidden, are
    // dropped.
    EXPECT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY)) << wide_to_utf8(path);
}

bool is_read_only(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set and would pass the read-only test, so a missing
    // file has to be ruled out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

std::wstring fixture_game_mods_folder() {
    wchar_t buffer[32768] = {};
    const DWORD length = GetEnvironmentVariableW(L"TALLERON_FIXTURES", buffer, 32768);
    EXPECT_GT(length, 0u) << "the test's environment lacks TALLERON_FIXTURES";
    // The variable may hold a Unix path, so it is converted before the Windows part is added.
    return unix_to_windows_path(wide_to_utf8(std::wstring(buffer, length))) + L"\\prueba\\Vastrelle\\mods";
}

JsonValue json_of(const std::string& text) {
    JsonValue value;
    JsonError error;
    EXPECT_TRUE(parse_json_value(text, value, error)) << text;
    return value;
}

std::string json_text(const JsonValue& value) {
    // Arrays and objects are put together here by recursion, and the other kinds go through
    // write_json_compact. An empty out marks the first element, which gets no comma: {"a":[1,2]}
    // comes out with no spaces.
    std::string out;
    if (value.kind == JsonKind::Array) {
        for (const JsonValue& item : value.items) out += (out.empty() ? "" : ",") + json_text(item);
        return "[" + out + "]";
    }
    if (value.kind == JsonKind::Object) {
        for (const JsonMember& member : value.members)
            out += (out.empty() ? "" : ",") + json_text(json_value_string(member.key)) + ":" + json_text(member.value);
        return "{" + out + "}";
    }
    write_json_compact(value, out, 1 << 20);
    return out;
}

std::vector<std::string> entries_text(const std::vector<ContentEntry>& entries) {
    std::vector<std::string> out;
    for (const ContentEntry& entry : entries)
        out.push_back(std::to_string(int(entry.kind)) + " " + wide_to_utf8(entry.path) + " " + entry.id + " " +
                      entry.name);
    return out;
}

std::vector<std::string> choice_lists_text(const ChoiceLists& lists) {
    std::vector<std::string> out;
    // The "--" line is written for an empty list too, so a choice that slips from one list into
    // the next changes the text.
    for (const auto* list : {&lists.items, &lists.creatures, &lists.bosses, &lists.hordes, &lists.races}) {
        out.push_back("--");
        for (const ReferenceChoice& choice : *list)
            out.push_back(choice.label + "|" + choice.id + "|" + choice.name + (choice.own ? "|own" : ""));
    }
    out.insert(out.end(), lists.own_item_ids.begin(), lists.own_item_ids.end());
    return out;
}
