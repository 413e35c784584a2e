// The notes as lines of tab-separated fields; a file's bytes follow its line
// as they are, preceded by their count, so that any bytes (Latin-1, line
// ends of either kind) come back exactly. Names and paths can't hold a tab
// or a line end: Windows refuses both in file names.
#include "app/selfcheck/self_check_notes.h"

#include <charconv>

#include "foundation/platform.h"

namespace {

constexpr std::string_view kHeader = "Talleron: notas de una prueba a medias";
constexpr std::string_view kEnd = "fin";

const char* state_word(NotedFile::State state) {
    switch (state) {
        case NotedFile::State::Absent: return "sin";
        case NotedFile::State::Bytes: return "bytes";
        case NotedFile::State::Unread: return "ilegible";
    }
    return "sin";
}

void add_line(std::string& text, std::string_view key, const std::string& value) {
    text.append(key).append("\t").append(value).append("\n");
}

void add_file(std::string& text, std::string_view key, const NotedFile& file) {
    text.append(key).append("\t").append(state_word(file.state)).append("\t");
    text.append(std::to_string(file.state == NotedFile::State::Bytes ? file.bytes.size() : 0)).append("\t");
    text.append(wide_to_utf8(file.relative)).append("\n");
    if (file.state == NotedFile::State::Bytes) text.append(file.bytes).append("\n");
}

std::vector<std::string_view> split_tabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// Reads the text a line at a time, and a file's bytes by their count.
struct Reader {
    std::string_view text;
    size_t at = 0;

    bool line(std::string_view& out) {
        const size_t end = text.find('\n', at);
        if (end == std::string_view::npos) return false;
        out = text.substr(at, end - at);
        at = end + 1;
        return true;
    }
    bool bytes(size_t count, std::string& out) {
        if (text.size() - at < count + 1 || text[at + count] != '\n') return false;
        out.assign(text.substr(at, count));
        at += count + 1;
        return true;
    }
};

bool read_file(Reader& reader, const std::vector<std::string_view>& fields, NotedFile& file) {
    if (fields.size() != 4) return false;
    size_t size = 0;
    const std::string_view count = fields[2];
    if (std::from_chars(count.data(), count.data() + count.size(), size).ec != std::errc()) return false;
    file.relative = utf8_to_wide(std::string(fields[3]));
    if (fields[1] == "sin") file.state = NotedFile::State::Absent;
    else if (fields[1] == "ilegible") file.state = NotedFile::State::Unread;
    else if (fields[1] == "bytes") file.state = NotedFile::State::Bytes;
    else return false;
    if (file.state != NotedFile::State::Bytes) return size == 0;
    return reader.bytes(size, file.bytes);
}

}  // namespace

std::string notes_text(const SelfCheckNotes& notes) {
    std::string text(kHeader);
    text += "\n";
    add_line(text, "prueba", notes.command);
    add_line(text, "carpeta", wide_to_utf8(notes.mod_folder));
    add_line(text, "renombrada", wide_to_utf8(notes.renamed_folder));
    for (const NotedFile& file : notes.details) add_file(text, "detalle", file);
    for (const NotedFile& file : notes.copies) add_file(text, "copia", file);
    for (const std::wstring& folder : notes.made_folders) add_line(text, "carpeta_hecha", wide_to_utf8(folder));
    for (const std::wstring& folder : notes.new_folders) add_line(text, "carpeta_nueva", wide_to_utf8(folder));
    for (const std::string& id : notes.made_item_ids) add_line(text, "objeto_hecho", id);
    text.append(kEnd).append("\n");
    return text;
}

bool read_notes_text(const std::string& text, SelfCheckNotes& notes) {
    notes = SelfCheckNotes{};
    Reader reader{text};
    std::string_view line;
    if (!reader.line(line) || line != kHeader) return false;
    while (reader.line(line)) {
        if (line == kEnd) return reader.at == text.size();
        const std::vector<std::string_view> fields = split_tabs(line);
        const std::string_view key = fields[0];
        if (key == "detalle" || key == "copia") {
            NotedFile file;
            if (!read_file(reader, fields, file)) return false;
            (key == "detalle" ? notes.details : notes.copies).push_back(std::move(file));
            continue;
        }
        if (fields.size() != 2) return false;
        const std::string value(fields[1]);
        if (key == "prueba") notes.command = value;
        else if (key == "carpeta") notes.mod_folder = utf8_to_wide(value);
        else if (key == "renombrada") notes.renamed_folder = utf8_to_wide(value);
        else if (key == "carpeta_hecha") notes.made_folders.push_back(utf8_to_wide(value));
        else if (key == "carpeta_nueva") notes.new_folders.push_back(utf8_to_wide(value));
        else if (key == "objeto_hecho") notes.made_item_ids.push_back(value);
        else return false;
    }
    return false;
}
