#include "app/selfcheck/self_check_notes.h"

#include <gtest/gtest.h>

namespace {

NotedFile noted(const wchar_t* relative, NotedFile::State state, std::string bytes = {}) {
    return NotedFile{relative, state, std::move(bytes)};
}

bool same(const NotedFile& a, const NotedFile& b) {
    return a.relative == b.relative && a.state == b.state && a.bytes == b.bytes;
}

bool same(const SelfCheckNotes& a, const SelfCheckNotes& b) {
    auto same_files = [](const std::vector<NotedFile>& x, const std::vector<NotedFile>& y) {
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (!same(x[i], y[i])) return false;
        return true;
    };
    return a.command == b.command && a.mod_folder == b.mod_folder && a.renamed_folder == b.renamed_folder &&
           same_files(a.details, b.details) && same_files(a.copies, b.copies) && a.made_folders == b.made_folders &&
           a.new_folders == b.new_folders && a.made_item_ids == b.made_item_ids;
}

SelfCheckNotes full_notes() {
    SelfCheckNotes notes;
    notes.command = "ajustes-prueba";
    notes.mod_folder = L"C:\\Juegos\\Kit\\mis_mods\\Mis Espadas ñ";
    notes.renamed_folder = L"C:\\Juegos\\Kit\\mis_mods\\mis_espadas_x";
    notes.details = {noted(L"mod.json", NotedFile::State::Bytes, "{\r\n  \"nombre\": \"Ca\xf1\xf3n\"\r\n}\r\n"),
                     noted(L"mod.json.tmp", NotedFile::State::Absent)};
    notes.copies = {noted(L"world\\time.json", NotedFile::State::Bytes, "\n\nfin\n"),
                    noted(L"world\\vacio.json", NotedFile::State::Bytes, ""),
                    noted(L"ui\\tips.json", NotedFile::State::Unread),
                    noted(L"lang\\en\\world\\danger.json", NotedFile::State::Absent)};
    notes.made_folders = {L"models\\mis_espadas\\mis_espadas_pato"};
    notes.new_folders = {L"races", L"lang\\en\\races"};
    notes.made_item_ids = {"mis_espadas_hacha_de_hielo"};
    return notes;
}

TEST(SelfCheckNotes, ComeBackExactlyAsWritten) {
    const SelfCheckNotes cases[] = {SelfCheckNotes{}, full_notes()};
    for (const SelfCheckNotes& notes : cases) {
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
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(read_notes_text(whole.substr(0, size), read)) << size;
    const std::string wrong[] = {
        whole + "más\n",
        "otra cabecera\n" + whole.substr(whole.find('\n') + 1),
        std::string(whole).replace(whole.find("bytes\t") + 6, 1, "9"),
        std::string(whole).replace(whole.find("sin\t"), 3, "qué"),
        std::string(whole).insert(whole.find("fin\n"), "desconocido\tx\n"),
    };
    for (const std::string& text : wrong) EXPECT_FALSE(read_notes_text(text, read)) << text;
}

}  // namespace
