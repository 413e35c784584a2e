#include "foundation/json_file.h"

#include "foundation/json_parser.h"
#include "foundation/json_writer.h"
#include "foundation/platform.h"

bool load_json_file(const std::wstring& path, JsonValue& value, std::string* message) {
    auto fail = [&](std::string text) {
        if (message) *message = std::move(text);
        return false;
    };
    if (!is_file(path)) return fail("no se puede abrir");
    std::string bytes;
    if (!read_file_64m(path, bytes)) return fail("no se puede leer");
    JsonError error;
    if (!parse_json_value(bytes, value, error))
        return fail("línea " + std::to_string(error.line) + ", columna " + std::to_string(error.column) + ": " +
                    error.message);
    return true;
}

bool save_json_file(const std::wstring& path, const JsonValue& value) {
    return save_whole_file(path, to_pretty_json(value));
}
