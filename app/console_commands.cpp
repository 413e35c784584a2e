/*
 * Runs one console command from arguments already separated: it fills a ConsoleRun, finds the
 * game, prints the banner, lists the mods and then compares the word with each command in turn.
 * The word isn't looked at before the listing, so even an unknown one first needs the game to be
 * found.
 */
#include "app/console_commands.h"

#include "app/console_output.h"
#include "app/console_run.h"
#include "foundation/lang.h"
#include "foundation/paths.h"
#include "foundation/platform.h"
#include "operations/versions.h"

namespace {

// Reached by a word that no branch of run_console_command takes; 2 because no work was started.
int run_not_built(const std::wstring& command) {
    console_write(lang_text("La orden «", "The command '") + wide_to_utf8(command) +
                  lang_text("» aún no está disponible en este kit.\n", "' is not available in this kit yet.\n"));
    return 2;
}

}  // namespace

int run_console_command(const std::wstring& command, const std::wstring& positional, const std::wstring& game_folder,
                        const std::string& new_mod_name, const std::string& new_mod_author, bool yes) {
    ConsoleRun run;
    run.positional = positional;
    run.new_mod_name = new_mod_name;
    run.new_mod_author = new_mod_author;
    run.yes = yes;
    run.environment = make_kit_environment(parent_folder(program_path()));
    const bool found =
        game_folder.empty() ? detect_game(run.environment) : set_game_folder(run.environment, game_folder);
    // Stops here with 2, before a mod is listed or created.
    if (!found) {
        console_write(lang_text("No encuentro el juego. Indica su carpeta con --juego <carpeta>.\n",
                                "Can't find the game. Pass its folder with --juego <folder>.\n"));
        return 2;
    }
    console_write("Vastrelle · " + lang_text("Kit de mods ", "Mod kit ") + "1.5" + " (" + supported_versions_text(run.environment.available_engines) +
                  ")\n");
    console_write(lang_text("Juego: ", "Game: ") + wide_to_utf8(run.environment.game_folder) + "\n");
    run.selection = list_mods(positional.empty() ? run.environment.my_mods_folder : positional);

    // Has to run after the listing above and before the branches below: create_new_mod puts its
    // own mod in run.selection, replacing what was listed.
    if (command == L"nuevo" && !create_new_mod(run)) return 2;

    if (command == L"motor") return run_motor(run);
    if (command == L"compartir") return run_share(run);
    if (command == L"importar") return run_import(run);
    if (command == L"estado") return run_status(run);
    if (command == L"jugar") return run_play(run);
    if (command == L"quitar") return run_remove(run);
    // nuevo gets here only once its mod is made, and its exit code is then the check's.
    if (command == L"revisar" || command == L"nuevo") return run_check_or_install_loop(run, LoopMode::Check);
    if (command == L"instalar") return run_check_or_install_loop(run, LoopMode::Install);
    return run_not_built(command);
}
