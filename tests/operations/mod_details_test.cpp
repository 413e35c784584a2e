/*
 * Checks edit_mod_details, which rewrites the details in a mod's mod.json and can rename its
 * folder, on real folders that KitBesideGame builds. The tests call it through edit(), which
 * gathers the success flag, the resulting folder and the error in one value, then read the disk
 * again to see what was written or left alone. An empty folder name asks for new details alone,
 * with no rename. Error texts follow the interface language, so the tests that compare them set it
 * first with an InterfaceLanguage.
 */
#include "operations/mod_details.h"

#include <gtest/gtest.h>

#include <optional>

#include "foundation/json_file.h"
#include "foundation/platform.h"
#include "operations/kit_places.h"
#include "tests/support/held_by_another.h"
#include "tests/support/kit_beside_game.h"

namespace {

// Order and repeats are kept, so comparing the result catches a key that was moved, lost or
// doubled: {"a":1,"b":2,"a":3} gives a, b, a.
std::vector<std::string> keys_of(const JsonValue& document) {
    std::vector<std::string> keys;
    for (const JsonMember& member : document.members) keys.push_back(member.key);
    return keys;
}

// EXPECT_TRUE and not ASSERT_TRUE, as a fatal assertion can't be used in a function that returns a
// value. After a failed load the test is marked as failed but goes on with whatever the value
// holds.
JsonValue load(const std::wstring& path) {
    JsonValue value;
    EXPECT_TRUE(load_json_file(path, value));
    return value;
}

// What one edit gave back. new_folder counts after a refusal too: the tests then expect the folder
// the mod already had.
struct Edit {
    bool ok = false;
    std::wstring new_folder;
    std::string error;
};

// The version "2.0" and the summary "Hace cosas" are the same for every edit, so a test can look
// for them in the file. The folder name has no default: each call must say whether it renames.
Edit edit(const KitBesideGame& kit, const ModRecord& mod, const std::string& folder_name,
          const std::string& name = "Nuevo", const std::string& author = "Ana") {
    Edit result;
    result.ok = edit_mod_details(kit.environment, mod, name, author, "2.0", "Hace cosas", folder_name,
                                 result.new_folder, result.error);
    return result;
}

TEST(EditModDetails, KeysKeepTheirPlaceAndMissingOnesAreAppended) {
    KitBesideGame kit;
    // The repeated "name" is deliberate: the edit must change the first and leave the second as it
    // was.
    const ModRecord mod = kit.mod(L"hachas", {{L"items\\a.json", "[]"}},
                                  R"({"name":"Old","extra":1,"author":"Bob","name":"second"})");
    const Edit result = edit(kit, mod, "");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.new_folder, mod.folder);
    const JsonValue document = load(mod.folder + L"\\mod.json");
    // The file already uses the English "name" and "author", so those keys are reused where they
    // stand. Neither key for the summary is there and the version is missing too, so both are
    // added at the end, the summary under its Spanish key.
    EXPECT_EQ(keys_of(document), (std::vector<std::string>{"name", "extra", "author", "name", "version", "resumen"}));
    // Positions 0 and 3 are the two "name" members. They are read by index because a lookup by key
    // couldn't tell them apart.
    EXPECT_EQ(document.members[0].value.text, "Nuevo");
    EXPECT_EQ(document.members[3].value.text, "second");
    EXPECT_EQ(json_string_or(document, "author", ""), "Ana");
    EXPECT_EQ(json_string_or(document, "version", ""), "2.0");
    EXPECT_EQ(json_string_or(document, "resumen", ""), "Hace cosas");
    // Written pretty with CR LF and no byte-order mark.
    const std::string text = file_text(mod.folder + L"\\mod.json");
    // A byte-order mark would take up these first three bytes, so this one comparison checks both
    // the mark and the line ends.
    EXPECT_EQ(text.substr(0, 3), "{\r\n");
    EXPECT_EQ(text.substr(text.size() - 3), "}\r\n");
}

