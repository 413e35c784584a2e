/*
 * Runs the making, importing and sharing of mods against real files below a temporary folder. Each
 * test builds a Kit, passes its environment to the operation, then checks the return value, the
 * path handed back, the files on disk and the exact text of the Report. Calls given the same
 * Report add their lines to it, so the lists of expected lines follow the order of the calls. The
 * texts also depend on the interface language in force, which is Spanish until a test switches it.
 */
#include "operations/new_mod.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "foundation/folder_tree.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "foundation/zip_file.h"
#include "tests/support/interface_language.h"
#include "tests/support/temp_folder.h"

namespace {

// A new kit on disk for each test. Its template holds one example of each treatment: placeholders
// in JSON and in plain text, __ID__ in file and folder names, a file whose content must stay as it
// is, and clutter that must not be copied.
struct Kit {
    // false gives the Spanish messages; use(true) changes to the English ones, so a test has to
    // call it before the operation whose report it reads.
    InterfaceLanguage language{false};
    TempFolder temp;
    KitEnvironment environment;
    Kit() {
        environment = make_kit_environment(temp / L"kit");
        const std::wstring plantilla = environment.template_folder;
        put_file(plantilla + L"\\mod.json",
                 "{\"nombre\": \"{{NOMBRE}}\", \"autor\": \"{{AUTOR}}\", \"juego\": \"{{JUEGO}}\", \"fecha\": \"{{FECHA}}\"}");
        put_file(plantilla + L"\\LEEME.TXT", "{{NOMBRE}} por {{AUTOR}} ({{ID}})");
        put_file(plantilla + L"\\mods\\items\\__ID__.json", "[{\"id\": \"{{ID}}_espada\", \"name\": \"{{NOMBRE}}\"}]");
        // The first __ID__ of the file name is the placeholder and the underscore after it belongs
        // to _cabeza, so an id of hachas would give hachas_cabeza.vox.
        put_file(plantilla + L"\\mods\\models\\__ID__\\__ID___cabeza.vox", "{{ID}} binary");
        put_file(plantilla + L"\\mods\\Thumbs.db", "clutter");
    }
    // Makes a folder outside the kit, with one file and no mod.json, and returns its path. The
    // default file lies below mods, and that inner folder is what makes it count as a mod.
    std::wstring mod(const std::wstring& name, const std::wstring& inside = L"mods\\items\\x.json") {
        const std::wstring folder = temp / (L"elsewhere\\" + name);
        put_file(folder + L"\\" + inside, "[]");
        return folder;
    }
};

TEST(CreateModFromTemplate, FillsThePlaceholders) {
    Kit kit;
    std::string author = "Ana \"A\"\\";
    std::wstring folder;
    Report report;
    // The name carries placeholders of its own to fix the order of filling: its {{FECHA}} becomes
    // the date but its {{ID}} stays as text, so ids are filled in before the name and dates after
    // it. It also starts with a digit, which puts mod_ before the id; "Hachas" in the next test
    // gives plain hachas.
    const std::string name = "3 Espadas\n{{FECHA}} {{ID}}";
    ASSERT_TRUE(create_mod_from_template(kit.environment, name, author, folder, report));
    // The name's own line end and braces become separators of the id.
    EXPECT_EQ(folder, kit.environment.my_mods_folder + L"\\mod_3_espadas_fecha_id");
    const std::string date = local_time_text("%Y-%m-%d");
    // Inside JSON the author's quotes and backslash must come out escaped, and the name's line end
    // is dropped, which joins "3 Espadas" directly to the date.
    EXPECT_EQ(file_text(folder + L"\\mod.json"),
              "{\"nombre\": \"3 Espadas" + date + " {{ID}}\", \"autor\": \"Ana \\\"A\\\"\\\\\", \"juego\": \"Alfa 0.2.3.1\", "
              "\"fecha\": \"" + date + "\"}");
    // Plain text takes the same values unescaped, line end included. The upper-case .TXT must be
    // recognised as text too.
    EXPECT_EQ(file_text(folder + L"\\LEEME.TXT"), "3 Espadas\n" + date + " {{ID}} por Ana \"A\"\\ (mod_3_espadas_fecha_id)");
    EXPECT_EQ(file_text(folder + L"\\mods\\items\\mod_3_espadas_fecha_id.json"),
              "[{\"id\": \"mod_3_espadas_fecha_id_espada\", \"name\": \"3 Espadas" + date + " {{ID}}\"}]");
    // Only the path is filled in here. A .vox is binary, so replacing bytes that happen to look
    // like a placeholder would damage it.
    EXPECT_EQ(file_text(folder + L"\\mods\\models\\mod_3_espadas_fecha_id\\mod_3_espadas_fecha_id_cabeza.vox"), "{{ID}} binary");
    EXPECT_FALSE(is_file(folder + L"\\mods\\Thumbs.db"));
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].kind, ReportKind::Success);
    // The report quotes the name as it was typed, placeholders unfilled, and gives the id as the
    // folder.
    EXPECT_EQ(report[0].text, "Creado tu mod «" + name + "» en mis_mods\\mod_3_espadas_fecha_id.");
}

