// Saving a thing writes back what the player did not change exactly as it was
// read: a save of what was loaded touches no byte, texts keep their CR LF, and
// a file that is not UTF-8 is never written over.
#include <gtest/gtest.h>

#include "content/content_entries.h"
#include "foundation/json_file.h"
#include "foundation/platform.h"
#include "tests/content/content_support.h"

namespace {

struct ContentSaveExact : ::testing::Test {
    TempFolder temp;
    InterfaceLanguage language{true};
};

// Files that the pretty writer would lay out otherwise, numbers it would
// write otherwise, and English files whose order and members are their own.
TEST_F(ContentSaveExact, SavingWhatWasLoadedTouchesNoByte) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"items\\a.json", "[{\"id\":\"axe\",\"v\":9007199254740993,\"w\":1.50},\r\n"
                           " {\"id\":\"sword\",\"name\":\"line\\r\\nbreak\",\"n\":1e-7}]"},
        {L"lang\\en\\items\\a.json", R"([{"id":"sword","name":"Sword","x":1},{"id":"axe","name":42}])"},
        {L"mobs\\wolf.json", "{\"id\": \"wolf\", \"name\": 42,\n\"loot\": [\"fang\", 5]}"},
        {L"lang\\en\\mobs\\wolf.json", R"({"id":"wolf","description":"A\r\nwolf","note":"kept"})"},
        {L"mobs\\bear.json", R"({"id":"bear"})"},
        {L"lang\\en\\mobs\\bear.json", R"({"id":"bear","name":)"},
        {L"races\\elf.json", R"({"id":"elf"})"},
        {L"lang\\en\\races\\elf.json", R"({"id":"elf"})"},
    });
    const auto before = tree_snapshot(mod.folder);
    for (const ContentEntry& entry : list_mod_content(mod)) {
        SCOPED_TRACE(wide_to_utf8(entry.path) + " " + entry.id);
        JsonValue object, english;
        std::string message;
        ASSERT_TRUE(load_content_entry(mod, entry, object, english, message)) << message;
        ASSERT_TRUE(save_content_entry(mod, entry, object, english, message)) << message;
        EXPECT_EQ(tree_snapshot(mod.folder), before);
    }
}

// A file saved for one thing keeps every number the player didn't change as
// it was written, in the other things and in the members no form shows.
TEST_F(ContentSaveExact, NumbersLeftAloneKeepTheirText) {
    const std::string members[] = {"\"seed\": 8675309123456789012", "\"big\": 12345678901234567890",
                                   "\"max53\": 9007199254740993", "\"neg\": -9223372036854775809",
                                   "\"forms\": [2.50, 1E5, 1.5e-7, -0, 1.0]"};
    std::string numbers;
    for (const std::string& member : members) numbers += ", " + member;
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"items\\prueba.json", "[{\"id\": \"gema\", \"name\": \"Gema\"" + numbers + "},\r\n"
                                 " {\"id\": \"otra\", \"name\": \"Otra\", \"maxStack\": 5}]"},
    });
    const ContentEntry gema{ContentKind::Item, L"items\\prueba.json", "gema", "Gema"};
    const ContentEntry otra{ContentKind::Item, L"items\\prueba.json", "otra", "Otra"};
    for (const ContentEntry& entry : {otra, gema}) {
        SCOPED_TRACE(entry.id);
        JsonValue object, english;
        std::string message;
        ASSERT_TRUE(load_content_entry(mod, entry, object, english, message)) << message;
        json_at_key(object, "name") = json_value_string("Renombrada " + entry.id);
        ASSERT_TRUE(save_content_entry(mod, entry, object, english, message)) << message;
        const std::string written = mod_text(mod, L"items\\prueba.json");
        EXPECT_NE(written.find("Renombrada " + entry.id), std::string::npos);
        for (const std::string& member : members) EXPECT_NE(written.find(member), std::string::npos) << written;
    }
    // Whole numbers that share a double are still two values: the change is saved.
    JsonValue object, english;
    std::string message;
    ASSERT_TRUE(load_content_entry(mod, gema, object, english, message)) << message;
    json_at_key(object, "max53") = json_value_number(9007199254740992.0);
    ASSERT_TRUE(save_content_entry(mod, gema, object, english, message)) << message;
    EXPECT_NE(mod_text(mod, L"items\\prueba.json").find("\"max53\": 9007199254740992,"), std::string::npos);
}

