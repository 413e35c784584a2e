#pragma once
// Reading, saving and deleting one content thing with its English texts, and
// the two writers with which new content is stored.
#include <string>
#include <vector>

#include "content/content_files.h"
#include "foundation/json_value.h"
#include "operations/mod_workspace.h"

// Tests on one element of an array document, against the entry's id.
bool entry_id_matches(const JsonValue& element, const ContentEntry& entry);
bool entry_id_differs(const JsonValue& element, const ContentEntry& entry);
bool entry_result_differs(const JsonValue& element, const ContentEntry& entry);
// The first element for which entry_id_matches holds, or the range's end.
std::vector<JsonValue>::iterator find_entry_by_id(std::vector<JsonValue>& elements, const ContentEntry& entry);

// The thing's object and its English "name" and "description" (an empty
// object when it has none). The outputs mean something only on true.
bool load_content_entry(const ModRecord& mod, const ContentEntry& entry, JsonValue& object, JsonValue& english,
                        std::string& message);
// Writes the object in place of the thing and brings its English file up to
// date (recipes have none). A broken English file fails the save before
// anything is written, so the texts of other things are never lost.
bool save_content_entry(const ModRecord& mod, const ContentEntry& entry, const JsonValue& object,
                        const JsonValue& english, std::string& message);
// A whole file of the content folder, its folders made first.
bool write_mod_json(const ModRecord& mod, const std::wstring& relative, const JsonValue& value, std::string& message);
// One more element at the end of an array file, made when missing. A file
// that doesn't parse, or whose root is neither an array nor an object, is
// left as it is and the append fails.
bool append_to_array_file(const ModRecord& mod, const std::wstring& relative, const JsonValue& object,
                          std::string& message);
// Deletes the thing the entry picks (by its place in its file, as a load
// does) and what belongs to it alone: an item's recipes, a race's skill
// trees and models. What a twin with the same id still uses stays, and so
// does a model that another thing of the mod names; `kept`, when given,
// gets one sentence for each such stay. Every file that will change is
// parsed before the first write. A thing without an id inside a shared
// list is not deleted; a single-object file goes whatever it holds.
// `changed`, when given, tells whether any file was written or deleted: a
// delete that fails may have changed some already, or nothing.
bool delete_content_entry(const ModRecord& mod, const ContentEntry& entry, std::string& message,
                          bool* changed = nullptr, std::vector<std::string>* kept = nullptr);
// Take out of one array file every object with the entry's id / every recipe
// whose "result" is the entry's id; a file left empty is deleted, a file
// with nothing to take out is not touched.
bool remove_entries_by_id(const ModRecord& mod, std::string& message, const std::wstring& relative,
                          const ContentEntry& entry);
bool remove_recipes_by_result(const ModRecord& mod, std::string& message, const std::wstring& relative,
                              const ContentEntry& entry);

// The messages shared by the content operations.
std::string cannot_write_message(const std::wstring& relative);
std::string cannot_delete_message(const std::wstring& relative);
std::string load_failure_message(const std::wstring& relative, const std::string& load_message);
// Whether every key and text of the document is UTF-8. A file read in
// another encoding (Notepad's "ANSI") is not written back for a change of
// its texts: the letters the editor can't show would be lost.
bool texts_are_utf8(const JsonValue& value);
std::string not_utf8_message(const std::wstring& relative);
