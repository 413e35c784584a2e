/*
 * Deletes, writes and copies single files of a mod. Each function asks the change watch first and
 * gives up if it refuses, before any attribute, folder or file is touched; keep that order. New
 * content reaches its final name by way of a temporary file.
 */
#include "content/mod_file_writes.h"

#include "foundation/folder_tree.h"
#include "foundation/json_writer.h"
#include "foundation/paths.h"
#include "operations/mod_change_watch.h"

FileResult delete_file_in_mod(const std::wstring& path) {
    if (!is_file(path)) return {};
    if (!before_mod_delete(path)) return {FileFailure::Other};
    clear_file_attributes(path);
    const FileResult deleted = delete_file(path);
    if (!is_file(path)) return {};
    // The file still stands, so a delete that reported success counts as a failure too.
    return deleted ? FileResult{FileFailure::Other} : deleted;
}

bool save_json_in_mod(const std::wstring& path, const JsonValue& value) {
    const std::string text = to_pretty_json(value);
    // The folders above it are made only once the change may be made.
    if (!before_mod_write(path, text)) return false;
    make_folders(parent_folder(path));
    if (is_file(path)) clear_file_attributes(path);
    return save_whole_file(path, text);
}

bool copy_file_into_mod(const std::wstring& source, const std::wstring& path) {
    if (is_file(path) || !before_mod_copy(path, source)) return false;
    make_folders(parent_folder(path));
    const std::wstring temporary = temporary_path_of(path);
    if (is_file(temporary)) clear_file_attributes(temporary);
    // The mark comes off the temporary file before the rename, so the final name never shows a
    // read-only copy.
    const bool copied = copy_file(source, temporary, true) && clear_file_attributes(temporary) &&
                        rename_path(temporary, path);
    if (!copied) delete_file(temporary);
    return copied;
}
