// The create and rename dialogs' preview lines and summary texts.
#include <gtest/gtest.h>

#include "app/window/mod_dialog_texts.h"
#include "tests/support/interface_language.h"

namespace {
using namespace app;

TEST(CreatePreview, EmptyTakenAndFree) {
    const InterfaceLanguage english(true);
    EXPECT_EQ(create_preview("", false).text, "Type a name for your mod.");
    EXPECT_FALSE(create_preview("", false).can_create);
    EXPECT_EQ(create_preview("uno", true).text, "You already have a mod with that name: pick another.");
    EXPECT_FALSE(create_preview("uno", true).can_create);
    const CreatePreview free = create_preview("uno", false);
    EXPECT_EQ(free.text, "It will be saved in mis_mods\\uno  ·  its ids will start with uno_");
    EXPECT_TRUE(free.can_create);
    const InterfaceLanguage spanish(false);
    EXPECT_EQ(create_preview("uno", false).text, "Se guardará en mis_mods\\uno  ·  sus ids empezarán por uno_");
}

TEST(RenamePreview, FirstRuleThatAppliesDecidesTheBox) {
    const InterfaceLanguage english(true);
    struct Case {
        const char* label;
        const char* slug;
        bool installed;
        bool exists;
        const char* text;
        bool box;
        bool save;
    };
    const Case cases[] = {
        {"empty", "", false, false, "Type a name.", false, false},
        {"empty while installed", "", true, true, "Type a name.", false, false},
        {"same slug", "uno", true, true, "Its folder stays mis_mods\\uno", false, true},
        {"installed", "dos", true, true,
         "Its folder stays mis_mods\\uno (it's installed: remove it from the game to change it)", false, true},
        {"target exists", "dos", false, true, "There's already a folder mis_mods\\dos: its own stays", false, true},
        {"free", "dos", false, false, "Ticked: its folder becomes mis_mods\\dos", true, true},
    };
    for (const Case& c : cases) {
        const RenamePreview preview = rename_preview(c.slug, "uno", c.installed, c.exists);
        EXPECT_EQ(preview.text, c.text) << c.label;
        EXPECT_EQ(preview.can_move_folder, c.box) << c.label;
        EXPECT_EQ(preview.can_save, c.save) << c.label;
    }
    const InterfaceLanguage spanish(false);
    EXPECT_EQ(rename_preview("dos", "uno", true, false).text,
              "Su carpeta sigue siendo mis_mods\\uno (está instalado: quítalo del juego para cambiarla)");
}

TEST(SummaryForEdit, LineEndsAndPlaceholder) {
    EXPECT_EQ(summary_for_edit("Escribe aquí qué trae tu mod."), "");
    EXPECT_EQ(summary_for_edit("Una\nDos\n"), "Una\r\nDos\r\n");
    // A CR LF already there is not doubled.
    EXPECT_EQ(summary_for_edit("Una\r\nDos"), "Una\r\nDos");
    EXPECT_EQ(summary_for_edit("\nx"), "\r\nx");
    EXPECT_EQ(without_carriage_returns(summary_for_edit("Una\r\nDos\nTres")), "Una\nDos\nTres");
}

TEST(SummaryForEdit, AtMostSoManyCharactersTheRestAside) {
    struct Case {
        const char* label;
        std::string summary;
        size_t characters;
        std::string shown, rest;
    };
    const Case cases[] = {
        {"short", "Una\nDos", 10, "Una\r\nDos", ""},
        {"exactly the limit", "abcd", 4, "abcd", ""},
        {"cut by characters, not bytes", "ñañaña", 3, "ñañ", "aña"},
        {"never inside a CR LF", "ab\r\ncd", 3, "ab", "\r\ncd"},
        {"line ends of the shown part only", "a\nb\nc", 2, "a\r\n", "b\nc"},
        {"the placeholder, however long", "Escribe aquí qué trae tu mod." + std::string(50, 'x'), 5, "", ""},
    };
    for (const Case& c : cases) {
        const SummaryInEdit split = summary_in_edit(c.summary, c.characters);
        EXPECT_EQ(split.shown, c.shown) << c.label;
        EXPECT_EQ(split.rest, c.rest) << c.label;
    }
    // 200,000 characters in one word: the edit gets the limit's worth.
    const std::string long_word(200000, 'w');
    const SummaryInEdit split = summary_in_edit(long_word, 3000);
    EXPECT_EQ(split.shown.size(), 3000u);
    EXPECT_EQ(split.shown + split.rest, long_word);
}

TEST(SummaryForEdit, ASaveKeepsTheSummaryUnlessEdited) {
    const std::string summary = "Uno\r\nDos\n" + std::string(5000, 'z');
    const SummaryInEdit given = summary_in_edit(summary, 100);
    // Not edited: byte for byte, CR LF and the rest included.
    EXPECT_EQ(summary_to_save(summary, given, false, given.shown), summary);
    // Edited: the edit's text, then the rest as it was.
    EXPECT_EQ(summary_to_save(summary, given, true, "Tres\r\n" + given.shown.substr(10)),
              "Tres\n" + given.shown.substr(10) + given.rest);
    const SummaryInEdit placeholder = summary_in_edit("Escribe aquí qué trae tu mod.", 100);
    EXPECT_EQ(summary_to_save("Escribe aquí qué trae tu mod.", placeholder, false, ""), "Escribe aquí qué trae tu mod.");
    EXPECT_EQ(summary_to_save("Escribe aquí qué trae tu mod.", placeholder, true, "Hachas"), "Hachas");
}
}  // namespace
