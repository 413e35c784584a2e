// The notes and the changes as lines of tab-separated fields; a file's bytes
// follow its line as they are, preceded by their count, so that any bytes
// (Latin-1, line ends of either kind) come back exactly. Names and paths
// can't hold a tab or a line end: Windows refuses both in file names.
#include "app/selfcheck/self_check_notes.h"

#include <charconv>
#include <cstdio>

#include "foundation/name_rules.h"
#include "foundation/platform.h"

namespace {

// These words are the file format, not text for the user: they stay the same in either language,
// and changing one makes notes already on disk unreadable. The two headers differ so that a
// changes file is never taken for notes, or the reverse.
constexpr std::string_view kNotesHeader = "Talleron: notas de una prueba a medias";
constexpr std::string_view kChangesHeader = "Talleron: cambios de una prueba a medias";
// Closes both kinds of file. A file cut off while being written lacks it, and the readers refuse
// that file whole.
constexpr std::string_view kEnd = "fin";

// The words have to match those read_file compares with; a new state needs its word in both
// places.
const char* state_word(NotedFile::State state) {
    switch (state) {
        case NotedFile::State::Absent: return "sin";
        case NotedFile::State::Bytes: return "bytes";
        case NotedFile::State::Unread: return "ilegible";
    }
    return "sin";
}

// Nothing is escaped, so a field with a tab or a line end in it would come back as more fields or
// lines than were written.
void add_line(std::string& text, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view field : fields) {
        if (!first) text += '\t';
        text.append(field);
        first = false;
    }
    text += '\n';
}

// For "a.txt" holding the three bytes "ab\n" and the key "detalle", this writes the fields
// detalle, bytes, 3, a.txt, then those three bytes and one more line end. The count leaves out
// that last line end, which Reader::bytes checks for and skips.
void add_file(std::string& text, std::string_view key, const NotedFile& file) {
    const bool bytes = file.state == NotedFile::State::Bytes;
    // The fields are views, some of them onto strings made in this very call; they last until
    // add_line returns, and add_line keeps none of them.
    add_line(text, {key, state_word(file.state), std::to_string(bytes ? file.bytes.size() : 0),
                    wide_to_utf8(file.relative)});
    if (bytes) text.append(file.bytes).append("\n");
}

// Gives at least one field, so callers may read fields[0] even for an empty line. Empty fields are
// kept: "renombrada" with a tab and nothing after it gives two, the second empty.
std::vector<std::string_view> split_tabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

bool read_count(std::string_view text, uint64_t& count) {
    // Writing the number back and comparing refuses what from_chars lets through: "12x" reads as
    // 12 and "007" as 7, and neither gives its text again. A number too big for 64 bits fails in
    // from_chars itself.
    return !text.empty() && std::from_chars(text.data(), text.data() + text.size(), count).ec == std::errc() &&
           std::to_string(count) == text;
}

