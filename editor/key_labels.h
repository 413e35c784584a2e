#pragma once
// Readable names for the JSON keys of the game's settings files.
#include <string>
#include <string_view>

namespace editor {

// The label of a key in the interface language: the dictionary's own label
// for the keys the game's settings use, else one made from the key's words.
std::string label_for_key(std::string_view key);

// The label made from a key's words (dayMinutes gives "Day minutes"); a key
// with anything but ASCII letters, digits and underscores stays as it is.
std::string label_from_key_words(std::string_view key);

}  // namespace editor
