/*
 * Checks that bringing a mod's file list and content list up to date after one save gives the same
 * as reading the whole mod again. Each test makes a mod, lists it, copies the entry to be changed,
 * saves it and hands that copy to reread_saved_files, which updates the record and the list in
 * place. The copy has to be taken before the update, because it tells which thing was saved and
 * the list it came from is about to change.
 */
#include "content/content_reread.h"

#include <gtest/gtest.h>

#include "content/content_entries.h"
#include "foundation/platform.h"
#include "tests/content/content_support.h"

namespace {

// The cases pass an empty name to save a thing without English text.
JsonValue texts(const char* name) {
    JsonValue english = json_value_empty_object();
    json_at_key(english, "name") = json_value_string(name);
    json_at_key(english, "description") = json_value_string("");
    return english;
}

// Returns a reference into the list, which stops being good once the list changes, so callers copy
// the entry. When nothing matches it records a failure and falls back to the first row, so the
// list must not be empty.
const ContentEntry& listed(const std::vector<ContentEntry>& entries, const std::wstring& path, const std::string& id) {
    for (const ContentEntry& entry : entries)
        if (entry.path == path && entry.id == id) return entry;
    ADD_FAILURE() << "no " << id << " in " << wide_to_utf8(path);
    return entries.front();
}

struct ContentReread : ::testing::Test {
    TempFolder temp;
    InterfaceLanguage language{true};
};

// After a save, reading again only what it wrote gives the file list and
// the content list that reading the whole mod again gives.
TEST_F(ContentReread, GivesWhatAWholeListingGives) {
    // In the first case y is renamed to "Same", a name five other things already have. Equal names
    // of one kind keep the order in which they are found, so the items must end as x, y, z, v, w
    // and then "Zed": y lands after the row of a.json, before its neighbours in b.json and before
    // the row of c.json.
    const struct {
        const char* what;
        FileList files;
        std::wstring path;
        std::string id;
        const char* saved;
        const char* english_name;
    } cases[] = {
        {"a renamed item moves among equal names of files before and after its own",
         {{L"items\\a.json", R"([{"id":"x","name":"Same"}])"},
          {L"items\\b.json", R"([{"id":"y","name":"Old"},{"id":"z","name":"Same"},{"id":"v","name":"Same"}])"},
          {L"items\\c.json", R"([{"id":"w","name":"Same"},{"id":"u","name":"Zed"}])"},
          {L"mobs\\m.json", R"({"id":"m","name":"Same"})"}},
         L"items\\b.json", "y", R"({"id":"y","name":"Same"})", ""},
        {"the first English text makes the twin and its folders",
         {{L"items\\a.json", R"([{"id":"x","name":"X"},{"id":"t","name":"T"}])"}},
         L"items\\a.json", "x", R"({"id":"x","name":"Equis"})", "Ex"},
        {"a new twin joins a folder listed with other letters",
         {{L"items\\a.json", R"([{"id":"x","name":"X"}])"},
          {L"items\\other.json", R"([{"id":"o","name":"O"}])"},
          {L"Lang\\EN\\items\\other.json", R"([{"id":"o","name":"Oh"}])"}},
         L"items\\a.json", "x", R"({"id":"x","name":"X"})", "Ex"},
        {"the twin goes with its last text",
         {{L"items\\a.json", R"([{"id":"x","name":"X"}])"},
          {L"lang\\en\\items\\a.json", R"([{"id":"x","name":"Ex"}])"}},
         L"items\\a.json", "x", R"({"id":"x","name":"X"})", ""},
        {"a creature's own file and its new twin",
         {{L"mobs\\a.json", R"({"id":"a","name":"A"})"}, {L"mobs\\b.json", R"({"id":"b","name":"B"})"},
          {L"lang\\en\\mobs\\a.json", R"({"id":"a","name":"Ay"})"}},
         L"mobs\\b.json", "b", R"({"id":"b","name":"0 first"})", "Bee"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a folder of its own, mod1, mod2 and so on, because they share one
        // temporary folder and leftovers would change the listings.
        ModRecord mod = make_mod(temp.path(), L"mod" + std::to_wstring(++number), c.files);
        std::vector<ContentEntry> entries = list_mod_content(mod);
        const ContentEntry before = listed(entries, c.path, c.id);
        std::string message;
        ASSERT_TRUE(save_content_entry(mod, before, json_of(c.saved), texts(c.english_name), message)) << message;
        reread_saved_files(mod, entries, before);
        // A second record read from disk, to measure the updated one against. The file lists are
        // compared as well as the rows, since a save can add or remove a twin.
        const ModRecord whole = reread(mod);
        EXPECT_EQ(mod.files, whole.files);
        EXPECT_EQ(entries_text(entries), entries_text(list_mod_content(whole)));
    }
}

// What another program changed in other files meanwhile is not read: the
// save reads again only the files it wrote.
TEST_F(ContentReread, ReadsOnlyTheFilesTheSaveWrote) {
    ModRecord mod = make_mod(temp.path(), L"mymod", {{L"items\\a.json", R"([{"id":"x","name":"X"}])"},
                                                     {L"items\\b.json", R"([{"id":"y","name":"Y"}])"}});
    std::vector<ContentEntry> entries = list_mod_content(mod);
    // Both files change after the listing was made: b.json is known to it with its old name, and
    // c.json isn't known at all.
    put_file(mod.folder + L"\\mods\\items\\b.json", R"([{"id":"y","name":"Changed"}])");
    put_file(mod.folder + L"\\mods\\items\\c.json", R"([{"id":"z","name":"New"}])");
    const ContentEntry before = listed(entries, L"items\\a.json", "x");
    std::string message;
    ASSERT_TRUE(save_content_entry(mod, before, json_of(R"({"id":"x","name":"Saved"})"), texts(""), message));
    reread_saved_files(mod, entries, before);
    EXPECT_EQ(entries_text(entries), (std::vector<std::string>{"0 items\\a.json x Saved", "0 items\\b.json y Y"}));
    EXPECT_EQ(mod.files, (std::vector<std::wstring>{L"items\\a.json", L"items\\b.json"}));
    // The fresh reading finds x, y and z, which proves that the other program's changes were on
    // disk and that the update above passed them by.
    EXPECT_EQ(list_mod_content(reread(mod)).size(), 3u) << "a whole listing sees them";
}

}  // namespace
