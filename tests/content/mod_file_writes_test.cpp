// A mod's files that are read-only, or held open by another program, under
// every operation that replaces or deletes them: read-only files change as
// the operation says (Windows would refuse them unless the mark comes off
// first), and a file that stays as it was makes the operation fail and say
// which, in either language.
#include <windows.h>

#include <functional>

#include <gtest/gtest.h>

#include "content/content_entries.h"
#include "content/settings_documents.h"
#include "foundation/folder_tree.h"
#include "foundation/platform.h"
#include "tests/content/content_support.h"

namespace {

// Makes the entry by hand, so an operation can run without a listing opening the files first. The
// id doubles as the name.
ContentEntry entry_of(ContentKind kind, const std::wstring& path, const std::string& id) {
    return ContentEntry{kind, path, id, id};
}

JsonValue english_name(const char* name) {
    JsonValue texts = json_value_empty_object();
    json_at_key(texts, "name") = json_value_string(name);
    return texts;
}

// Gives each test a game whose world\time.json says 20 minutes. That number decides what
// save_minutes does: saving 20 makes the mod's copy equal to the game's, so the copy is deleted,
// while 30 differs and is written.
struct ModFiles : ::testing::Test {
    KitBesideGame kit;
    void SetUp() override { kit.game_file(L"world\\time.json", R"({"dayMinutes":20})"); }
    std::wstring full(const ModRecord& mod, const std::wstring& relative) const {
        return mod.folder + L"\\mods\\" + relative;
    }
    // Opens the mod's view of world\time.json, sets dayMinutes and saves it.
    bool save_minutes(const ModRecord& mod, double minutes, std::string& message) {
        SettingsDocument document;
        // A file that can't be opened ends the operation here, with the message the opening left.
        if (!open_settings_file(kit.environment, mod, L"world\\time.json", document, message)) return false;
        json_at_key(document.mod, "dayMinutes") = json_value_number(minutes);
        return save_settings_file(mod, document, message);
    }
};

using Operation = std::function<bool(ModFiles&, const ModRecord&, std::string&)>;

// One operation and the mod it starts from. The operation receives the fixture so that the
// settings cases can reach save_minutes; the others leave that parameter unnamed.
struct FileCase {
    const char* name;
    FileList files;
    std::vector<std::wstring> marked;  // read-only, or held by the other program
    Operation operation;
};

// The copy's 45 differs from the game's 20 and from the 30 saved below, so each of those saves is
// a real change.
const char* const kCopy = R"({"dayMinutes":45})";
const char* const kWolf = R"({"id":"wolf","name":"Lobo"})";
const char* const kWolfEnglish = R"({"id":"wolf","name":"Wolf"})";

// Read-only files: each operation does what it says.
TEST_F(ModFiles, ReadOnlyFilesChangeAsTheOperationSays) {
    InterfaceLanguage english(true);
    // The map holds the whole content folder, so a file left behind fails a case as surely as one
    // lost. Files such as items\a.json and world\other.json are there to show that the operation
    // leaves its neighbours alone. A rewritten file has two-space indents and CR LF line ends,
    // including one after the last brace.
    const struct {
        FileCase change;
        std::map<std::wstring, std::string> after;  // the whole content folder afterwards
    } cases[] = {
        {{"a copy set back to the game's value",
          {{L"world\\time.json", kCopy}, {L"world\\other.json", "{}"}},
          {L"world\\time.json"},
          [](ModFiles& f, const ModRecord& mod, std::string& m) { return f.save_minutes(mod, 20, m); }},
         {{L"world\\other.json", "{}"}}},
        {{"a copy changed again",
          {{L"world\\time.json", kCopy}},
          {L"world\\time.json"},
          [](ModFiles& f, const ModRecord& mod, std::string& m) { return f.save_minutes(mod, 30, m); }},
         {{L"world\\time.json", "{\r\n  \"dayMinutes\": 30\r\n}\r\n"}}},
        {{"\"As in the game\"",
          {{L"world\\time.json", kCopy}, {L"lang\\en\\world\\time.json", "{}"}, {L"items\\a.json", "[]"}},
          {L"world\\time.json", L"lang\\en\\world\\time.json"},
          [](ModFiles&, const ModRecord& mod, std::string& m) { return revert_settings_file(mod, L"world\\time.json", m); }},
         {{L"items\\a.json", "[]"}}},
        {{"a creature deleted",
          {{L"mobs\\wolf.json", kWolf}, {L"lang\\en\\mobs\\wolf.json", kWolfEnglish}, {L"items\\a.json", "[]"}},
          {L"mobs\\wolf.json", L"lang\\en\\mobs\\wolf.json"},
          [](ModFiles&, const ModRecord& mod, std::string& m) {
              // Deleting a creature takes its English twin along, so the mark has to come off both
              // files.
              return delete_content_entry(mod, entry_of(ContentKind::Creature, L"mobs\\wolf.json", "wolf"), m);
          }},
         {{L"items\\a.json", "[]"}}},
        {{"the last item of its file deleted",
          {{L"items\\only.json", R"([{"id":"gem"}])"}, {L"lang\\en\\items\\only.json", R"([{"id":"gem","name":"Gem"}])"}},
          {L"items\\only.json", L"lang\\en\\items\\only.json"},
          [](ModFiles&, const ModRecord& mod, std::string& m) {
              // With its last item gone the file is deleted and not left as an empty array, and so
              // is the twin.
              return delete_content_entry(mod, entry_of(ContentKind::Item, L"items\\only.json", "gem"), m);
          }},
         {}},
        {{"a race deleted with its skill tree and models",
          {{L"races\\elf.json", R"({"id":"elf"})"}, {L"skills\\elf.json", R"({"race":"elf"})"},
           {L"models\\mymod\\elf\\head.vox", "v"}},
          {L"races\\elf.json", L"skills\\elf.json", L"models\\mymod\\elf\\head.vox"},
          [](ModFiles&, const ModRecord& mod, std::string& m) {
              // A race takes along the skill tree that names it and its models, which lie under
              // the mod's folder name and the race's id. The three marked files have to go in one
              // operation.
              return delete_content_entry(mod, entry_of(ContentKind::Race, L"races\\elf.json", "elf"), m);
          }},
         {}},
        {{"a creature saved without English texts",
          {{L"mobs\\wolf.json", kWolf}, {L"lang\\en\\mobs\\wolf.json", kWolfEnglish}},
          {L"mobs\\wolf.json", L"lang\\en\\mobs\\wolf.json"},
          [](ModFiles&, const ModRecord& mod, std::string& m) {
              // One save that needs both kinds of change: the creature's file is replaced, now
              // without its name, and the twin is deleted because no English text is left.
              return save_content_entry(mod, entry_of(ContentKind::Creature, L"mobs\\wolf.json", "wolf"),
                                        json_of(R"({"id":"wolf"})"), json_value_empty_object(), m);
          }},
         {{L"mobs\\wolf.json", "{\r\n  \"id\": \"wolf\"\r\n}\r\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change.name);
        const ModRecord mod = kit.mod(L"mymod", c.change.files);
        // The marks go on after the mod has been written and read, so they affect nothing but the
        // operation.
        for (const std::wstring& path : c.change.marked) make_read_only(full(mod, path));
        std::string message;
        EXPECT_TRUE(c.change.operation(*this, mod, message)) << message;
        EXPECT_EQ(tree_snapshot(mod.folder + L"\\mods"), c.after);
        // The mark doesn't come back on a file that was replaced.
        for (const auto& [path, bytes] : c.after) EXPECT_FALSE(is_read_only(full(mod, path))) << wide_to_utf8(path);
        // The next case makes a mod with the same name, and files left from this one would end up
        // in its snapshot.
        remove_tree(mod.folder);
    }
}

// A file held by another program stays: the operation fails and names it.
TEST_F(ModFiles, AFileThatStaysIsReportedInEitherLanguage) {
    // Nothing is rolled back when an operation fails, and the map shows how far it got. Reverting
    // world\time.json with its twin held deletes the mod's copy first, then fails on the twin, so
    // the twin is the one file left.
    const struct {
        FileCase change;
        const char* message_es;
        const char* message_en;
        std::map<std::wstring, std::string> after;
    } cases[] = {
        {{"a copy set back to the game's value",
          {{L"world\\time.json", kCopy}},
          {L"world\\time.json"},
          [](ModFiles& f, const ModRecord& mod, std::string& m) { return f.save_minutes(mod, 20, m); }},
         "no se pudo borrar world\\time.json",
         "couldn't delete world\\time.json",
         {{L"world\\time.json", kCopy}}},
        {{"\"As in the game\"",
          {{L"world\\time.json", kCopy}, {L"lang\\en\\world\\time.json", "{}"}},
          {L"lang\\en\\world\\time.json"},
          [](ModFiles&, const ModRecord& mod, std::string& m) { return revert_settings_file(mod, L"world\\time.json", m); }},
         "no se pudo borrar lang\\en\\world\\time.json",
         "couldn't delete lang\\en\\world\\time.json",
         {{L"lang\\en\\world\\time.json", "{}"}}},
        {{"a creature deleted",
          {{L"mobs\\wolf.json", kWolf}, {L"lang\\en\\mobs\\wolf.json", kWolfEnglish}},
          {L"mobs\\wolf.json"},
          [](ModFiles&, const ModRecord& mod, std::string& m) {
              // The creature's own file is tried first. Since it can't be deleted, the operation
              // stops there and the twin keeps its bytes as well.
              return delete_content_entry(mod, entry_of(ContentKind::Creature, L"mobs\\wolf.json", "wolf"), m);
          }},
         "no se pudo borrar mobs\\wolf.json",
         "couldn't delete mobs\\wolf.json",
         {{L"mobs\\wolf.json", kWolf}, {L"lang\\en\\mobs\\wolf.json", kWolfEnglish}}},
        {{"a race's skill tree",
          {{L"races\\elf.json", R"({"id":"elf"})"}, {L"skills\\elf.json", R"({"race":"elf"})"}},
          {L"skills\\elf.json"},
          [](ModFiles&, const ModRecord& mod, std::string& m) {
              // The race's file is already gone when the skill tree refuses, so the tree is left
              // alone in the folder.
              return delete_content_entry(mod, entry_of(ContentKind::Race, L"races\\elf.json", "elf"), m);
          }},
         "no se pudo borrar skills\\elf.json",
         "couldn't delete skills\\elf.json",
         {{L"skills\\elf.json", R"({"race":"elf"})"}}},
        {{"a creature saved without English texts",
          {{L"mobs\\wolf.json", kWolf}, {L"lang\\en\\mobs\\wolf.json", kWolfEnglish}},
          {L"lang\\en\\mobs\\wolf.json"},
          [](ModFiles&, const ModRecord& mod, std::string& m) {
              // The creature's file has its new text by the time the twin can't be deleted, and it
              // keeps that text although the save reports failure.
              return save_content_entry(mod, entry_of(ContentKind::Creature, L"mobs\\wolf.json", "wolf"),
                                        json_of(R"({"id":"wolf"})"), json_value_empty_object(), m);
          }},
         "no se pudo borrar lang\\en\\mobs\\wolf.json",
         "couldn't delete lang\\en\\mobs\\wolf.json",
         {{L"mobs\\wolf.json", "{\r\n  \"id\": \"wolf\"\r\n}\r\n"}, {L"lang\\en\\mobs\\wolf.json", kWolfEnglish}}},
        {{"an item saved with its English text",
          {{L"items\\a.json", R"([{"id":"gem"}])"}, {L"lang\\en\\items\\a.json", "[]"}},
          {L"lang\\en\\items\\a.json"},
          [](ModFiles&, const ModRecord& mod, std::string& m) {
              // This twin has to be written, not deleted, because gem gets an English name it
              // lacked; the message says so with "couldn't write".
              return save_content_entry(mod, entry_of(ContentKind::Item, L"items\\a.json", "gem"),
                                        json_of(R"({"id":"gem"})"), english_name("Gem"), m);
          }},
         "no se pudo escribir lang\\en\\items\\a.json",
         "couldn't write lang\\en\\items\\a.json",
         // The item itself is unchanged, so its file keeps its bytes.
         {{L"items\\a.json", R"([{"id":"gem"}])"}, {L"lang\\en\\items\\a.json", "[]"}}},
    };
    // The mod is built anew for each language, because some of these operations change files
    // before they fail.
    for (const bool english : {false, true}) {
        InterfaceLanguage language(english);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.change.name) + (english ? " (en)" : " (es)"));
            const ModRecord mod = kit.mod(L"mymod", c.change.files);
            std::string message;
            {
                // The holders live until this block ends. By then the operation has failed, and
                // the files are let go before the snapshot reads them and remove_tree clears the
                // folder for the next case.
                std::vector<std::unique_ptr<HeldByAnother>> holders;
                for (const std::wstring& path : c.change.marked)
                    holders.push_back(std::make_unique<HeldByAnother>(full(mod, path), HeldByAnother::Sharing::ReadWrite));
                EXPECT_FALSE(c.change.operation(*this, mod, message));
            }
            // The whole message is compared, so it must name the exact file that stayed, by its
            // path inside the content folder.
            EXPECT_EQ(message, english ? c.message_en : c.message_es);
            EXPECT_EQ(tree_snapshot(mod.folder + L"\\mods"), c.after);
            remove_tree(mod.folder);
        }
    }
}

}  // namespace
