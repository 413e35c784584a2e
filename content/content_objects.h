#pragma once
// Content things inside one parsed document: which objects a file holds, the
// one with an id, and the typed entries they stand for. No files here.
#include <string>
#include <vector>

#include "content/content_kind.h"
#include "foundation/json_value.h"

struct ContentEntry {
    ContentKind kind = ContentKind::Item;
    std::wstring path;  // relative to the content folder, letters as in the mod's file list
    std::string id;     // empty when the object has no text "id" or the file is broken
    std::string name;
    // The object's index among json_objects_of its file: objects of one file
    // that share an id are told apart by it. 0 for a single-object file.
    size_t place = 0;
};

// The root when it is an object, the object elements of an array root, else nothing.
std::vector<const JsonValue*> json_objects_of(const JsonValue& document);
std::vector<JsonValue*> json_objects_of(JsonValue& document);
// The first of json_objects_of whose "id" text equals the id; null when none.
const JsonValue* find_object_by_id(const JsonValue& document, const std::string& id);
JsonValue* find_object_by_id(JsonValue& document, const std::string& id);
// The entry's own object in its file's document: the one at its place when
// that one has its id, else the first with its id; null when none has it.
const JsonValue* find_entry_object(const JsonValue& document, const ContentEntry& entry);
JsonValue* find_entry_object(JsonValue& document, const ContentEntry& entry);
// The member that names a thing of the kind: "result" for a recipe, else "name".
const char* display_name_member(ContentKind kind);
// The things a content file of the kind holds: each object element of an
// array file (a lone object too), the root of a single-object file.
std::vector<ContentEntry> entries_of_document(ContentKind kind, const std::wstring& path, const JsonValue& document);