// 16 lower-case hex digits, as bytes_hash gives them.
bool is_hash_text(std::string_view text) {
    return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A path of the notes, taken only when it stays inside the folder it is
// taken from.
bool read_relative(std::string_view text, std::wstring& relative) {
    relative = utf8_to_wide(std::string(text));
    return is_safe_relative_path(relative);
}

// Reads the text a line at a time, and a file's bytes by their count.
struct Reader {
    // A view of the caller's string, which has to outlive the reader. The position never passes
    // the end of the text, and bytes() relies on that when it subtracts.
    std::string_view text;
    size_t at = 0;

    bool line(std::string_view& out) {
        // A last piece without a line end doesn't count as a line, so a file cut in mid-line is
        // refused.
        const size_t end = text.find('\n', at);
        if (end == std::string_view::npos) return false;
        out = text.substr(at, end - at);
        at = end + 1;
        return true;
    }
    // The count comes from the file: it is never added to before it is
    // known to fit.
    bool bytes(uint64_t count, std::string& out) {
        // Room is needed for the bytes and the line end after them. With 4 characters left, a
        // count of 3 fits if the fourth is a line end, and a count of 4 is refused. Only after
        // this check can count + 1 be added without overflowing.
        if (count >= text.size() - at || text[at + count] != '\n') return false;
        out.assign(text.substr(at, count));
        at += count + 1;
        return true;
    }
    bool header(std::string_view expected) {
        std::string_view first;
        return line(first) && first == expected;
    }
    // The end line, and nothing after it.
    bool ends(std::string_view line) const { return line == kEnd && at == text.size(); }
};

// Has to be called right after the file's line was read, with the reader at the first of its
// bytes. It moves the reader past them, so the next line read is a true line and not part of a
// file's contents.
bool read_file(Reader& reader, const std::vector<std::string_view>& fields, NotedFile& file) {
    uint64_t size = 0;
    if (fields.size() != 4 || !read_count(fields[2], size) || !read_relative(fields[3], file.relative)) return false;
    if (fields[1] == "sin") file.state = NotedFile::State::Absent;
    else if (fields[1] == "ilegible") file.state = NotedFile::State::Unread;
    else if (fields[1] == "bytes") file.state = NotedFile::State::Bytes;
    else return false;
    // add_file writes 0 for a file without bytes, so any other count here means the line wasn't
    // written by it.
    if (file.state != NotedFile::State::Bytes) return size == 0;
    return reader.bytes(size, file.bytes);
}

// A folder's identity as "volume:number", in lower-case hex digits.
std::string folder_id_text(const FolderId& id) {
    // Needs 26 characters: 8 digits, the colon, 16 digits and the closing zero.
    char text[32];
    snprintf(text, sizeof text, "%08x:%016llx", id.volume, static_cast<unsigned long long>(id.number));
    return text;
}

bool read_hex(std::string_view text, size_t digits, uint64_t& value) {
    // The digits are checked first because from_chars would stop at a wrong character and still
    // report success. Upper-case digits are refused too, as folder_id_text doesn't write them.
    return text.size() == digits && text.find_first_not_of("0123456789abcdef") == std::string_view::npos &&
           std::from_chars(text.data(), text.data() + text.size(), value, 16).ec == std::errc();
}

// Only what folder_id_text writes, and a number that tells folders apart.
bool read_folder_id_text(std::string_view text, FolderId& id) {
    uint64_t volume = 0, number = 0;
    // 25 is 8 + 1 + 16. The length is tested first, so that text[8] and the substr calls stay
    // inside the text. Eight hex digits fit in 32 bits, so the cast of volume below loses nothing.
    if (text.size() != 25 || text[8] != ':' || !read_hex(text.substr(0, 8), 8, volume) ||
        !read_hex(text.substr(9), 16, number) || number == 0 || number == ~uint64_t(0))
        return false;
    id = {static_cast<uint32_t>(volume), number};
    return true;
}

bool read_folder_line(std::string_view value, std::vector<std::wstring>& folders) {
    std::wstring folder;
    if (!read_relative(value, folder)) return false;
    folders.push_back(std::move(folder));
    return true;
}

}  // namespace

// Writes what read_notes_text takes back; a key added here has to be added there, or the reader
// refuses the whole file. The reader relies on the header being first and the end line last, not
// on the order in between.
std::string notes_text(const SelfCheckNotes& notes) {
    std::string text(kNotesHeader);
    text += "\n";
    add_line(text, {"prueba", notes.command});
    add_line(text, {"carpeta", wide_to_utf8(notes.mod_folder)});
    add_line(text, {"identidad", folder_id_text(notes.folder_id)});
    add_line(text, {"identidad_contenedora", folder_id_text(notes.holder_id)});
    // Written even when the name is empty, which is why the reader accepts an empty value for this
    // key.
    add_line(text, {"renombrada", wide_to_utf8(notes.renamed_name)});
    for (const NotedFile& file : notes.details) add_file(text, "detalle", file);
    for (const NotedFile& file : notes.copies) add_file(text, "copia", file);
    for (const std::wstring& folder : notes.made_folders) add_line(text, {"carpeta_hecha", wide_to_utf8(folder)});
    for (const std::wstring& piece : notes.made_together) add_line(text, {"junto", wide_to_utf8(piece)});
    for (const std::wstring& folder : notes.new_folders) add_line(text, {"carpeta_nueva", wide_to_utf8(folder)});
    for (const std::string& id : notes.made_item_ids) add_line(text, {"objeto_hecho", id});
    // Written only for a run that ended; without this line the notes read as those of a run that
    // was stopped.
    if (notes.ended) add_line(text, {"terminada", "si"});
    text.append(kEnd).append("\n");
    return text;
}