TEST(EditModDetails, SpanishKeysWhenBothOrNeither) {
    KitBesideGame kit;
    // Only the summary is there in both languages. The name and the author are in neither, so they
    // are added under their Spanish keys.
    const ModRecord both = kit.mod(L"both", {{L"a.txt", "x"}}, R"({"summary":"s","resumen":"r"})");
    ASSERT_TRUE(edit(kit, both, "").ok);
    const JsonValue document = load(both.folder + L"\\mod.json");
    EXPECT_EQ(keys_of(document), (std::vector<std::string>{"summary", "resumen", "nombre", "autor", "version"}));
    // With both keys there, the Spanish one takes the new text and the English one keeps its old
    // value.
    EXPECT_EQ(json_string_or(document, "summary", ""), "s");
    EXPECT_EQ(json_string_or(document, "resumen", ""), "Hace cosas");

    const ModRecord none = kit.mod(L"none", {{L"a.txt", "x"}});
    const Edit renamed = edit(kit, none, "otro", "", "");
    ASSERT_TRUE(renamed.ok) << renamed.error;
    const JsonValue fresh = load(renamed.new_folder + L"\\mod.json");
    // "id" is written because this edit renames the folder; the edit without a rename further down
    // ends with four keys and no "id".
    EXPECT_EQ(keys_of(fresh), (std::vector<std::string>{"nombre", "autor", "version", "resumen", "id"}));
    // An empty name is written as an empty string. The "?" default tells that from a missing key,
    // which would give "?".
    EXPECT_EQ(json_string_or(fresh, "nombre", "?"), "");
    EXPECT_EQ(json_string_or(fresh, "id", ""), "otro");

    // A root that is no object is not written back.
    const ModRecord list = kit.mod(L"list", {{L"a.txt", "x"}}, "[1,2]");
    ASSERT_TRUE(edit(kit, list, "").ok);
    EXPECT_EQ(keys_of(load(list.folder + L"\\mod.json")),
              (std::vector<std::string>{"nombre", "autor", "version", "resumen"}));
}

TEST(EditModDetails, RenamesTheFolder) {
    KitBesideGame kit;
    const ModRecord mod = kit.mod(L"MiMod", {{L"items\\a.json", "[]"}});
    // Only the letter case changes: no refusal for an existing folder.
    const Edit result = edit(kit, mod, "mimod");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.new_folder, kit.environment.my_mods_folder + L"\\mimod");
    // The folder takes the new case, as the id in mod.json does.
    EXPECT_TRUE(is_file(result.new_folder + L"\\mods\\items\\a.json"));
    // The listing gives the name with the case stored on disk. A check by path wouldn't do, since
    // Windows finds the folder under either case.
    const std::vector<FolderEntry> listed = list_folder(kit.environment.my_mods_folder);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, L"mimod");
    EXPECT_EQ(json_string_or(load(result.new_folder + L"\\mod.json"), "id", ""), "mimod");

    // The record still says MiMod while the folder is now mimod. The path is good all the same, as
    // case doesn't matter in it, and the "id" written by the first rename must be replaced by the
    // new one.
    const Edit moved = edit(kit, mod, "hachas_de_hielo");
    ASSERT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.new_folder, kit.environment.my_mods_folder + L"\\hachas_de_hielo");
    EXPECT_FALSE(is_folder(mod.folder));
    EXPECT_TRUE(is_file(moved.new_folder + L"\\mods\\items\\a.json"));
    EXPECT_EQ(json_string_or(load(moved.new_folder + L"\\mod.json"), "id", ""), "hachas_de_hielo");
}

