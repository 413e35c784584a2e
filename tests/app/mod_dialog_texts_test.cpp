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
}  // namespace
