#pragma once
// What the settings table's commands do to the shown file's documents: the
// game's value put back, an English text written or taken out, a list entry
// duplicated or deleted with its English text. No windows and no files here:
// the editor saves the documents afterwards.
#include <cstdint>
#include <string>

#include "content/settings_documents.h"

namespace editor {

// Writes the English text for the mod's value at the place into the mod's
// English document. A null text is never written: it takes out what stands
// there, and whatever that leaves empty (an object, a list, an entry that
// holds nothing but its id); a document left with nothing at all becomes
// null when the game has no English file, so that no empty copy is kept.
// An entry paired by its position is taken out only when it is its list's
// last one, since the ones after it would pair with other entries.
void set_english_text(SettingsDocument& document, const PathSegments& key_path, const JsonValue& text);

// The mod's value at the place becomes the game's paired one, and its
// English text the game's (taken out when the game has none); false when
// the game or the mod has no value there.
bool put_game_value(SettingsDocument& document, const PathSegments& key_path);

enum class ListEntryChange { Duplicate, Delete };

// Duplicates entry `index` of the list at the path of the mod's document
// (the copy right after it) or deletes it, keeping the English list in
// step: an entry without an id by position; a copy of an entry with an id
// gets a new id and its original's English text under that id; a deleted
// entry's English text goes with it unless another entry of the list still
// has its id or the game's English file has a text for it. False when there
// is no such entry.
bool change_list_entry(SettingsDocument& document, const PathSegments& list_path, uint64_t index,
                       ListEntryChange change);

// The first id "<id>_2", "<id>_3"... that no object of the list has.
std::string unused_copy_id(const JsonValue& list, const std::string& id);

}  // namespace editor