// True only for a whole file: the header, lines that are all understood, both identities, and the
// end line with nothing after it. On false, notes may hold what was read before the refused line.
bool read_notes_text(const std::string& text, SelfCheckNotes& notes) {
    notes = SelfCheckNotes{};
    Reader reader{text};
    if (!reader.header(kNotesHeader)) return false;
    std::string_view line;
    bool identified = false, held_in = false;
    while (reader.line(line)) {
        // Both identities have to be there, since default ones would say nothing about which
        // folder the notes belong to.
        if (line == kEnd) return identified && held_in && reader.ends(line);
        const std::vector<std::string_view> fields = split_tabs(line);
        const std::string_view key = fields[0];
        // Handled before the two-field check, because these lines have four fields and may have a
        // file's bytes after them.
        if (key == "detalle" || key == "copia") {
            NotedFile file;
            if (!read_file(reader, fields, file)) return false;
            // A detail lies in the mod's folder itself.
            if (key == "detalle" && !is_plain_name(file.relative)) return false;
            (key == "detalle" ? notes.details : notes.copies).push_back(std::move(file));
            continue;
        }
        if (fields.size() != 2) return false;
        const std::string value(fields[1]);
        bool taken = true;
        if (key == "prueba") notes.command = value;
        else if (key == "carpeta") notes.mod_folder = utf8_to_wide(value);
        else if (key == "identidad") taken = identified = read_folder_id_text(value, notes.folder_id);
        else if (key == "identidad_contenedora") taken = held_in = read_folder_id_text(value, notes.holder_id);
        else if (key == "renombrada") {
            notes.renamed_name = utf8_to_wide(value);
            taken = value.empty() || is_plain_name(notes.renamed_name);
        }
        else if (key == "carpeta_hecha") taken = read_folder_line(value, notes.made_folders);
        else if (key == "junto") taken = read_folder_line(value, notes.made_together);
        else if (key == "carpeta_nueva") taken = read_folder_line(value, notes.new_folders);
        else if (key == "objeto_hecho") {
            taken = !value.empty();
            notes.made_item_ids.push_back(value);
        } else if (key == "terminada") {
            taken = value == "si";
            // Set before the value is checked, which does no harm to the result: any value but
            // "si" makes the whole read fail just below.
            notes.ended = true;
        } else taken = false;
        if (!taken) return false;
    }
    // The lines ran out before the end line, so the notes are incomplete however good each line
    // was.
    return false;
}

// A file that was written gives four fields, with its size and hash; a deleted one gives just its
// key and path, having no contents to describe.
std::string changes_text(const RunChanges& changes) {
    std::string text(kChangesHeader);
    text += "\n";
    for (const RunChanges::File& file : changes.files) {
        const std::string path = wide_to_utf8(file.relative);
        if (file.deleted) add_line(text, {"borrado", path});
        else add_line(text, {"escrito", std::to_string(file.look.size), file.look.hash, path});
    }
    for (const RunChanges::Thing& thing : changes.things)
        add_line(text, {"hecho", thing.id, std::to_string(thing.kind), thing.hash});
    text.append(kEnd).append("\n");
    return text;
}

// As strict as read_notes_text, but a header followed at once by the end line is valid here: a run
// that changed nothing.
bool read_changes_text(const std::string& text, RunChanges& changes) {
    changes = RunChanges{};
    Reader reader{text};
    if (!reader.header(kChangesHeader)) return false;
    std::string_view line;
    while (reader.line(line)) {
        if (line == kEnd) return reader.ends(line);
        const std::vector<std::string_view> fields = split_tabs(line);
        const std::string_view key = fields[0];
        // The number of fields is tested along with the key, so a known key with too many or too
        // few fields falls to the last branch and is refused.
        if (key == "escrito" && fields.size() == 4) {
            RunChanges::File file;
            file.look.hash = std::string(fields[2]);
            if (!read_count(fields[1], file.look.size) || !is_hash_text(fields[2]) ||
                !read_relative(fields[3], file.relative))
                return false;
            changes.files.push_back(std::move(file));
        } else if (key == "borrado" && fields.size() == 2) {
            RunChanges::File file;
            file.deleted = true;
            if (!read_relative(fields[1], file.relative)) return false;
            changes.files.push_back(std::move(file));
        } else if (key == "hecho" && fields.size() == 4) {
            // Read as 64 bits and held to 99 at most before it is narrowed, so the cast to int32_t
            // can't change the number.
            uint64_t kind = 0;
            if (fields[1].empty() || !read_count(fields[2], kind) || kind > 99 || !is_hash_text(fields[3]))
                return false;
            changes.things.push_back({std::string(fields[1]), static_cast<int32_t>(kind), std::string(fields[3])});
        } else {
            return false;
        }
    }
    return false;
}