// Another program holds the mod's folder (Windows also refuses to rename a
// folder while a file in it is open, and the file a scanner opens next is
// the one just written): a moment's hold is waited for; a longer one fails
// the edit before anything is written, and the folder keeps its name (also
// when only its letter case was to change).
TEST(EditModDetails, AFolderHeldByAnotherProgram) {
    InterfaceLanguage english(true);
    struct Case {
        const char* label;
        std::wstring folder;
        std::string new_name;
    };
    const Case cases[] = {{"another name", L"hachas", "hachas_de_hielo"}, {"letter case only", L"MiMod", "mimod"}};
    const std::string original = R"({"nombre":"Hachas"})";
    for (const Case& c : cases) {
        // A hold of 300 ms must be outlasted by the edit, and one of 5000 ms must outlast the
        // edit's patience. Each run has its own kit, so a rename in one can't affect the next.
        for (const uint32_t hold_ms : {300u, 5000u}) {
            KitBesideGame kit;
            const ModRecord mod = kit.mod(c.folder, {{L"items\\a.json", "[]"}}, original);
            Edit result;
            {
                // The block ends the holder's life before the folder is listed and mod.json is
                // read.
                HeldByAnother holder(mod.folder, HeldByAnother::Sharing::ReadWrite, hold_ms);
                result = edit(kit, mod, c.new_name);
            }
            // The whole listing is compared, so a second folder left behind fails the test as well
            // as a wrong name or case.
            std::vector<std::wstring> names;
            for (const FolderEntry& entry : list_folder(kit.environment.my_mods_folder)) names.push_back(entry.name);
            if (hold_ms == 300) {
                ASSERT_TRUE(result.ok) << c.label << ": " << result.error;
                EXPECT_EQ(result.new_folder, kit.environment.my_mods_folder + L"\\" + utf8_to_wide(c.new_name));
                EXPECT_EQ(names, std::vector<std::wstring>{utf8_to_wide(c.new_name)}) << c.label;
                const JsonValue written = load(result.new_folder + L"\\mod.json");
                EXPECT_EQ(json_string_or(written, "nombre", ""), "Nuevo") << c.label;
                EXPECT_EQ(json_string_or(written, "id", ""), c.new_name) << c.label;
                continue;
            }
            EXPECT_FALSE(result.ok) << c.label;
            EXPECT_EQ(result.error, "couldn't rename the folder (is it open in another program?)") << c.label;
            // After a failed rename the caller still gets a folder that exists.
            EXPECT_EQ(result.new_folder, mod.folder) << c.label;
            EXPECT_EQ(names, std::vector<std::wstring>{c.folder}) << c.label;
            // Unchanged bytes show that the failed rename left no new details or id in the file.
            EXPECT_EQ(file_text(mod.folder + L"\\mod.json"), original) << c.label;
        }
    }
}

// A mod.json that another program holds, or that can't be read, is no broken
// file: the message says why in the interface language and advises no fix.
TEST(EditModDetails, AModJsonThatCantBeReadIsNotCalledBroken) {
    struct Case {
        bool english;
        uint32_t hold_ms;
        std::string error;
    };
    // A hold_ms of 0 means that nobody holds the file; that case uses an oversized file instead.
    const Case cases[] = {
        {true, 5000, "mod.json: in use by another program: close it and try again"},
        {false, 5000, "mod.json: en uso por otro programa: ciérralo y vuelve a intentarlo"},
        {true, 0, "mod.json: too large to read"},
    };
    for (const Case& c : cases) {
        InterfaceLanguage language(c.english);
        KitBesideGame kit;
        // One byte more than kReadCap64M, so the file is refused for its size and not for its
        // content, which is nothing but spaces.
        const std::string original = c.hold_ms ? R"({"nombre":"Hachas"})" : std::string(kReadCap64M + 1, ' ');
        const ModRecord mod = kit.mod(L"hachas", {{L"items\\a.json", "[]"}}, original);
        // Optional for two reasons: one case needs no holder, and the others must end theirs
        // before the test reads the file itself.
        std::optional<HeldByAnother> holder;
        if (c.hold_ms) holder.emplace(mod.folder + L"\\mod.json", HeldByAnother::Sharing::None, c.hold_ms);
        const Edit result = edit(kit, mod, "");
        // The holder shares nothing, so the read below must wait until it is gone.
        holder.reset();
        EXPECT_FALSE(result.ok) << c.error;
        EXPECT_EQ(result.error, c.error);
        std::string kept;
        // The limit passed is the original's own size, because the oversized file is beyond the
        // usual cap.
        EXPECT_TRUE(read_whole_file(mod.folder + L"\\mod.json", kept, original.size())) << c.error;
        // Compared inside EXPECT_TRUE so that a failure doesn't print 64 MB of spaces, as
        // EXPECT_EQ would.
        EXPECT_TRUE(kept == original) << c.error;
    }
}

