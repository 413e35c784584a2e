#pragma once
// Walks from a settings document's root along path segments: at an array a
// segment of digits is an index, at an object every segment is a key. The
// English texts of a document are found by the same walk in its English
// document, array elements matched by their "id". No files here.
#include <string>
#include <vector>

#include "foundation/json_value.h"

using PathSegments = std::vector<std::string>;

const JsonValue* json_at_segments(const JsonValue& document, const PathSegments& segments);
// The value of the second document at the place of the main document's
// value; array elements are matched by "id", those without one by position.
const JsonValue* counterpart_by_id(const JsonValue& main, const JsonValue& second, const PathSegments& segments);
// The segments that lead to that value in the second document; false when
// it has none.
bool counterpart_path_by_id(const JsonValue& main, const JsonValue& second, const PathSegments& segments,
                            PathSegments& path);
// The same, making in the second document whatever is missing on the way.
JsonValue* ensure_counterpart_by_id(const JsonValue& main, JsonValue& second, const PathSegments& segments);
bool is_all_digits(const std::string& text);
