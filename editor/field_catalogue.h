#pragma once
// The editor's knowledge of content forms: which fields each kind of content
// shows, which member each one edits and how, and the fixed lists the forms
// offer. Pure data and functions over it; no windows, no files.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/content_kind.h"

struct JsonValue;

namespace editor {

// The widget of a field or of a table column.
enum class FieldKind : uint32_t {
    SectionHeading = 0,
    NoteText = 1,
    Text = 2,
    MultiLineText = 3,
    Integer = 4,
    Decimal = 5,
    Percent = 6,  // shows the value times 100; table columns only
    Choice = 7,
    BiomeList = 8,
    Table = 9,
};

// Where a drop-down list takes its options from.
enum class ChoiceListId : int32_t {
    NoList = 0,
    ItemIds = 1,
    CreatureIds = 2,
    BossIds = 3,
    HordeIds = 4,
    BlockIds = 5,
    CraftingStations = 6,
    Tempers = 7,
    AttackStyles = 8,
    WeaponTypes = 9,
    DungeonStyles = 10,
};

// One row of a fixed list: the stored value and what is shown for it.
struct ChoiceEntry {
    std::string value;
    std::string label_es;
    std::string label_en;
};

// One column of a table field. The texts are the program's own fixed texts.
struct ColumnDef {
    const char* label_es = "";
    const char* label_en = "";
    const char* key = "";
    FieldKind kind = FieldKind::Integer;
    ChoiceListId list = ChoiceListId::NoList;
    int32_t width = 0;           // 96-dpi pixels
    double default_value = 0;    // a new row's number in this column
};

// One field of a content form. It refers to fixed texts and owns none of
// them, so a catalogue is cheap to rebuild.
struct FieldDef {
    FieldKind kind = FieldKind::SectionHeading;
    const char* label_es = "";
    const char* label_en = "";
    const char* key = "";  // dotted path in the entry's object; "km.0" is the first element of km
    ChoiceListId list = ChoiceListId::NoList;
    const char* hint_es = "";
    const char* hint_en = "";
    bool english = false;         // the value lives in the English copy of the entry
    bool required = false;        // may not be left empty
    bool may_be_none = false;     // the list starts with "(none)", which removes the member
    bool dungeon_biomes = false;  // offers all biomes and needs one ticked
    std::vector<ColumnDef> columns;
    const char* add_label_es = "";
    const char* add_label_en = "";
};

// The game's biomes in their fixed order. The first ones are where a creature
// may live; a dungeon may appear in any of them.
constexpr size_t kBiomeCount = 40;
constexpr size_t kCreatureBiomeCount = 11;
extern const std::array<ChoiceEntry, kBiomeCount> BiomeTable;

// The form of one kind of content, in display order. Only an item's own
// members matter: its weapon, food and tool sections show when the object has
// a member of that name, whatever its value. Unknown kinds give no fields.
std::vector<FieldDef> build_field_catalogue(ContentKind kind, const JsonValue& entry);
void add_section_heading(std::vector<FieldDef>& catalogue, const char* spanish, const char* english);

// The fixed lists (crafting stations to dungeon styles); any other id gives
// one shared empty list. The references stay valid until the process ends.
const std::vector<ChoiceEntry>& builtin_choice_list(ChoiceListId list);

// "Criaturas" / "Creatures" for the tree, "criatura" / "creature" for a form's
// header; kinds the program does not know read as dungeons.
std::string content_kind_name(ContentKind kind, bool plural);

}  // namespace editor