TEST(CreateModFromTemplate, GameVersionAndAnonymousAuthor) {
    Kit kit;
    kit.environment.game_version = "Alfa 0.8.1";
    kit.language.use(true);
    // An empty author is replaced through the reference by the word for anonymous in the current
    // language, so the caller sees the same author that went into mod.json.
    std::string author;
    std::wstring folder;
    Report report;
    ASSERT_TRUE(create_mod_from_template(kit.environment, "Hachas", author, folder, report));
    EXPECT_EQ(author, "Anonymous");
    EXPECT_NE(file_text(folder + L"\\mod.json").find("\"autor\": \"Anonymous\", \"juego\": \"Alfa 0.8.1\""),
              std::string::npos);
    EXPECT_EQ(report[0].text, "Created your mod 'Hachas' in mis_mods\\hachas.");
}

// Four refusals into one Report, each adding one Failure line. They share the folder variable too,
// so the last check shows that none of them handed back a path.
TEST(CreateModFromTemplate, Refusals) {
    Kit kit;
    std::string author = "x";
    std::wstring folder;
    Report report;
    EXPECT_FALSE(create_mod_from_template(kit.environment, "¡¿?!", author, folder, report));
    // An empty folder is enough to take the id: "Hachas" becomes hachas, and the call must refuse
    // instead of filling a folder that was there before.
    make_folders(kit.environment.my_mods_folder + L"\\hachas", nullptr);
    EXPECT_FALSE(create_mod_from_template(kit.environment, "Hachas", author, folder, report));
    // mis_mods under a file: nothing of the new mod can be made.
    KitEnvironment blocked = kit.environment;
    put_file(kit.temp / L"a_file", "");
    blocked.my_mods_folder = kit.temp / L"a_file\\mis_mods";
    EXPECT_FALSE(create_mod_from_template(blocked, "Nuevo", author, folder, report));
    KitEnvironment no_template = kit.environment;
    no_template.template_folder = kit.temp / L"missing";
    EXPECT_FALSE(create_mod_from_template(no_template, "Otro", author, folder, report));
    const std::vector<std::string> expected = {
        "Escribe un nombre con alguna letra o cifra.",
        "Ya tienes un mod en mis_mods\\hachas. Elige otro nombre.",
        "No se pudo crear mis_mods\\nuevo",
        "Falta la plantilla (kit\\plantilla). Vuelve a descomprimir el kit.",
    };
    ASSERT_EQ(report.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(report[i].kind, ReportKind::Failure);
        EXPECT_EQ(report[i].text, expected[i]);
    }
    EXPECT_TRUE(folder.empty());
}

