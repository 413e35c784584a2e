/*
 * Loads JSON by checking that the file is there, reading it and parsing it, stopping at the first
 * failure; saving passes the pretty text to save_whole_file.
 */
#include "foundation/json_file.h"

#include "foundation/json_parser.h"
#include "foundation/json_writer.h"
#include "foundation/platform.h"
#include "foundation/read_failure_text.h"

bool load_json_file(const std::wstring& path, JsonValue& value, std::string* message, FileFailure* read_failure) {
    // Fills only the outputs the caller asked for and returns false, so each failing step is a
    // single return.
    auto fail = [&](FileFailure failure, std::string text) {
        if (read_failure) *read_failure = failure;
        if (message) *message = std::move(text);
        return false;
    };
    // A folder of that name is no file: nothing to read there.
    if (!is_file(path)) return fail(FileFailure::Missing, read_failure_text(FileFailure::Missing));
    std::string bytes;
    if (const FileResult read = read_file_64m(path, bytes); !read)
        return fail(read.failure, read_failure_text(read.failure));
    JsonError error;
    if (!parse_json_value(bytes, value, error))
        return fail(FileFailure::None, "línea " + std::to_string(error.line) + ", columna " +
                                           std::to_string(error.column) + ": " + error.message);
    // Success leaves the message and read_failure as the caller set them, so the result must be
    // looked at first.
    return true;
}

bool save_json_file(const std::wstring& path, const JsonValue& value) {
    return save_whole_file(path, to_pretty_json(value));
}
