/*
 * Checks how folders on disk become mod records: a name is turned into an id, a folder into a
 * ModRecord with details from its mod.json, and a folder of mods into a list where no two ids
 * clash. Ids are handed out in folder order and the list is sorted by name afterwards, so the
 * expected ids can look out of order. An InstalledIds passed to list_mods has the first say over
 * who gets which id.
 */
#include "operations/mod_workspace.h"

#include <gtest/gtest.h>

#include "foundation/folder_identity.h"

#include "foundation/folder_tree.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "tests/support/temp_folder.h"

namespace {

// The mods folder inside is what lets the folder be read as a mod. mod.json is written only when
// with_json is true, so a mod without the file isn't confused with one whose file is empty.
void make_mod(const std::wstring& folder, const std::string& mod_json = "", bool with_json = false) {
    put_file(folder + L"\\mods\\items\\a.json", "[]");
    if (with_json) put_file(folder + L"\\mod.json", mod_json);
}

TEST(NameToSlug, FoldsAccentsAndCuts) {
    // Accented letters fold to their plain ones, and each run of other characters becomes one
    // underscore, with none kept at either end. A leading digit gets mod_ in front. The cut is at
    // 24 characters: "la_gran_aventura_del_dra" has exactly 24, while for "abcdefghijklmnopqrstuvw
    // xyz" the 24th is an underscore, which is dropped and leaves 23.
    const std::pair<std::string, std::string> cases[] = {
        {"Mi Mod Genial", "mi_mod_genial"},
        {"¡Árboles Ñoños 2!", "arboles_nonos_2"},
        {"3 Espadas", "mod_3_espadas"},
        {"La Gran Aventura del Dragón Dorado", "la_gran_aventura_del_dra"},
        {"  ¿¡...!?  ", ""},
        {"!!!", ""},
        {"123", "mod_123"},
        {"Straße", "stra_e"},
        {"abcdefghijklmnopqrstuvw xyz", "abcdefghijklmnopqrstuvw"},
        {"ÇÃO--ÜÊ", "cao_ue"},
        {"Дракон mod", "mod"},
        // Ids become folder and file names: never a device's.
        {"nul", "nul_mod"},
        {"Con!", "con_mod"},
        {"COM1", "com1_mod"},
        {"lpt9", "lpt9_mod"},
        {"aux ", "aux_mod"},
        {"console", "console"},
    };
    for (const auto& [name, slug] : cases) EXPECT_EQ(name_to_slug(name), slug) << name;
}

TEST(SafeModId, OnlySlugShapedIds) {
    // "9" passes although name_to_slug would put mod_ before a leading digit. "x_2_2" must pass,
    // because list_mods makes such ids when names clash.
    for (const char* id : {"mi_mod", "x_2_2", "mod_123", "a", "9"}) EXPECT_TRUE(is_safe_mod_id(id)) << id;
    for (const char* id :
         {"", "..", "a\\b", "a/b", "Mod_a", "_a", "a_", "a__b", "a b", "c:x", "ñ", "nul", "con", "com1", "lpt1"})
        EXPECT_FALSE(is_safe_mod_id(id)) << id;
}

TEST(ReadModFolder, DetailsFromModJson) {
    struct Case {
        const char* label;
        std::string json;
        bool has_json;
        std::string name, author, version, summary, game;
    };
    // A Spanish key that isn't a string gives way to the English one, but an empty Spanish name
    // doesn't: the name then falls back to the id, mi_mod, and not to "Name". A file that can't be
    // parsed or whose root is an array counts as having no details, and the folder is still a mod.
    const Case cases[] = {
        {"no mod.json", "", false, "mi_mod", "", "", "", ""},
        {"spanish keys first", R"({"nombre":"Nombre","name":"Name","autor":"Ana","version":"1.2","resumen":"R","juego":"Alfa 0.8"})",
         true, "Nombre", "Ana", "1.2", "R", "Alfa 0.8"},
        {"english keys", "\xEF\xBB\xBF{\"name\":\"Name\",\"author\":\"Bob\",\"summary\":\"S\",\"game\":\"0.5\"}", true, "Name",
         "Bob", "", "S", "0.5"},
        {"spanish key not a string", R"({"nombre":3,"name":"Name"})", true, "Name", "", "", "", ""},
        {"empty spanish name", R"({"nombre":"","name":"Name"})", true, "mi_mod", "", "", "", ""},
        {"broken file", R"({"nombre":"x",)", true, "mi_mod", "", "", "", ""},
        {"array root", R"(["nombre"])", true, "mi_mod", "", "", "", ""},
        {"id member ignored", R"({"id":"otro"})", true, "mi_mod", "", "", "", ""},
        {"first of repeated keys", R"({"nombre":"Uno","nombre":"Dos"})", true, "Uno", "", "", "", ""},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        // The folder has the same name in every case, so the id must be mi_mod whatever mod.json
        // says.
        const std::wstring folder = temp / L"Mi Mod";
        make_mod(folder, c.json, c.has_json);
        ModRecord record;
        ASSERT_TRUE(read_mod_folder(folder, record)) << c.label;
        EXPECT_EQ(record.id, "mi_mod") << c.label;
        EXPECT_EQ(record.name, c.name) << c.label;
        EXPECT_EQ(record.author, c.author) << c.label;
        EXPECT_EQ(record.version, c.version) << c.label;
        EXPECT_EQ(record.summary, c.summary) << c.label;
        EXPECT_EQ(record.game, c.game) << c.label;
        EXPECT_EQ(record.files, std::vector<std::wstring>{L"items\\a.json"}) << c.label;
        EXPECT_EQ(record.folder, folder);
    }
}

TEST(ReadModFolder, RefusesNonModsAndTheGameItself) {
    TempFolder temp;
    ModRecord record;
    // A marker that shows whether a refused read touched the caller's record.
    record.id = "untouched";
    EXPECT_FALSE(read_mod_folder(temp / L"missing", record));
    put_file(temp / L"nomods\\x.json", "{}");
    EXPECT_FALSE(read_mod_folder(temp / L"nomods", record));
    // The game folder has a mods folder too, and so may a folder inside it.
    put_file(temp / L"Juego\\Vastrelle.exe", "Alfa 0.8");
    put_file(temp / L"Juego\\mods\\items\\x.json", "[]");
    put_file(temp / L"Juego\\mods\\raro\\mods\\y.json", "[]");
    EXPECT_FALSE(read_mod_folder(temp / L"Juego", record));
    EXPECT_FALSE(read_mod_folder(temp / L"Juego\\mods\\raro", record));
    EXPECT_EQ(record.id, "untouched");
    // A kit inside the game folder keeps a normal layout.
    make_mod(temp / L"Juego\\Kit\\mis_mods\\bueno");
    EXPECT_TRUE(read_mod_folder(temp / L"Juego\\Kit\\mis_mods\\bueno", record));
    EXPECT_EQ(record.id, "bueno");
    for (const wchar_t* name : {L"!!!", L"123"}) make_mod(temp / (std::wstring(L"ids\\") + name));
    EXPECT_TRUE(read_mod_folder(temp / L"ids\\!!!", record));
    // "!!!" has nothing a slug can keep, and an empty id isn't a safe one, so the plain "mod"
    // stands in.
    EXPECT_EQ(record.id, "mod");
    EXPECT_TRUE(read_mod_folder(temp / L"ids\\123", record));
    EXPECT_EQ(record.id, "mod_123");
}

// A list that shows names and states reads each mod's details and leaves
// its files for later; they are walked once, when asked for.
TEST(ReadModFolder, FilesLeftForLaterAreWalkedWhenAsked) {
    TempFolder temp;
    const std::wstring folder = temp / L"Mi Mod";
    make_mod(folder, R"({"nombre":"Nombre","autor":"Ana"})", true);
    put_file(folder + L"\\mods\\mobs\\b.json", "{}");
    ModRecord listed, later;
    ASSERT_TRUE(read_mod_folder(folder, listed));
    ASSERT_TRUE(read_mod_folder(folder, later, ModFiles::Later));
    EXPECT_TRUE(listed.files_listed);
    EXPECT_FALSE(later.files_listed);
    EXPECT_TRUE(later.files.empty());
    EXPECT_EQ(later.id, listed.id);
    EXPECT_EQ(later.name, "Nombre");
    EXPECT_EQ(later.author, "Ana");
    list_record_files(later);
    EXPECT_TRUE(later.files_listed);
    EXPECT_EQ(later.files, (std::vector<std::wstring>{L"items\\a.json", L"mobs\\b.json"}));
    EXPECT_EQ(later.files, listed.files);
    // Once listed, the record is not walked again.
    put_file(folder + L"\\mods\\mobs\\c.json", "{}");
    list_record_files(later);
    // c.json is on disk by now, but files_listed is already true, so the second call leaves the
    // list at two.
    EXPECT_EQ(later.files.size(), 2u);

    const std::vector<ModRecord> mods = list_mods(temp.path(), ModFiles::Later);
    ASSERT_EQ(mods.size(), 1u);
    EXPECT_EQ(mods[0].name, "Nombre");
    EXPECT_FALSE(mods[0].files_listed);
    EXPECT_TRUE(mods[0].files.empty());
    // A new listing starts from the disk, so it does find the third file.
    EXPECT_EQ(list_mods(temp.path())[0].files.size(), 3u);
}

// The order of the list is kept, because the tests check the sorting as well as the ids.
std::vector<std::string> ids_of(const std::vector<ModRecord>& mods) {
    std::vector<std::string> ids;
    for (const ModRecord& mod : mods) ids.push_back(mod.id);
    return ids;
}

TEST(ListMods, UniqueIdsInFolderOrderThenSortedByName) {
    TempFolder temp;
    make_mod(temp / L"mi-mod", R"({"nombre":"A primero"})", true);
    make_mod(temp / L"Mi Mod", R"({"nombre":"B segundo"})", true);
    put_file(temp / L"suelto.txt", "");
    put_file(temp / L"sin mods\\x.json", "");
    const auto mods = list_mods(temp.path() + L"\\");
    // "Mi Mod" comes first in folder order, as a space sorts before a hyphen, and takes mi_mod;
    // "mi-mod" gets mi_mod_2. Sorting by name then puts "A primero", the one with _2, at the
    // front. The loose file and the folder without mods don't appear.
    EXPECT_EQ(ids_of(mods), (std::vector<std::string>{"mi_mod_2", "mi_mod"}));

    TempFolder chain;
    make_mod(chain / L"x", R"({"nombre":"3"})", true);
    make_mod(chain / L"x!", R"({"nombre":"2"})", true);
    make_mod(chain / L"x#2", R"({"nombre":"1"})", true);
    // x takes "x". x! gives the same slug and moves on to "x_2". x#2 would be "x_2" by its own
    // name, finds it taken and becomes "x_2_2". The names 3, 2 and 1 turn that order around.
    EXPECT_EQ(ids_of(list_mods(chain.path())), (std::vector<std::string>{"x_2_2", "x_2", "x"}));
}

// A folder an install record names keeps the record's id, listed with the
// others or alone, whatever folder comes first; a record's id that the
// folder's name can't give is no claim; an id a record of another folder
// holds goes to no folder of the list.
TEST(ListMods, AnInstalledFolderKeepsItsRecordsId) {
    TempFolder temp;
    make_mod(temp / L"Hachas de hielo", R"({"nombre":"Otro"})", true);
    make_mod(temp / L"hachas_de_hielo", R"({"nombre":"Hachas de hielo"})", true);
    // Stands for one install record: the folder's identity key leads to the id, and the id is also
    // held so that no other folder can get it.
    const auto installed_as = [&](const std::wstring& folder, const std::string& id) {
        InstalledIds installed;
        installed.by_folder[folder_identity_key(folder)] = id;
        installed.held.insert(id);
        return installed;
    };
    // Without the record the folder listed first takes the id.
    EXPECT_EQ(ids_of(list_mods(temp.path())), (std::vector<std::string>{"hachas_de_hielo_2", "hachas_de_hielo"}));
    const InstalledIds installed = installed_as(temp / L"hachas_de_hielo", "hachas_de_hielo");
    EXPECT_EQ(ids_of(list_mods(temp.path(), ModFiles::Listed, installed)),
              (std::vector<std::string>{"hachas_de_hielo", "hachas_de_hielo_2"}));
    // The id must go with the folder and not with a place in the list: for each mod both sides are
    // true or both are false.
    for (const ModRecord& mod : list_mods(temp.path(), ModFiles::Listed, installed))
        EXPECT_EQ(mod.id == "hachas_de_hielo", file_name_of(mod.folder) == L"hachas_de_hielo") << mod.id;

    const InstalledIds second = installed_as(temp / L"Hachas de hielo", "hachas_de_hielo_2");
    // Listed alone the folder has no rival and its name would give hachas_de_hielo, yet the
    // record's _2 still holds.
    EXPECT_EQ(list_mods(temp / L"Hachas de hielo", ModFiles::Listed, second)[0].id, "hachas_de_hielo_2");
    const InstalledIds foreign = installed_as(temp / L"hachas_de_hielo", "otro");
    // No suffix could turn the name hachas_de_hielo into "otro", so the record gives that folder
    // nothing. The other folder is called "Otro" in its mod.json, but ids don't come from there.
    for (const ModRecord& mod : list_mods(temp.path(), ModFiles::Listed, foreign)) EXPECT_NE(mod.id, "otro");

    // Installed from a folder that isn't listed (elsewhere, or gone): both
    // listed folders take the next ids.
    const InstalledIds elsewhere = installed_as(temp / L"gone\\Hachas de hielo", "hachas_de_hielo");
    // The plain id is held by the record, so "Hachas de hielo", first in folder order, gets _2 and
    // hachas_de_hielo gets _3. Sorted by name, the second one leads.
    EXPECT_EQ(ids_of(list_mods(temp.path(), ModFiles::Listed, elsewhere)),
              (std::vector<std::string>{"hachas_de_hielo_3", "hachas_de_hielo_2"}));
}

TEST(ListMods, AModFolderOrItsModsFolderSelectsThatMod) {
    TempFolder temp;
    make_mod(temp / L"foo");
    make_mod(temp / L"bar");
    // A trailing backslash or another case of "mods" makes no difference. Only foo may come back,
    // though bar lies beside it.
    for (const std::wstring& path : {temp / L"foo", temp / L"foo\\", temp / L"foo\\mods", temp / L"foo\\MODS\\"}) {
        const auto mods = list_mods(path);
        ASSERT_EQ(mods.size(), 1u) << wide_to_utf8(path);
        EXPECT_EQ(mods[0].id, "foo");
    }
    EXPECT_EQ(list_mods(temp.path()).size(), 2u);
    EXPECT_TRUE(list_mods(temp / L"missing").empty());
}

}  // namespace
