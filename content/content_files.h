#pragma once
// A mod's content things: where each kind lives under <mod folder>\mods, the
// English-text twins under lang\en, and the typed listing of every thing.
#include <string>
#include <vector>

#include "content/content_kind.h"
#include "foundation/json_value.h"
#include "operations/mod_workspace.h"

struct ContentEntry {
    ContentKind kind = ContentKind::Item;
    std::wstring path;  // relative to the content folder, letters as in the mod's file list
    std::string id;     // empty when the object has no text "id" or the file is broken
    std::string name;
};

// <mod folder>\mods\<relative>
std::wstring mod_content_path(const ModRecord& mod, const std::wstring& relative);
// lang\en\<relative>
std::wstring english_copy_path(const std::wstring& relative);
// A .json file directly inside the kind folder (lower case, '\' separators),
// whatever the letters' case or separators of the path.
bool is_in_kind_folder(const std::wstring& relative, const std::wstring& kind_folder);
// The root when it is an object, the object elements of an array root, else nothing.
std::vector<const JsonValue*> json_objects_of(const JsonValue& document);
std::vector<JsonValue*> json_objects_of(JsonValue& document);
// The first of json_objects_of whose "id" text equals the id; null when none.
const JsonValue* find_object_by_id(const JsonValue& document, const std::string& id);
JsonValue* find_object_by_id(JsonValue& document, const std::string& id);
// True, with the message set, when the mod has no content folder to write into.
bool mod_lacks_folder(const ModRecord& mod, std::string& message);
// The array file that new items or recipes go to: the mod's own
// <kind>\<mod id>.json when it exists, else the first file of the kind folder,
// else the mod's own one to be made.
std::wstring collection_file_for(const ModRecord& mod, const std::wstring& kind_folder);
// Every content thing of the mod, broken files included, by kind and then name.
std::vector<ContentEntry> list_mod_content(const ModRecord& mod);

// The kind whose folder holds the file, or false when it is no content file.
bool content_kind_of_path(const std::wstring& relative, ContentKind& kind);
// The member that names a thing of the kind: "result" for a recipe, else "name".
const char* display_name_member(ContentKind kind);
// "<path> (mal escrito)" / "<path> (broken)".
std::string broken_entry_name(const std::wstring& relative);
// "<path> (demasiado grande)" / "<path> (too large)": larger than a JSON
// file may be read (64 MiB), not broken.
std::string too_large_entry_name(const std::wstring& relative);
bool content_file_too_large(const ModRecord& mod, const std::wstring& relative);
// "el mod no tiene carpeta" / "the mod has no folder".
std::string no_folder_message();
// Byte order of UTF-8 texts, shorter first when one begins the other.
bool bytes_less(const std::string& a, const std::string& b);
