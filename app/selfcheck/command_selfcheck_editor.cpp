// editor-prueba: content things made, changed, saved, read back and deleted
// as the editor does it, then the game's load of the mod.
#include <algorithm>

#include "app/console/console_output.h"
#include "app/selfcheck/self_check_put_back.h"
#include "app/selfcheck/selfcheck.h"
#include "content/choice_lists.h"
#include "content/content_copies.h"
#include "content/content_entries.h"
#include "content/content_templates.h"
#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/pause_for_tests.h"
#include "operations/check_report.h"
#include "operations/mod_checker.h"

namespace {

// A listing of a healthy mod after the script holds at least this many things:
// the template's six and the seven that the script leaves.
constexpr size_t kLeastListedThings = 12;

JsonValue loot_drop(const std::string& item) {
    JsonValue drop = json_value_empty_object();
    json_at_key(drop, "item") = json_value_string(item);
    json_at_key(drop, "min") = json_value_number(1);
    json_at_key(drop, "max") = json_value_number(2);
    json_at_key(drop, "chance") = json_value_number(0.5);
    return drop;
}

// The creature's changes: more health, an English name, the material as loot
// and a snowy home.
void change_creature(JsonValue& document, JsonValue& english, const std::string& material_id) {
    set_at_path(document, "stats.health", json_value_number(99));
    json_at_key(english, "name") = json_value_string("Snow Wolf");
    if (JsonValue* loot = json_at_path(document, "loot", true)) {
        if (loot->kind != JsonKind::Array) *loot = json_value_empty_array();
        loot->items.push_back(loot_drop(material_id));
    }
    if (JsonValue* biomes = json_at_path(document, "spawn.biomes", true)) {
        *biomes = json_value_empty_array();
        biomes->items.push_back(json_value_string("snowy"));
    }
}

bool reads_back_changed(const JsonValue& document, const JsonValue& english) {
    const JsonValue* health = json_find_path(document, "stats.health");
    return health && health->kind == JsonKind::Number && health->number == 99 &&
           json_string_or(english, "name", "") == "Snow Wolf";
}

void print_listing(const std::vector<ContentEntry>& listing) {
    for (const ContentEntry& entry : listing)
        console_write("      " + std::to_string(static_cast<int32_t>(entry.kind)) + "  " + text_for_display(entry.id) +
                      "  «" + text_for_display(entry.name) + "»\n");
}

bool listing_is_the_mods(const std::vector<ContentEntry>& listing, const std::string& mod_id) {
    const std::string prefix = mod_id + "_";
    const bool prefixed = std::all_of(listing.begin(), listing.end(),
                                      [&](const ContentEntry& entry) { return entry.id.starts_with(prefix); });
    const bool has_template_thing = std::any_of(listing.begin(), listing.end(), [&](const ContentEntry& entry) {
        return entry.id == mod_id + "_jabali";
    });
    return prefixed && has_template_thing && listing.size() >= kLeastListedThings;
}

constexpr const char* kWeaponName = "Hacha de Hielo";

// The weapon is made and deleted again: its id, and the folders its files
// may make, are noted before it is made. What else the script makes stays.
SelfCheckNotes editor_notes(const KitEnvironment& environment, const ModRecord& mod, const ChoiceLists& lists) {
    SelfCheckNotes notes = start_notes(environment, "editor-prueba", mod);
    notes.made_item_ids.push_back(new_item_id(mod, lists, kWeaponName));
    for (const wchar_t* kind_folder : {L"items", L"recipes"})
        note_new_folders(notes, mod, parent_folder(collection_file_for(mod, kind_folder)));
    // A file of items that doesn't read before the run is the player's as it
    // is: noted, so that it is never taken for a change made since.
    for (const std::wstring& broken : broken_item_files_of(mod)) note_copy(notes, mod, broken);
    return notes;
}

// The weapon with the id it gets now, noted first in place of the one the
// notes began with (the mod may have taken that one since), and then noted
// as made; nothing is made when the notes can't be written. Held before it
// is made when TALLERON_PAUSA_EN is "arma" (foundation/pause_for_tests.h).
bool make_weapon(SelfCheck& check, const ChoiceLists& lists, HeldNotes& held, ContentEntry& weapon) {
    pause_when_asked(L"arma");
    const std::string noted = held.notes.made_item_ids.front();  // editor_notes' one id
    read_mod_again(check.mod);
    const std::string id = new_item_id(check.mod, lists, kWeaponName);
    if (!renote_made_item_id(held, noted, id)) {
        check.message = notes_unwritten_text();
        return false;
    }
    const bool made = create_item_with_id(check.mod, NewItemKind::Weapon, kWeaponName, id, weapon, check.message);
    read_mod_again(check.mod);
    if (note_made_items(held, check.mod)) return made;
    check.message = notes_unwritten_text();
    return false;
}

}  // namespace