TEST(AddModFolder, CopiesAModIntoMisMods) {
    Kit kit;
    const std::wstring source = kit.mod(L"Mi Mod");
    put_file(source + L"\\mod.json", "{\"nombre\": \"Mío\"}");
    std::wstring folder;
    Report report;
    // The path given is the inner mods folder with a trailing backslash; the mod is still the
    // folder around it. The copy is named after that folder, "Mi Mod", while the message uses the
    // name in mod.json, «Mío».
    ASSERT_TRUE(add_mod_folder(kit.environment, source + L"\\mods\\", folder, report));
    EXPECT_EQ(folder, kit.environment.my_mods_folder + L"\\Mi Mod");
    EXPECT_EQ(file_text(folder + L"\\mods\\items\\x.json"), "[]");
    EXPECT_EQ(file_text(folder + L"\\mod.json"), "{\"nombre\": \"Mío\"}");
    std::wstring again;
    // A mod already inside mis_mods is a success with nothing copied, and the path returned is the
    // folder itself.
    EXPECT_TRUE(add_mod_folder(kit.environment, folder, again, report));
    EXPECT_EQ(again, folder);
    // The same folder written with .. and a trailing backslash must be recognised as the same
    // place; compared as plain text it would look like a clash of names.
    EXPECT_TRUE(add_mod_folder(kit.environment, kit.environment.my_mods_folder + L"\\..\\mis_mods\\Mi Mod\\", again,
                               report));
    EXPECT_EQ(again, folder);
    // From outside, the same folder name is a clash, and the import fails without replacing the
    // copy.
    EXPECT_FALSE(add_mod_folder(kit.environment, source, again, report));
    // elsewhere only contains mods one level down, and add_mod_folder doesn't search for them as
    // the .zip import does.
    EXPECT_FALSE(add_mod_folder(kit.environment, kit.temp / L"elsewhere", again, report));
    EXPECT_FALSE(add_mod_folder(kit.environment, kit.mod(L".talleron_importando_7"), again, report));
    EXPECT_FALSE(is_folder(kit.environment.my_mods_folder + L"\\.talleron_importando_7"));
    const std::vector<std::string> expected = {
        "Añadido «Mío» a tus mods.",
        "«Mío» ya está en tus mods: no hay nada que importar.",
        "«Mío» ya está en tus mods: no hay nada que importar.",
        "Ya tienes una carpeta «Mi Mod» en mis_mods. Bórrala o cámbiale el nombre antes.",
        "«elsewhere» no es un mod: un mod es una carpeta con otra carpeta «mods» dentro.",
        "«.talleron_importando_7» se llama como las carpetas de trabajo del kit, que el kit borra: cámbiale el "
        "nombre antes de importarlo.",
    };
    ASSERT_EQ(report.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(report[i].text, expected[i]);
}

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this helper, so the
// calling test carries on.
void write_test_zip(const std::wstring& path, const std::vector<std::pair<std::string, std::string>>& members) {
    std::vector<ZipEntry> entries;
    for (const auto& [name, data] : members) entries.push_back({name, data});
    std::string message;
    ASSERT_TRUE(write_zip(path, entries, message)) << message;
}

// Points the temporary folder of this process at a folder of the test's own,
// so that imports run by other tests at the same time can't show in it.
struct OwnTempFolder {
    std::wstring old_tmp;
    explicit OwnTempFolder(const std::wstring& folder) {
        wchar_t buffer[1024] = {};
        const DWORD length = GetEnvironmentVariableW(L"TMP", buffer, 1024);
        // A length of 0 means no value, and 1024 or more is the size that would have been needed,
        // with no usable text in the buffer. Both are kept as an empty string.
        old_tmp = length > 0 && length < 1024 ? std::wstring(buffer, length) : std::wstring();
        make_folders(folder, nullptr);
        SetEnvironmentVariableW(L"TMP", (folder + L"\\").c_str());
    }
    // Passing nullptr deletes the variable, so a TMP that wasn't set is not left behind as an
    // empty one.
    ~OwnTempFolder() { SetEnvironmentVariableW(L"TMP", old_tmp.empty() ? nullptr : old_tmp.c_str()); }
};

TEST(AddModsFromZip, FindsModsAtTheRootOrOneLevelDown) {
    Kit kit;
    // Declared after kit because its folder lies in kit.temp; being destroyed first, it puts TMP
    // back while that folder's owner still exists.
    OwnTempFolder own_temp(kit.temp / L"tmp");
    kit.language.use(true);
    struct Case {
        const char* label;
        std::wstring zip_name;
        std::vector<std::pair<std::string, std::string>> members;
        bool added;
        std::vector<std::wstring> folders;
        std::vector<std::string> lines;
    };
    const std::wstring mis_mods = kit.environment.my_mods_folder;
    // The cases share one kit and run in order: "one already there" relies on the folder One that
    // pack.zip added. That case still returns true, since one refused mod doesn't stop the others.
    // A mod at the root takes its folder name from the .zip, cool.zip giving cool.
    const Case cases[] = {
        {"mod at the root", L"cool.zip", {{"mods/items/a.json", "[1]"}, {"mod.json", "{\"name\":\"Cool\"}"}}, true,
         {mis_mods + L"\\cool"}, {"Added 'Cool' to your mods."}},
        {"two mods in a pack", L"pack.zip",
         {{"pack/", ""}, {"pack/One/mods/items/a.json", "[]"}, {"pack/Two/mods/mobs/b.json", "{}"}}, true,
         {mis_mods + L"\\One", mis_mods + L"\\Two"}, {"Added 'one' to your mods.", "Added 'two' to your mods."}},
        {"too deep", L"deep.zip", {{"a/b/c/mods/x.json", "[]"}}, false, {},
         {"'deep.zip' holds a mod too far in for the kit to find: 'a/b/c'. Unpack the .zip, then add that folder "
          "(the one with the 'mods' folder inside)."}},
        {"nothing like a mod", L"notes.zip", {{"pack/LEEME.txt", "x"}}, false, {},
         {"'notes.zip' has no mod in it: a mod is a folder with a 'mods' folder inside."}},
        {"one already there", L"again.zip", {{"One/mods/x.json", "[]"}, {"Three/mods/y.json", "[]"}}, true,
         {mis_mods + L"\\Three"},
         {"You already have a folder 'One' in mis_mods. Delete or rename it first.", "Added 'three' to your mods."}},
        // One file to the file system: the second would silently replace the first.
        {"letter-case twins beyond ASCII", L"twins.zip",
         {{"mods/items/\xC3\x91u.json", "[1]"}, {"mods/items/\xC3\xB1u.json", "[2]"}}, false, {},
         {"Couldn't open 'twins.zip': it holds two files whose names differ only in letter case "
          "('mods/items/\xC3\x91u.json' and 'mods/items/\xC3\xB1u.json'); on Windows they'd be the same file."}},
    };
    for (const Case& c : cases) {
        const std::wstring zip = kit.temp / (L"downloads\\" + c.zip_name);
        make_folders(parent_folder(zip), nullptr);
        write_test_zip(zip, c.members);
        std::vector<std::wstring> added;
        Report report;
        EXPECT_EQ(add_mods_from_zip(kit.environment, zip, added, report), c.added) << c.label;
        EXPECT_EQ(added, c.folders) << c.label;
        std::vector<std::string> lines;
        for (const ReportLine& line : report) lines.push_back(line.text);
        EXPECT_EQ(lines, c.lines) << c.label;
    }
    EXPECT_EQ(file_text(mis_mods + L"\\cool\\mods\\items\\a.json"), "[1]");
    // The twins are refused before anything reaches mis_mods, so no half-imported mod is left.
    EXPECT_FALSE(is_folder(mis_mods + L"\\twins"));
    // Nothing of the imports stays in the temporary folder.
    EXPECT_EQ(temp_folder(), kit.temp / L"tmp\\");
    for (const FolderEntry& entry : list_folder(kit.temp / L"tmp"))
        EXPECT_FALSE(entry.name.starts_with(L"Talleron_zip_")) << wide_to_utf8(entry.name);
}

TEST(AddModsFromZip, BrokenArchives) {
    Kit kit;
    const std::wstring zip = kit.temp / L"roto.zip";
    // Starts with the signature of a .zip entry but has no directory of entries, so the failure
    // has to come from reading the archive, not from a missing file.
    put_file(zip, "PK\x03\x04 not really an archive");
    std::vector<std::wstring> added;
    Report report;
    EXPECT_FALSE(add_mods_from_zip(kit.environment, zip, added, report));
    ASSERT_EQ(report.size(), 1u);
    // Only the start is compared, leaving the reason after the colon free to change.
    EXPECT_TRUE(report[0].text.starts_with("No se pudo abrir «roto.zip»: ")) << report[0].text;
    EXPECT_FALSE(add_mods_from_zip(kit.environment, kit.temp / L"missing.zip", added, report));
    EXPECT_TRUE(added.empty());
}

TEST(ShareModZip, NamesTheFileAfterTheModAndItsVersion) {
    Kit kit;
    kit.language.use(true);
    const std::wstring folder = kit.environment.my_mods_folder + L"\\Mi Mod";
    put_file(folder + L"\\mods\\items\\x.json", "[1]");
    put_file(folder + L"\\mod.json", "{\"name\":\"Mi Mod\",\"version\":\"1.2\"}");
    ModRecord mod;
    ASSERT_TRUE(read_mod_folder(folder, mod));
    std::wstring zip;
    Report report;
    ASSERT_TRUE(share_mod_zip(kit.environment, mod, zip, report));
    EXPECT_EQ(zip, kit.environment.kit_folder + L"\\para_compartir\\mi_mod_v1.2.zip");
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].text, "Ready to share: mi_mod_v1.2.zip");
    EXPECT_EQ(report[1].kind, ReportKind::Plain);
    std::vector<ZipEntry> entries;
    std::string message;
    ASSERT_TRUE(read_zip(zip, entries, message)) << message;
    ASSERT_EQ(entries.size(), 2u);
    // Everything sits under one top folder, so unpacking gives a mod folder that the .zip import
    // finds one level down.
    EXPECT_EQ(entries[0].name, "Mi Mod/mod.json");
    EXPECT_EQ(entries[1].name, "Mi Mod/mods/items/x.json");
    EXPECT_EQ(entries[1].data, "[1]");

    // Only the record changes, not mod.json, so the file name must come from the record. A slash
    // can't be in a Windows file name and becomes an underscore.
    mod.version = "a/b";
    ASSERT_TRUE(share_mod_zip(kit.environment, mod, zip, report));
    EXPECT_EQ(file_name_of(zip), L"mi_mod_va_b.zip");
    ASSERT_TRUE(share_mod_zip(kit.environment, mod, zip, report));  // replaces the earlier one
}

}  // namespace
