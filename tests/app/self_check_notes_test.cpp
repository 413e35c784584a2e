/*
 * Checks the text forms of a self-check run's notes and of its changes by writing filled-in
 * values, reading them back and comparing field by field. The refusal tests start from the same
 * written text, cut it short or alter one part, and expect the reader to return false. Their
 * altered lines are spelled out exactly as the writer gives them, so a change to the written form,
 * or to the sample values, must be made in those literals too.
 */
#include "app/selfcheck/self_check_notes.h"

#include <gtest/gtest.h>

namespace {

// Leaving out the bytes suits the states that have none, Absent and Unread.
NotedFile noted(const wchar_t* relative, NotedFile::State state, std::string bytes = {}) {
    return NotedFile{relative, state, std::move(bytes)};
}

bool same(const NotedFile& a, const NotedFile& b) {
    return a.relative == b.relative && a.state == b.state && a.bytes == b.bytes;
}

// Compares field by field, so a field added to the notes must be added here too, or its loss in
// the text would go unseen.
bool same(const SelfCheckNotes& a, const SelfCheckNotes& b) {
    auto same_files = [](const std::vector<NotedFile>& x, const std::vector<NotedFile>& y) {
        // Checked first, because the loop indexes y by the length of x.
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (!same(x[i], y[i])) return false;
        return true;
    };
    return a.command == b.command && a.mod_folder == b.mod_folder && a.folder_id == b.folder_id &&
           a.holder_id == b.holder_id && a.renamed_name == b.renamed_name &&
           same_files(a.details, b.details) && same_files(a.copies, b.copies) && a.made_folders == b.made_folders &&
           a.new_folders == b.new_folders && a.made_item_ids == b.made_item_ids && a.ended == b.ended;
}

// Notes that say which folder the run was on, and nothing more.
SelfCheckNotes bare_notes() {
    SelfCheckNotes notes;
    // Both identities are needed even in the barest notes: the reader refuses a text that lacks
    // either.
    notes.folder_id = {0x5a000000, 0xa72456};
    notes.holder_id = {0x5a000000, 0xa72454};
    return notes;
}

// Values picked to strain the text form: letters outside ASCII, nested paths, an empty file beside
// absent and unread ones, and bytes that look like lines of the notes.
SelfCheckNotes full_notes() {
    SelfCheckNotes notes;
    notes.command = "ajustes-prueba";
    notes.mod_folder = L"mis_mods\\Mis Espadas ñ";
    // The top bit is set in both halves, so reading either as a signed number would spoil it. It
    // is written as fedcba98:8000000000000001.
    notes.folder_id = {0xfedcba98, 0x8000000000000001};
    // Small numbers show the zero padding: 00000000:0000000000000001, always 8 and 16 digits.
    notes.holder_id = {0, 1};
    notes.renamed_name = L"mis_espadas_x";
    // The bytes f1 f3 are not valid UTF-8 and the line ends are CR LF, so the content must come
    // back untouched by any text conversion.
    notes.details = {noted(L"mod.json", NotedFile::State::Bytes, "{\r\n  \"nombre\": \"Ca\xf1\xf3n\"\r\n}\r\n"),
                     noted(L"mod.json.tmp", NotedFile::State::Absent)};
    // This content has line breaks and a line "fin" of its own, so it has to be taken by its byte
    // count and not line by line. The empty file after it must stay distinct from an absent one.
    notes.copies = {noted(L"world\\time.json", NotedFile::State::Bytes, "\n\nfin\n"),
                    noted(L"world\\vacio.json", NotedFile::State::Bytes, ""),
                    noted(L"ui\\tips.json", NotedFile::State::Unread),
                    noted(L"lang\\en\\world\\danger.json", NotedFile::State::Absent)};
    notes.made_folders = {L"models\\mis_espadas\\mis_espadas_pato"};
    notes.new_folders = {L"races", L"lang\\en\\races"};
    notes.made_item_ids = {"mis_espadas_hacha_de_hielo"};
    notes.ended = true;
    return notes;
}

TEST(SelfCheckNotes, ComeBackExactlyAsWritten) {
    // A mod folder given by a full path, and no new name: both are valid notes.
    SelfCheckNotes outside = full_notes();
    outside.mod_folder = L"D:\\Mods de prueba\\Mis Espadas";
    outside.renamed_name.clear();
    const SelfCheckNotes cases[] = {bare_notes(), full_notes(), outside};
    for (const SelfCheckNotes& notes : cases) {
        // Fresh for each case, so that a field the reader fails to set can't pass with the value
        // of the case before.
        SelfCheckNotes read;
        ASSERT_TRUE(read_notes_text(notes_text(notes), read)) << notes.command;
        EXPECT_TRUE(same(read, notes)) << notes.command;
    }
}

// Notes cut anywhere (a write stopped part-way) or with a byte count that
// doesn't match are never taken for whole ones.
TEST(SelfCheckNotes, RefusesTextsThatAreNotWholeNotes) {
    const std::string whole = notes_text(full_notes());
    SelfCheckNotes read;
    // Starts at the empty text and stops one byte short of the whole, so even a missing last line
    // break is refused.
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(read_notes_text(whole.substr(0, size), read)) << size;
    // One fault each: text after the end, another heading, a wrong byte count, an unknown state,
    // an unknown line and a changed ending value. The count's first digit becomes 9, which differs
    // from all three real ones (27, 6 and 0).
    const std::string wrong[] = {
        whole + "más\n",
        "otra cabecera\n" + whole.substr(whole.find('\n') + 1),
        std::string(whole).replace(whole.find("bytes\t") + 6, 1, "9"),
        std::string(whole).replace(whole.find("sin\t"), 3, "qué"),
        std::string(whole).insert(whole.find("fin\n"), "desconocido\tx\n"),
        std::string(whole).replace(whole.find("terminada\tsi"), 12, "terminada\tno"),
    };
    for (const std::string& text : wrong) EXPECT_FALSE(read_notes_text(text, read)) << text;
}

// Notes edited by hand: a path that could lead out of the folder it is taken
// from, or a byte count that can't be, is never taken.
TEST(SelfCheckNotes, RefusesPathsOutOfTheModAndCountsThatCantBe) {
    const std::string whole = notes_text(full_notes());
    // Works on a copy, so each case has a single altered line. A line that isn't found fails the
    // test instead of leaving the text valid.
    const auto replaced = [&](std::string_view line, std::string_view by) {
        std::string text = whole;
        const size_t at = text.find(line);
        EXPECT_NE(at, std::string::npos) << line;
        return text.replace(at, line.size(), by);
    };
    const std::string made = "carpeta_hecha\tmodels\\mis_espadas\\mis_espadas_pato\n";
    const std::string absent = "copia\tsin\t0\tlang\\en\\world\\danger.json\n";
    const std::string detail = "detalle\tsin\t0\tmod.json.tmp\n";
    // The largest 64-bit number, 18446744073709551615, parses but would wrap when added to a
    // position; the longer one doesn't fit at all. Some refused paths stay inside the mod: a
    // detail under mods, or a new name with a folder before it, since that must be a bare name.
    // CON is a Windows device name, with or without an extension.
    const std::string wrong[] = {
        replaced(made, "carpeta_hecha\t..\n"),
        replaced(made, "carpeta_hecha\t\n"),
        replaced(made, "carpeta_hecha\t..\\..\\otro\n"),
        replaced(made, "carpeta_hecha\tC:\\Windows\n"),
        replaced(made, "carpeta_hecha\t\\\\servidor\\x\n"),
        replaced("carpeta_nueva\traces\n", "carpeta_nueva\tmodels\\..\\..\n"),
        replaced(absent, "copia\tsin\t0\t..\\..\\..\\..\\Vastrelle\\mods\\world\\time.json\n"),
        replaced(absent, "copia\tsin\t0\tworld\\CON.json\n"),
        replaced(absent, "copia\tbytes\t18446744073709551615\tlang\\en\\world\\danger.json\n"),
        replaced(absent, "copia\tbytes\t99999999999999999999999\tlang\\en\\world\\danger.json\n"),
        replaced(absent, "copia\tbytes\t-1\tlang\\en\\world\\danger.json\n"),
        replaced(detail, "detalle\tsin\t0\tmods\\mod.json.tmp\n"),
        replaced("objeto_hecho\tmis_espadas_hacha_de_hielo\n", "objeto_hecho\t\n"),
        // The name the run gives the folder, in the folder that holds it.
        replaced("renombrada\tmis_espadas_x\n", "renombrada\t..\n"),
        replaced("renombrada\tmis_espadas_x\n", "renombrada\tmis_mods\\mis_espadas_x\n"),
        replaced("renombrada\tmis_espadas_x\n", "renombrada\tC:\\Juegos\\Kit\\mis_mods\\mis_espadas_x\n"),
        replaced("renombrada\tmis_espadas_x\n", "renombrada\tCON\n"),
    };
    SelfCheckNotes read;
    for (const std::string& text : wrong) EXPECT_FALSE(read_notes_text(text, read)) << text;
}

// Notes that don't say which folder the run was on (an earlier kit's), or
// say it in a form the kit never writes, are never taken: any folder that
// stands at the noted place later would be taken for the run's.
TEST(SelfCheckNotes, RefusesNotesWithoutTheRunsFolder) {
    const std::string whole = notes_text(full_notes());
    // Both lines are the identities of full_notes as written, line break included, so replacing
    // one with nothing removes the whole line.
    const std::string folder_line = "identidad\tfedcba98:8000000000000001\n";
    const std::string holder_line = "identidad_contenedora\t00000000:0000000000000001\n";
    ASSERT_NE(whole.find(folder_line), std::string::npos);
    ASSERT_NE(whole.find(holder_line), std::string::npos);
    const auto replaced = [&](const std::string& line, std::string_view by) {
        return std::string(whole).replace(whole.find(line), line.size(), by);
    };
    // The form is strict: lowercase digits, a colon, 8 and 16 digits exactly. "+edcba98" has the
    // right length, so a length check alone would let it by. A second half of all zeros or all f's
    // is refused, while a first half of zeros is fine, as the holder's shows.
    const std::string wrong[] = {
        replaced(folder_line, ""),
        replaced(holder_line, ""),
        replaced(folder_line, "identidad\t\n"),
        replaced(folder_line, "identidad\tFEDCBA98:8000000000000001\n"),
        replaced(folder_line, "identidad\tfedcba98-8000000000000001\n"),
        replaced(folder_line, "identidad\tfedcba98:800000000000001\n"),
        replaced(folder_line, "identidad\tfedcba98:80000000000000012\n"),
        replaced(folder_line, "identidad\t+edcba98:8000000000000001\n"),
        replaced(folder_line, "identidad\tfedcba98:0000000000000000\n"),
        replaced(folder_line, "identidad\tfedcba98:ffffffffffffffff\n"),
        replaced(holder_line, "identidad_contenedora\t00000000:0000000000000000\n"),
    };
    SelfCheckNotes read;
    for (const std::string& text : wrong) EXPECT_FALSE(read_notes_text(text, read)) << text;
}

// Two files written and one deleted, which carries no look. The two things share an id and differ
// in kind, so a reader that keyed them by id alone would lose one.
RunChanges full_changes() {
    RunChanges changes;
    changes.files = {{L"mods\\world\\time.json", false, {63, "0123456789abcdef"}},
                     {L"mod.json", false, {0, "cbf29ce484222325"}},
                     {L"mods\\lang\\en\\world\\danger.json", true, {}}};
    changes.things = {{"mis_espadas_hacha_de_hielo", 0, "fedcba9876543210"},
                      {"mis_espadas_hacha_de_hielo", 1, "00000000000000ff"}};
    return changes;
}

bool same(const RunChanges& a, const RunChanges& b) {
    if (a.files.size() != b.files.size() || a.things.size() != b.things.size()) return false;
    // The equal sizes checked above make it safe to index both lists together.
    for (size_t i = 0; i < a.files.size(); ++i)
        if (a.files[i].relative != b.files[i].relative || a.files[i].deleted != b.files[i].deleted ||
            !(a.files[i].look == b.files[i].look))
            return false;
    for (size_t i = 0; i < a.things.size(); ++i)
        if (a.things[i].id != b.things[i].id || a.things[i].kind != b.things[i].kind ||
            a.things[i].hash != b.things[i].hash)
            return false;
    return true;
}

TEST(RunChanges, ComeBackExactlyAsWrittenAndRefuseWhatIsNotWhole) {
    // A run that changed nothing must also come back, as empty lists and not as a refusal.
    for (const RunChanges& changes : {RunChanges{}, full_changes()}) {
        RunChanges read;
        ASSERT_TRUE(read_changes_text(changes_text(changes), read));
        EXPECT_TRUE(same(read, changes));
    }
    const std::string whole = changes_text(full_changes());
    RunChanges read;
    // As with the notes, no shorter piece may pass for the whole, or changes would be lost
    // unnoticed.
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(read_changes_text(whole.substr(0, size), read)) << size;
    const auto replaced = [&](std::string_view part, std::string_view by) {
        std::string text = whole;
        const size_t at = text.find(part);
        EXPECT_NE(at, std::string::npos) << part;
        return text.replace(at, part.size(), by);
    };
    // 18446744073709551616 is one more than 64 bits can hold. Hashes must be 16 lowercase digits,
    // a kind must be a number, and a path may neither climb out nor start with a backslash.
    const std::string wrong[] = {
        replaced("\tmods\\world\\time.json\n", "\t..\\otro\\mods\\world\\time.json\n"),
        replaced("borrado\tmods", "borrado\t\\mods"),
        replaced("\t63\t", "\t18446744073709551616\t"),
        replaced("0123456789abcdef", "0123456789ABCDEF"),
        replaced("0123456789abcdef", "0123456789abcde"),
        replaced("\t0\tfedcba9876543210", "\tx\tfedcba9876543210"),
        whole + "escrito\t1\n",
    };
    for (const std::string& text : wrong) EXPECT_FALSE(read_changes_text(text, read)) << text;
}

}  // namespace
