#include "app/console_commands.h"

#include "app/console_output.h"
#include "foundation/lang.h"
#include "foundation/platform.h"

int run_console_command(const std::wstring& command, const std::wstring&, const std::wstring&,
                        const std::string&, const std::string&, bool) {
    const std::string word = wide_to_utf8(command);
    console_write(lang_text("La orden «", "The command '") + word +
                  lang_text("» aún no está disponible en este kit.\n", "' is not available in this kit yet.\n"));
    return 2;
}
