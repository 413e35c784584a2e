#include "content/mod_file_writes.h"

#include "foundation/json_file.h"
#include "foundation/platform.h"

bool delete_file_in_mod(const std::wstring& path) {
    if (!is_file(path)) return true;
    clear_file_attributes(path);
    delete_file(path);
    return !is_file(path);
}

bool save_json_in_mod(const std::wstring& path, const JsonValue& value) {
    if (is_file(path)) clear_file_attributes(path);
    return save_json_file(path, value);
}
