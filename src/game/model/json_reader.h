#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dolvere::model {

// Stored JSON larger or deeper than this is treated as damaged. The save is a
// few kilobytes and a handful of levels deep; the bounds keep a hostile or
// corrupted file from exhausting memory, and keep every later dump or copy of
// the value (both recursive in nlohmann-json) from overflowing the stack.
inline constexpr std::size_t MAX_JSON_BYTES = 4u * 1024u * 1024u;
inline constexpr int MAX_JSON_DEPTH = 64;

// Whether text is within the bounds above. The reader refuses what is not,
// so the writer checks the same before storing anything.
bool within_json_bounds(std::string_view text);

// Text read as JSON within the bounds above: the value, or why there is none.
struct JsonReading {
    std::optional<nlohmann::json> value;
    // For messages that name the file first: "is larger than 4194304 bytes",
    // "nests deeper than 64 levels", or "is not valid JSON: " followed by the
    // parser's account ("parse error at line 2, column 1: ...").
    std::string problem;
};

// Reads text as JSON within the bounds above; never throws.
JsonReading read_bounded_json(std::string_view text);

// The value alone: nothing for text that is too large, too deep or not JSON.
std::optional<nlohmann::json> parse_bounded_json(std::string_view text);

// Deepest nesting of arrays and objects in the text, counting the outermost
// as 1; stops counting once `limit` is passed. Brackets inside strings do not
// count. Meaningful only for text that is otherwise JSON.
int json_nesting_depth(std::string_view text, int limit);

// Compact UTF-8 JSON text of the value; invalid UTF-8 in a string is replaced
// rather than thrown on. Returns nothing only if even that fails.
std::optional<std::string> write_compact_json(const nlohmann::json& value);

}  // namespace dolvere::model
