// Any bytes: the parser must not crash or read past the end; a parsed
// document written compact or pretty must read back as an equal value that
// is written the same again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/json_parser.h"
#include "foundation/json_writer.h"

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "json fuzz: %s\n", what);
    std::abort();
}

void check_reads_back(const std::string& written, const JsonValue& expected, const char* writer) {
    JsonValue back;
    JsonError error;
    if (!parse_json_value(written, back, error)) fail(writer);
    if (!json_equal(back, expected)) fail(writer);
    // Numbers keep the text they were read with: read back, written the same.
    if (to_pretty_json(back) != to_pretty_json(expected)) fail("written again differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonNode node;
    JsonError error;
    const bool parsed = parse_json(text, node, error);

    JsonValue value = json_value_string("untouched");
    JsonError value_error;
    if (parse_json_value(text, value, value_error) != parsed) fail("parse_json and parse_json_value disagree");
    if (!parsed) {
        if (error.line < 1 || error.column < 1 || error.message.empty()) fail("error without position");
        if (value.kind != JsonKind::String || value.text != "untouched") fail("failed parse changed the value");
        if (value_error.message != error.message || value_error.line != error.line ||
            value_error.column != error.column)
            fail("errors disagree");
        return 0;
    }
    if (!json_equal(json_from_node(node), value)) fail("tree and value disagree");

    std::string compact;
    if (write_json_compact(value, compact, SIZE_MAX)) check_reads_back(compact, value, "compact");
    check_reads_back(to_pretty_json(value), value, "pretty");

    // Assigning from a child of the value itself.
    if (!value.items.empty()) {
        const JsonValue first = value.items[0];
        value = std::move(value.items[0]);
        if (!json_equal(value, first)) fail("move from own item");
    } else if (!value.members.empty()) {
        const JsonValue first = value.members[0].value;
        value = value.members[0].value;
        if (!json_equal(value, first)) fail("copy from own member");
    }
    return 0;
}