int run_editor_self_check(ConsoleRun& run) {
    if (run.selection.empty()) return 2;
    const KitEnvironment& environment = run.environment;
    SelfCheck check;
    check.mod = run.selection.front();
    ChoiceLists lists = build_choice_lists(environment, check.mod);
    HeldNotes held;
    if (!begin_notes(run, check.mod, editor_notes(environment, check.mod, lists), held)) return 1;
    check.held = &held;

    struct NewItem {
        NewItemKind kind;
        const char* name;
        const char* text;
    };
    static const NewItem kItems[] = {
        {NewItemKind::Weapon, kWeaponName, "crear un arma"},
        {NewItemKind::Food, "Sopa de Setas", "crear una comida"},
        {NewItemKind::Material, "Colmillo de Lobo", "crear un material"},
    };
    ContentEntry items[3];
    for (size_t i = 0; i < 3; ++i) {
        bool made = false;
        if (kItems[i].kind == NewItemKind::Weapon) {
            made = make_weapon(check, lists, held, items[i]);
        } else {
            made = create_item(check.mod, lists, kItems[i].kind, kItems[i].name, items[i], check.message);
            read_mod_again(check.mod);
        }
        if (kItems[i].kind == NewItemKind::Material) lists = build_choice_lists(environment, check.mod);
        check_step_with_message(check, made, kItems[i].text);
    }
    const ContentEntry& weapon = items[0];
    const ContentEntry& material = items[2];

    ContentEntry recipe;
    bool done = create_recipe(check.mod, lists, recipe, check.message);
    read_mod_again(check.mod);
    // The made things are noted as they look now, whatever this step did to them.
    if (!note_made_items(held, check.mod)) {
        check.message = notes_unwritten_text();
        done = false;
    }
    check_step_with_message(check, done, "crear una receta");

    ContentEntry creature;
    done = create_creature_copy(environment, check.mod, lists, "wolf", "Lobo de las Nieves", creature, check.message);
    read_mod_again(check.mod);
    lists = build_choice_lists(environment, check.mod);
    check_step_with_message(check, done, "crear una criatura copiando al lobo");

    ContentEntry horde;
    done = create_horde(check.mod, lists, "Manada Helada", horde, check.message);
    read_mod_again(check.mod);
    lists = build_choice_lists(environment, check.mod);
    check_step_with_message(check, done, "crear una horda");

    ContentEntry dungeon;
    done = create_dungeon(check.mod, lists, "La Cueva del Lobo", dungeon, check.message);
    read_mod_again(check.mod);
    check_step_with_message(check, done, "crear una mazmorra");

    JsonValue document, english;
    done = load_content_entry(check.mod, creature, document, english, check.message);
    check_step_with_message(check, done, "leer la criatura");

    change_creature(document, english, material.id);
    done = save_content_entry(check.mod, creature, document, english, check.message);
    check_step_with_message(check, done, "guardar la criatura cambiada");

    {
        JsonValue reloaded, reloaded_english;
        load_content_entry(check.mod, creature, reloaded, reloaded_english, check.message);
        check_step(check, reads_back_changed(reloaded, reloaded_english),
                   "lo guardado se lee igual (vida 99, Snow Wolf)");
    }

    {
        JsonValue dungeon_document, dungeon_english;
        load_content_entry(check.mod, dungeon, dungeon_document, dungeon_english, check.message);
        set_at_path(dungeon_document, "km.1", json_value_number(4.5));
        done = save_content_entry(check.mod, dungeon, dungeon_document, dungeon_english, check.message);
        read_mod_again(check.mod);
        check_step_with_message(check, done, "cambiar «hasta km» de la mazmorra");
    }

    done = delete_content_entry(check.mod, weapon, check.message);
    read_mod_again(check.mod);
    check_step_with_message(check, done, "borrar el arma");

    const std::vector<ContentEntry> after_delete = list_mod_content(check.mod);
    const bool recipe_gone = std::none_of(after_delete.begin(), after_delete.end(), [&](const ContentEntry& entry) {
        return entry.kind == ContentKind::Recipe && entry.id == weapon.id;
    });
    check_step(check, recipe_gone, "su receta se borró con ella");

    const std::vector<ContentEntry> listing = list_mod_content(check.mod);
    print_listing(listing);
    check_step(check, listing_is_the_mods(listing, check.mod.id),
               "todo está en la carpeta del mod, con su prefijo y junto a la plantilla");

    const CheckFindings findings = check_mod(environment, check.mod);
    Report report;
    report_findings(findings, report);
    print_report(report);
    check_step(check, findings.errors.empty(), "el juego lo carga sin errores");
    return end_self_check(run, check, held, true);
}
