/*
 * Starts either a console command or the window, depending on whether the line holds a command
 * word, with the interface language settled before both.
 */
#include <windows.h>

#include "app/console/command_line.h"
#include "app/console/console_commands.h"
#include "app/console/console_output.h"
#include "app/window/main_window.h"
#include "foundation/lang.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // A first choice from the system's language, English unless that is Spanish; --en or --es
    // replaces it below.
    set_english_interface(PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_SPANISH);

    const CommandLine line = read_whole_command_line(GetCommandLineW());
    if (line.language != CommandLine::Language::Unset)
        set_english_interface(line.language == CommandLine::Language::English);

    if (!line.command.empty()) {
        attach_console_if_needed();
        return run_console_command(line);
    }
    return app::run_main_window(instance, line.positionals, line.game_folder);
}