TEST(EditModDetails, Refusals) {
    InterfaceLanguage english(true);
    KitBesideGame kit;
    const std::string original = R"({"nombre":"Hachas"})";
    const ModRecord mod = kit.mod(L"hachas", {{L"items\\a.json", "[]"}}, original);
    kit.mod(L"taken", {{L"a.txt", "x"}});
    // A plain file takes up a name just as a folder does, and the refusal has the same wording.
    put_file(kit.environment.my_mods_folder + L"\\notes.txt", "x");

    const std::string kNotAFolderName =
        "can't be a folder name: no \\ / : * ? \" < > |, no dot or space at the end and none of the names Windows "
        "reserves (CON, NUL...)";
    struct Case {
        std::string folder_name;
        std::string error;
    };
    // A taken name is found whatever its case, and the message repeats it as typed: TAKEN clashes
    // with the folder taken. Device names are refused in any case and also with an extension, as
    // NUL.txt shows.
    const std::vector<Case> cases = {
        {"taken", "there's already a folder mis_mods\\taken"},
        {"TAKEN", "there's already a folder mis_mods\\TAKEN"},
        {"notes.txt", "there's already a folder mis_mods\\notes.txt"},
        // Names that are no plain folder name would leave mis_mods or make no folder.
        {"..", "'..' " + kNotAFolderName},
        {".", "'.' " + kNotAFolderName},
        {"..\\fuera", "'..\\fuera' " + kNotAFolderName},
        {"sub/dir", "'sub/dir' " + kNotAFolderName},
        {"C:\\fuera", "'C:\\fuera' " + kNotAFolderName},
        {"a:b", "'a:b' " + kNotAFolderName},
        {"con", "'con' " + kNotAFolderName},
        {"NUL.txt", "'NUL.txt' " + kNotAFolderName},
        {"Com1", "'Com1' " + kNotAFolderName},
        {"lpt9", "'lpt9' " + kNotAFolderName},
        {"nombre.", "'nombre.' " + kNotAFolderName},
        {"nombre ", "'nombre ' " + kNotAFolderName},
        {"a*b", "'a*b' " + kNotAFolderName},
    };
    for (const Case& c : cases) {
        const Edit result = edit(kit, mod, c.folder_name);
        EXPECT_FALSE(result.ok) << c.folder_name;
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.new_folder, mod.folder);
        EXPECT_EQ(file_text(mod.folder + L"\\mod.json"), original) << c.folder_name;
    }
    // Seen from mis_mods, ..\fuera would have been a folder beside it in the kit.
    EXPECT_FALSE(is_folder(kit.temp / L"kit\\fuera"));
    EXPECT_FALSE(is_folder(kit.temp / L"kit\\sub"));
    // Names that merely look odd are fine.
    EXPECT_TRUE(is_plain_name(L"console"));
    // A device name has a single digit after COM, so com10 is an ordinary name.
    EXPECT_TRUE(is_plain_name(L"com10"));
    EXPECT_TRUE(is_plain_name(L"mi.mod"));
    EXPECT_TRUE(is_plain_name(L"Hachas de hielo \u00f1"));

    // Installed: no folder rename, even to the same name; the details alone may change.
    kit.installed("hachas", "Hachas", mod.folder, {L"items\\a.json"});
    for (const std::string name : {"otro", "hachas"}) {
        const Edit result = edit(kit, mod, name);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "it's installed: remove it from the game before renaming its folder");
        EXPECT_EQ(file_text(mod.folder + L"\\mod.json"), original);
    }
    const Edit details_only = edit(kit, mod, "");
    EXPECT_TRUE(details_only.ok) << details_only.error;
    EXPECT_EQ(json_string_or(load(mod.folder + L"\\mod.json"), "nombre", ""), "Nuevo");

    const ModRecord broken = kit.mod(L"roto", {{L"a.txt", "x"}}, "{\"nombre\": }");
    const Edit unreadable = edit(kit, broken, "");
    EXPECT_FALSE(unreadable.ok);
    // Column 12 is the closing brace, found where a value should be: the opening brace, the eight
    // characters of "nombre" with its quotes, the colon and the space fill columns 1 to 11.
    EXPECT_EQ(unreadable.error, "mod.json: línea 1, columna 12: valor no reconocido (fix it with Notepad)");
    EXPECT_EQ(file_text(broken.folder + L"\\mod.json"), "{\"nombre\": }");

    // A copy of an installed mod whose folder is changed: first to a path that isn't on disk, then
    // to none at all. Both get the same answer.
    ModRecord gone = mod;
    gone.folder = kit.environment.my_mods_folder + L"\\missing";
    EXPECT_EQ(edit(kit, gone, "").error, "the mod has no folder");
    gone.folder.clear();
    EXPECT_EQ(edit(kit, gone, "").error, "the mod has no folder");

    InterfaceLanguage spanish(false);
    // Two reasons to refuse apply here, as the mod is installed and the name is taken. The
    // installed mod is reported first.
    EXPECT_EQ(edit(kit, mod, "taken").error, "está instalado: quítalo del juego antes de cambiar su carpeta");
    EXPECT_EQ(edit(kit, broken, "").error, "mod.json: línea 1, columna 12: valor no reconocido (arréglalo con el Bloc de notas)");
    // Asking for a rename as well doesn't hide the broken mod.json: its error is still the one
    // given.
    EXPECT_EQ(edit(kit, broken, "x").error.substr(0, 9), "mod.json:");
    // The taken name needs a mod that isn't installed, or the answer would be the one about
    // removing it from the game.
    const ModRecord other = kit.mod(L"otro", {{L"a.txt", "x"}});
    EXPECT_EQ(edit(kit, other, "taken").error, "ya hay una carpeta mis_mods\\taken");
}

