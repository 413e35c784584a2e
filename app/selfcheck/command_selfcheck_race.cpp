// raza-prueba: a playable race copied from one of the game's with its models
// and skill tree, changed, checked by the game, and deleted again unless
// --dejar asks to keep it.
#include <algorithm>

#include "app/console/console_output.h"
#include "app/selfcheck/selfcheck.h"
#include "content/choice_lists.h"
#include "content/content_copies.h"
#include "content/content_entries.h"
#include "content/content_files.h"
#include "foundation/name_rules.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/check_report.h"
#include "operations/kit_places.h"
#include "operations/mod_checker.h"
#include "operations/versions.h"

namespace {

// The game's playable races, at the least.
constexpr size_t kLeastGameRaces = 10;
// The models of the frogman: head, body, arm and legs, at the least three.
constexpr size_t kLeastCopiedModels = 3;

bool has_race(const ChoiceLists& lists, const std::string& id, bool own) {
    return std::any_of(lists.races.begin(), lists.races.end(),
                       [&](const ReferenceChoice& row) { return row.id == id && (!own || row.own); });
}

size_t count_race_models(const ModRecord& mod, const ContentEntry& race) {
    if (race.id.empty()) return 0;  // no race, no folder of its models
    const std::wstring folder = race_models_folder(mod, race.id);
    return static_cast<size_t>(std::count_if(mod.files.begin(), mod.files.end(), [&](const std::wstring& file) {
        return !path_below(file, folder).empty();
    }));
}

bool has_skill_tree(const ModRecord& mod, const ContentEntry& race) {
    const std::wstring tree = path_key(join_path(L"skills", utf8_to_wide(race.id) + L".json"));
    return std::any_of(mod.files.begin(), mod.files.end(),
                       [&](const std::wstring& file) { return path_key(file) == tree; });
}

bool any_path_names(const ModRecord& mod, const ContentEntry& race) {
    const std::wstring id = path_key(utf8_to_wide(race.id));
    return std::any_of(mod.files.begin(), mod.files.end(),
                       [&](const std::wstring& file) { return path_key(file).find(id) != std::wstring::npos; });
}

constexpr const char* kRaceName = "Pato de Goma";

// Everything the race brings is named after its id: its file, its skill
// tree, their English files and its models folder, none of them there yet;
// one race, whose pieces go or stay together.
void note_race(SelfCheckNotes& notes, const ModRecord& mod, const std::string& race_id) {
    for (const std::wstring& file : {race_file_path(race_id), skill_tree_path(race_id)})
        for (const std::wstring& piece : {file, english_copy_path(file)}) {
            note_copy(notes, mod, piece);
            notes.made_together.push_back(piece);
        }
    note_made_folder(notes, mod, race_models_folder(mod, race_id));
    notes.made_together.push_back(race_models_folder(mod, race_id));
}

}  // namespace

int run_race_self_check(ConsoleRun& run) {
    if (run.selection.empty()) return 2;
    const KitEnvironment& environment = run.environment;
    SelfCheck check;
    check.mod = run.selection.front();

    ChoiceLists lists = build_choice_lists(environment, check.mod);
    const std::string race_id = new_race_id(check.mod, lists, kRaceName);
    HeldNotes held;
    {
        SelfCheckNotes notes = start_notes(environment, "raza-prueba", check.mod);
        note_race(notes, check.mod, race_id);
        if (!begin_notes(run, check.mod, std::move(notes), held)) return 1;
    }
    check.held = &held;
    check_step(check, has_race(lists, "frogman", false) && lists.races.size() >= kLeastGameRaces,
               "el motor da las razas del juego (" + std::to_string(lists.races.size()) + ")");

    ContentEntry race;
    bool done = create_race_copy(environment, check.mod, lists, "frogman", kRaceName, race, check.message);
    read_mod_again(check.mod);
    check_step_with_message(check, done, "crear una raza partiendo del hombre rana");

    const size_t models = count_race_models(check.mod, race);
    check_step(check, models >= kLeastCopiedModels && has_skill_tree(check.mod, race),
               "copia sus modelos (" + std::to_string(models) + " .vox) y su árbol de habilidades");

    JsonValue document, english;
    done = load_content_entry(check.mod, race, document, english, check.message);
    check_step_with_message(check, done, "leer la raza");

    json_at_key(document, "description") = json_value_string("Una raza de patos de goma que flotan con facilidad.");
    set_at_path(document, "modifiers.health", json_value_number(1.1));
    set_at_path(document, "traits.swimSpeed", json_value_number(1.5));
    json_at_key(english, "name") = json_value_string("Rubber Duck");
    done = save_content_entry(check.mod, race, document, english, check.message);
    read_mod_again(check.mod);
    check_step_with_message(check, done, "cambiarle descripción, vida, nado y nombre en inglés");

    const CheckFindings findings = check_mod(environment, check.mod);
    report_findings(findings, run.report);
    check_step(check, findings.errors.empty(), "el juego la carga sin errores");
    // Only the games that hide a new race's description get the note.
    check_step(check,
               has_finding(findings.notes, FindingCode::RaceDescriptionHidden) ==
                   engine_hides_new_race_description(environment.engine_version),
               "la revisión avisa de que la descripción aún no sale");

    lists = build_choice_lists(environment, check.mod);
    check_step(check, has_race(lists, race.id, true), "el juego la ve como raza jugable");

    print_report(run.report);
    if (!run.keep) {
        done = delete_content_entry(check.mod, race, check.message);
        read_mod_again(check.mod);
        check_step_with_message(check, done, "borrarla");
        check_step(check, !any_path_names(check.mod, race), "borrarla se lleva su árbol y sus modelos");
    }
    // Kept with --dejar; else the folders it made go too.
    return end_self_check(run, check, held, !run.keep);
}
