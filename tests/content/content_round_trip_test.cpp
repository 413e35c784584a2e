// Every content file of the stand-in game copied into a mod: loading a thing
// and saving it back must leave every other thing as it was.
#include <gtest/gtest.h>

#include "content/content_entries.h"
#include "foundation/folder_tree.h"
#include "operations/mod_files.h"
#include "foundation/json_file.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "tests/content/content_support.h"

namespace {

bool is_content_or_twin(const std::wstring& relative) {
    ContentKind kind;
    const std::wstring key = relative.starts_with(L"lang\\en\\") ? relative.substr(8) : relative;
    return content_kind_of_path(key, kind);
}

// The result of the load is dropped on purpose of the twins: a thing may have no English file, and
// the comparison then works on what an unloaded value holds.
JsonValue parsed(const std::wstring& path) {
    JsonValue value;
    load_json_file(path, value);
    return value;
}

// The English entries of other things, in order.
std::vector<JsonValue> others(const JsonValue& document, const std::string& id) {
    std::vector<JsonValue> kept;
    // Only an array can hold other things; for a file with a single object the list stays empty.
    // Elements that aren't objects, or have no id, are kept too, so losing one shows up as a
    // difference.
    if (document.kind == JsonKind::Array) {
        for (const JsonValue& element : document.items)
            if (element.kind != JsonKind::Object || json_string_or(element, "id", "") != id) kept.push_back(element);
    }
    return kept;
}

TEST(ContentRoundTrip, SavingEachThingBackKeepsEveryOtherThing) {
    const std::wstring game = fixture_game_mods_folder();
    std::vector<std::wstring> game_files;
    list_mod_files(game, L"", game_files);
    TempFolder temp;
    FileList files;
    for (const std::wstring& relative : game_files) {
        if (!is_content_or_twin(relative)) continue;
        std::string bytes;
        ASSERT_TRUE(read_file_64m(join_path(game, relative), bytes));
        files.emplace_back(relative, bytes);
    }
    const ModRecord mod = make_mod(temp.path(), L"copia", files);
    const std::vector<ContentEntry> entries = list_mod_content(mod);
    // Without this, fixtures that were missing or nearly empty would let the loop below pass with
    // nothing tested.
    ASSERT_GT(entries.size(), 40u);
    size_t saved = 0;
    for (const ContentEntry& entry : entries) {
        SCOPED_TRACE(wide_to_utf8(entry.path) + " " + entry.id);
        JsonValue object, english;
        std::string message;
        // A row without an id, such as a broken file, gives nothing to find the thing by, so it
        // isn't saved.
        if (entry.id.empty()) continue;
        ASSERT_TRUE(load_content_entry(mod, entry, object, english, message)) << message;
        // Taken again for each entry, because the saves pile up in the same mod: each one is
        // measured against the state just before it.
        const auto before = tree_snapshot(mod.folder + L"\\mods");
        const std::wstring file = mod.folder + L"\\mods\\" + entry.path;
        const std::wstring twin = mod.folder + L"\\mods\\" + english_copy_path(entry.path);
        const JsonValue file_before = parsed(file);
        const JsonValue twin_before = parsed(twin);
        ASSERT_TRUE(save_content_entry(mod, entry, object, english, message)) << message;
        ++saved;
        const auto after = tree_snapshot(mod.folder + L"\\mods");
        // The thing's own file and its twin may be written anew, so they are left out here and
        // compared below by value instead of by bytes.
        for (const auto& [relative, bytes] : before) {
            if (relative == entry.path || relative == english_copy_path(entry.path)) continue;
            ASSERT_TRUE(after.count(relative)) << wide_to_utf8(relative);
            EXPECT_EQ(after.at(relative), bytes) << wide_to_utf8(relative);
        }
        EXPECT_TRUE(json_equal(parsed(file), file_before));
        const JsonValue twin_after = parsed(twin);
        // The twin is compared without the saved thing, whose own English entry may be laid out
        // differently after a save. Its name is checked further down by loading it again.
        const std::vector<JsonValue> kept_before = others(twin_before, entry.id), kept_after = others(twin_after, entry.id);
        ASSERT_EQ(kept_before.size(), kept_after.size());
        for (size_t i = 0; i < kept_before.size(); ++i) EXPECT_TRUE(json_equal(kept_before[i], kept_after[i]));
        JsonValue object_again, english_again;
        ASSERT_TRUE(load_content_entry(mod, entry, object_again, english_again, message));
        EXPECT_TRUE(json_equal(object_again, object));
        EXPECT_EQ(json_string_or(english_again, "name", ""), json_string_or(english, "name", ""));
    }
    // Counts the saves themselves, since the rows skipped for lack of an id are part of
    // entries.size().
    EXPECT_GT(saved, 40u);
}

}  // namespace