// While an install record can't be read, whether the mod is installed, or
// whether the new folder is still an installed mod's, can't be told: the
// folder keeps its name, and the details alone may change.
TEST(EditModDetails, ARecordThatCantBeReadKeepsTheFolder) {
    InterfaceLanguage english(true);
    KitBesideGame kit;
    const ModRecord mod = kit.mod(L"hachas", {{L"items\\a.json", "[]"}}, R"({"nombre":"Hachas"})");
    kit.installed("hachas", "Hachas", mod.folder, {L"items\\a.json"});
    const ModRecord other = kit.mod(L"otro", {{L"items\\o.json", "[]"}});
    // This record names a folder that isn't on disk, so nothing but the record stands in the way
    // of a rename to picos.
    kit.installed("picos", "Picos", kit.environment.my_mods_folder + L"\\picos", {L"items\\p.json"});
    const std::string why = ", and another program has it open: close it and try again.";
    {
        HeldByAnother held(manifest_path(kit.environment, "hachas"), HeldByAnother::Sharing::None);
        const Edit result = edit(kit, mod, "nuevas");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error,
                  "the kit must read the install record mods_instalados\\hachas.txt to tell whether it's installed" + why);
        EXPECT_TRUE(is_folder(mod.folder));
        // The record is still held here. With no rename asked for, it doesn't matter whether the
        // mod is installed.
        const Edit details_only = edit(kit, mod, "");
        EXPECT_TRUE(details_only.ok) << details_only.error;
    }
    {
        HeldByAnother held(manifest_path(kit.environment, "picos"), HeldByAnother::Sharing::None);
        // This mod has no record of its own; the doubt is about the folder it would move to.
        const Edit result = edit(kit, other, "picos");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "the kit must read the install record mods_instalados\\picos.txt to tell whether "
                                "mis_mods\\picos is still the folder of an installed mod" + why);
        EXPECT_TRUE(is_folder(other.folder));
        EXPECT_FALSE(is_folder(kit.environment.my_mods_folder + L"\\picos"));
    }
    // The same mod can be renamed once both records can be read and neither names the new folder.
    const Edit moved = edit(kit, other, "nuevas");
    EXPECT_TRUE(moved.ok) << moved.error;
}

}  // namespace
