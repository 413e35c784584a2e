// What the engine makes of the game without mods; Spanish only, a diagnostic.
#include <algorithm>

#include "app/console/console_output.h"
#include "app/console/console_run.h"
#include "operations/engine_bridge.h"

namespace {
// The first load errors shown; the count says how many there are.
constexpr size_t kShownErrors = 15;
}  // namespace

// Returns 1 only when the load itself fails. Errors that the engine lists in the game's own data
// are counted and shown, and the code is still 0.
int run_motor(ConsoleRun& run) {
    const KitEnvironment& environment = run.environment;
    const std::string version =
        environment.game_exe_unreadable ? "(no se puede leer Vastrelle.exe)" : environment.game_version;
    console_write("version del juego: " + version + "\nmotor: " + environment.engine_version + "\n");
    if (const std::string warning = game_newer_warning(environment); !warning.empty())
        console_write("AVISO  " + warning + "\n");
    EngineCatalogue catalogue;
    std::string error;
    // The plan is left at its defaults and names no mod, so the errors counted further down are
    // the game's own.
    if (!engine_load_game(environment, LoadPlan{}, {}, catalogue, error)) {
        console_write("MAL " + error + "\n");
        return 1;
    }
    std::vector<std::string> blocks;  // none counted when the engine gives none
    std::string blocks_failure;
    engine_block_names(environment, blocks, blocks_failure);
    // The entry's flag is what counts a creature as a boss. Bosses are part of the creature total
    // printed beside them, not an addition to it.
    const auto bosses =
        std::count_if(catalogue.mobs.begin(), catalogue.mobs.end(), [](const CatalogueEntry& mob) { return mob.flag; });
    console_write("objetos " + std::to_string(catalogue.items.size()) + ", criaturas " +
                  std::to_string(catalogue.mobs.size()) + " (jefes " + std::to_string(bosses) + "), hordas " +
                  std::to_string(catalogue.hordes.size()) + ", mazmorras " + std::to_string(catalogue.dungeons.size()) +
                  ", bloques " + std::to_string(blocks.size()) + "\n");
    console_write("errores del juego sin mods: " + std::to_string(catalogue.errors.size()) + "\n");
    // With 40 errors the line above says 40 and this prints the first 15; with 4 it prints all 4.
    for (size_t i = 0; i < catalogue.errors.size() && i < kShownErrors; ++i)
        console_write("   " + catalogue.errors[i] + "\n");
    return 0;
}
