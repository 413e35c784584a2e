/*
 * Finds the function for a command word in one table and runs it after a preparation common to all
 * commands. That preparation copies the line into a ConsoleRun, builds the kit's environment,
 * finds the game and lists the mods, and the command then works on that one object. The order
 * matters: the listing needs the folders found before it, and a stop on the way returns 2 before
 * the command has run.
 */
#include "app/console/console_commands.h"

#include "app/console/console_output.h"
#include "app/kit_version.h"
#include "app/console/console_run.h"
#include "app/selfcheck/selfcheck.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/install_store.h"
#include "operations/versions.h"

namespace {

int run_check(ConsoleRun& run) { return run_check_or_install_loop(run, LoopMode::Check); }
int run_install(ConsoleRun& run) { return run_check_or_install_loop(run, LoopMode::Install); }
// A failed creation gives 2 and no check. Otherwise the exit code is the check's, so a mod just
// made gives 1 if errors are found in it.
int run_new(ConsoleRun& run) { return create_new_mod(run) ? run_check(run) : 2; }

// All commands share this signature, so what one needs from the line has to travel in ConsoleRun.
struct ConsoleCommand {
    const wchar_t* word;
    int (*run)(ConsoleRun&);
};

// A word added here is also recognised by read_command_line, through is_command_word; there is no
// second list to keep in step.
constexpr ConsoleCommand kConsoleCommands[] = {
    {L"revisar", run_check},          {L"instalar", run_install},          {L"quitar", run_remove},
    {L"nuevo", run_new},              {L"jugar", run_play},                {L"estado", run_status},
    {L"importar", run_import},        {L"editor-prueba", run_editor_self_check},
    {L"ajustes-prueba", run_settings_self_check},
    {L"compartir", run_share},        {L"motor", run_motor},               {L"raza-prueba", run_race_self_check},
};

// The match is exact, case included: "Revisar" isn't found. The pointer leads into the constant
// table, so it stays valid and nobody frees it.
const ConsoleCommand* find_console_command(const std::wstring& word) {
    for (const ConsoleCommand& command : kConsoleCommands)
        if (word == command.word) return &command;
    return nullptr;
}

}  // namespace

// read_command_line asks this only until it has a command, so in "instalar quitar" the second word
// becomes a positional.
bool is_command_word(const std::wstring& word) { return find_console_command(word) != nullptr; }

int run_console_command(const CommandLine& line) {
    const ConsoleCommand* command = find_console_command(line.command);
    if (!command) return 2;
    ConsoleRun run;
    run.command = line.command;
    run.positional = line.positional;
    run.new_mod_name = line.new_mod_name;
    run.new_mod_author = line.new_mod_author;
    run.yes = line.yes;
    run.keep = line.keep;
    run.environment = make_kit_environment(parent_folder(program_path()));
    // Before anything is made: whatever the kit made there would be the
    // game's to it.
    if (const std::wstring game = game_holding_kit(run.environment); !game.empty()) {
        print_report(kit_in_game_mods_report(run.environment, game));
        return 2;
    }
    // Said first: whatever the command then reports about mis_mods would
    // otherwise seem to come from elsewhere.
    if (!my_mods_writable(run.environment)) print_report(my_mods_unwritable_report(run.environment));
    // Filled by whichever lookup runs, and printed either way: before the "can't find" text, or
    // after the banner and the game's folder.
    Report told_of_game;
    const bool found = line.game_folder.empty() ? detect_game(run.environment, {}, &told_of_game)
                                                : set_game_folder(run.environment, line.game_folder, &told_of_game);
    if (!found) {
        print_report(told_of_game);  // a remembered game that is away, say
        console_write(lang_text("No encuentro el juego. Indica su carpeta con --juego <carpeta>.\n",
                                "Can't find the game. Pass its folder with --juego <folder>.\n"));
        return 2;
    }
    console_write("Vastrelle · " + lang_text("Kit de mods ", "Mod kit ") + kKitVersion + " (" +
                  supported_versions_text(run.environment.available_engines) + ")\n");
    console_write(lang_text("Juego: ", "Game: ") + wide_to_utf8(run.environment.game_folder) + "\n");
    print_report(told_of_game);
    // Before any mod is looked at: a self-check stopped part-way may have
    // left one changed, or under another folder name.
    print_report(finish_stopped_self_checks(run.environment));
    // run_remove depends on this result: a word that gives a selection is taken as a folder, and
    // one that gives none as an id.
    run.selection = list_mods_as_installed(run.environment,
                                           line.positional.empty() ? run.environment.my_mods_folder : line.positional);
    // Only a message, not a stop: the command still runs with its empty selection and gives its
    // own exit code.
    if (run.selection.empty() && !line.positional.empty() && is_inside_game(named_mod_folder(line.positional)))
        console_write(quoted_name(wide_to_utf8(line.positional)) +
                      lang_text(" es la carpeta del juego o está dentro de ella: ahí no hay mods del kit. Tus mods "
                                "van en mis_mods.\n",
                                " is the game's folder or lies inside it: there are no kit mods there. Your mods go "
                                "in mis_mods.\n"));
    return command->run(run);
}