TEST_F(ContentSaveExact, TextsKeepTheirCarriageReturns) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {{L"mobs\\wolf.json", R"({"id":"wolf"})"}});
    const ContentEntry wolf{ContentKind::Creature, L"mobs\\wolf.json", "wolf", "wolf"};
    JsonValue english = json_value_empty_object();
    json_at_key(english, "description") = json_value_string("Grey\r\nwolf");
    std::string message;
    ASSERT_TRUE(save_content_entry(mod, wolf, json_of(R"({"id":"wolf","description":"line\r\nbreak"})"), english,
                                   message));
    JsonValue object, english_again;
    ASSERT_TRUE(load_content_entry(mod, wolf, object, english_again, message));
    EXPECT_EQ(json_string_or(object, "description", ""), "line\r\nbreak");
    EXPECT_EQ(json_string_or(english_again, "description", ""), "Grey\r\nwolf");
}

// What Notepad's "ANSI" writes: Latin-1 letters, which no form can show.
TEST_F(ContentSaveExact, FilesNotInUtf8AreNeverWrittenOver) {
    const ModRecord mod = make_mod(temp.path(), L"mymod", {
        {L"items\\cafe.json", "[{\"id\":\"cafe\",\"name\":\"Caf\xe9 de la ma\xf1" "ana\"},{\"id\":\"pan\"}]"},
        {L"mobs\\wolf.json", R"({"id":"wolf","name":"Lobo"})"},
        {L"lang\\en\\mobs\\wolf.json", "{\"id\":\"wolf\",\"name\":\"Wolf\",\"note\":\"ni\xf1o\"}"},
    });
    const auto before = tree_snapshot(mod.folder);
    const ContentEntry pan{ContentKind::Item, L"items\\cafe.json", "pan", "pan"};
    const ContentEntry wolf{ContentKind::Creature, L"mobs\\wolf.json", "wolf", "wolf"};
    JsonValue texts = json_value_empty_object();
    std::string message;
    // Another thing of the file changed: the file would be written, so it isn't.
    EXPECT_FALSE(save_content_entry(mod, pan, json_of(R"({"id":"pan","maxStack":5})"), texts, message));
    EXPECT_EQ(message, "'items\\cafe.json' isn't saved as UTF-8, and the editor won't rewrite it and lose its "
                       "letters: open it with 'Open its file', save it with 'Save as' and the UTF-8 encoding, and "
                       "try again");
    {
        InterfaceLanguage spanish(false);
        EXPECT_FALSE(save_content_entry(mod, pan, json_of(R"({"id":"pan","maxStack":5})"), texts, message));
        EXPECT_EQ(message, "«items\\cafe.json» no está guardado como UTF-8 y el editor no lo reescribe, para no "
                           "perder sus letras: ábrelo con «Abrir su archivo», guárdalo con «Guardar como» y la "
                           "codificación UTF-8, y vuelve a intentarlo");
    }
    // The English file too, when its texts change; the thing's own file,
    // written first otherwise, is not written either.
    json_at_key(texts, "name") = json_value_string("Grey wolf");
    EXPECT_FALSE(save_content_entry(mod, wolf, json_of(R"({"id":"wolf","name":"Lobo gris"})"), texts, message));
    EXPECT_EQ(message.substr(0, 33), "'lang\\en\\mobs\\wolf.json' isn't sa");
    EXPECT_EQ(tree_snapshot(mod.folder), before);
    // Nothing to write, nothing refused.
    JsonValue object, english;
    ASSERT_TRUE(load_content_entry(mod, pan, object, english, message));
    EXPECT_TRUE(save_content_entry(mod, pan, object, english, message)) << message;
    ASSERT_TRUE(load_content_entry(mod, wolf, object, english, message));
    json_at_key(object, "name") = json_value_string("Lobo gris");
    EXPECT_TRUE(save_content_entry(mod, wolf, object, english, message)) << message;
    EXPECT_EQ(mod_text(mod, L"lang\\en\\mobs\\wolf.json"), before.at(L"mods\\lang\\en\\mobs\\wolf.json"));
}

}  // namespace
