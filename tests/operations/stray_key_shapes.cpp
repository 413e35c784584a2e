/*
 * Builds pairs of JSON documents, the game's and a mod's, that grow with count and load different
 * parts of a stray-key walk. Each shape is written as text and then parsed, so repeated keys
 * arrive the way a real file would bring them.
 */
#include "tests/operations/stray_key_shapes.h"

#include "foundation/platform.h"

namespace {

// The result of parse_json isn't checked, so callers must pass valid JSON.
JsonNode parsed(const std::string& text) {
    JsonNode node;
    JsonError error;
    parse_json(text, node, error);
    return node;
}

// {"<key 0>":1,"<key 1>":1,...} of N keys made by key_of.
template <typename KeyOf>
std::string object_of(size_t count, KeyOf key_of) {
    std::string text = "{";
    for (size_t i = 0; i < count; ++i) {
        if (i) text += ",";
        // The key goes in unescaped, so key_of must not return quotes, backslashes or control
        // characters.
        text += "\"" + key_of(i) + "\":1";
    }
    return text + "}";
}

}  // namespace

StrayKeyShape settings_list(size_t count) {
    std::string game = "{\"maxLevel\": 50, \"pad\": [", mod = game;
    for (size_t i = 0; i < count; ++i) {
        if (i) game += ",", mod += ",";
        game += "{\"a\": 1.5, \"b\": \"relleno\"}";
        // "bb" is one edit from "b", which is present in the same object.
        mod += "{\"a\": 1.5, \"b\": \"relleno\", \"bb\": 2}";
    }
    return {"settings list", parsed(game + "]}"), parsed(mod + "]}"), {"a", "b", "maxLevel", "pad"}};
}

StrayKeyShape equal_near_misses(size_t count) {
    return {"equal near misses", parsed(R"({"weight":1})"),
            parsed(object_of(count, [](size_t) { return std::string("weigth"); })), {"weight"}};
}

StrayKeyShape different_near_misses(size_t count) {
    // Two of the six letters of "weight" replaced by CJK characters: a
    // thousand of them, at fifteen pairs of places, make 15 million keys.
    const auto key_of = [](size_t i) {
        static const int places[15][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 2}, {1, 3}, {1, 4},
                                          {1, 5}, {2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}};
        std::wstring key = L"weight";
        // Steps through the fifteen pairs first, then the characters: i = 16 gives places {0, 2}
        // and rest 1, so U+4E01 replaces the w and U+4E00 the i.
        const size_t rest = i / 15;
        key[places[i % 15][0]] = static_cast<wchar_t>(0x4E00 + rest % 1000);
        key[places[i % 15][1]] = static_cast<wchar_t>(0x4E00 + rest / 1000 % 1000);
        return wide_to_utf8(key);
    };
    return {"different near misses", parsed(R"({"weight":1})"), parsed(object_of(count, key_of)), {"weight"}};
}

StrayKeyShape equal_unread_keys(size_t count) {
    std::string mod = object_of(count, [](size_t) { return std::string("Weight"); });
    // Goes in just before the closing brace; its leading comma needs a key in front, so count must
    // be at least 1.
    mod.insert(mod.size() - 1, ",\"weight\":1");  // last: looked for through all the others
    return {"equal unread keys", parsed(R"({"weight":1})"), parsed(mod), {"weight"}};
}

std::vector<StrayKeyShape> stray_key_shapes(size_t count) {
    std::vector<StrayKeyShape> shapes;
    shapes.push_back(settings_list(count));
    shapes.push_back(equal_near_misses(count));
    shapes.push_back(different_near_misses(count));
    shapes.push_back(equal_unread_keys(count));
    return shapes;
}
