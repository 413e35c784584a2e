/*
 * Lists the objects a parsed document holds, describes them as ContentEntry records and finds an
 * object again from its record. json_objects_of sets the numbering: entries_of_document stores an
 * object's index in that list as its place, and find_entry_object reads the same list by that
 * index, so both must keep using it. The pointers handed out lead into the document and last only
 * while it is alive and its arrays are unchanged.
 */
#include "content/content_objects.h"

namespace {

ContentEntry entry_of(ContentKind kind, const std::wstring& path, const JsonValue& object, size_t place) {
    ContentEntry entry;
    entry.kind = kind;
    entry.path = path;
    entry.place = place;
    entry.id = json_string_or(object, "id", "");
    const JsonValue* name = json_find(object, display_name_member(kind));
    entry.name = name && name->kind == JsonKind::String ? name->text : entry.id;
    return entry;
}

}  // namespace

std::vector<const JsonValue*> json_objects_of(const JsonValue& document) {
    std::vector<const JsonValue*> objects;
    if (document.kind == JsonKind::Object) {
        objects.push_back(&document);
    } else if (document.kind == JsonKind::Array) {
        // Elements that aren't objects are skipped and take no index: in [5, {"id":"a"},
        // {"id":"b"}] the object b has place 1, not 2.
        for (const JsonValue& item : document.items)
            if (item.kind == JsonKind::Object) objects.push_back(&item);
    }
    return objects;
}

std::vector<JsonValue*> json_objects_of(JsonValue& document) {
    std::vector<JsonValue*> objects;
    for (const JsonValue* object : json_objects_of(static_cast<const JsonValue&>(document)))
        objects.push_back(const_cast<JsonValue*>(object));
    return objects;
}

const JsonValue* find_object_by_id(const JsonValue& document, const std::string& id) {
    for (const JsonValue* object : json_objects_of(document))
        if (json_string_or(*object, "id", "") == id) return object;
    return nullptr;
}

JsonValue* find_object_by_id(JsonValue& document, const std::string& id) {
    return const_cast<JsonValue*>(find_object_by_id(static_cast<const JsonValue&>(document), id));
}

const JsonValue* find_entry_object(const JsonValue& document, const ContentEntry& entry) {
    const std::vector<const JsonValue*> objects = json_objects_of(document);
    // The id is checked too, because a place goes stale when objects before it come or go. With
    // ids a, b, a the entry a at place 2 gets the last object; once b is gone, place 2 is out of
    // range and the search by id gives the first a.
    if (entry.place < objects.size() && json_string_or(*objects[entry.place], "id", "") == entry.id)
        return objects[entry.place];
    return find_object_by_id(document, entry.id);
}

JsonValue* find_entry_object(JsonValue& document, const ContentEntry& entry) {
    return const_cast<JsonValue*>(find_entry_object(static_cast<const JsonValue&>(document), entry));
}

const char* display_name_member(ContentKind kind) { return kind == ContentKind::Recipe ? "result" : "name"; }

std::vector<ContentEntry> entries_of_document(ContentKind kind, const std::wstring& path, const JsonValue& document) {
    std::vector<ContentEntry> entries;
    if (!is_single_object_kind(kind)) {
        const std::vector<const JsonValue*> objects = json_objects_of(document);
        for (size_t place = 0; place < objects.size(); ++place)
            entries.push_back(entry_of(kind, path, *objects[place], place));
    } else if (document.kind == JsonKind::Object) {
        entries.push_back(entry_of(kind, path, document, 0));
    }
    return entries;
}
