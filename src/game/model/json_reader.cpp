#include "game/model/json_reader.h"

namespace dolvere::model {

int json_nesting_depth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool in_string = false;
    bool escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            in_string = true;
            break;
        case '[':
        case '{':
            ++depth;
            if (depth > deepest) {
                deepest = depth;
                if (deepest > limit) return deepest;
            }
            break;
        case ']':
        case '}':
            if (depth > 0) --depth;
            break;
        default:
            break;
        }
    }
    return deepest;
}

bool within_json_bounds(std::string_view text) {
    return text.size() <= MAX_JSON_BYTES && json_nesting_depth(text, MAX_JSON_DEPTH) <= MAX_JSON_DEPTH;
}

std::optional<nlohmann::json> parse_bounded_json(std::string_view text) {
    if (!within_json_bounds(text)) return std::nullopt;
    try {
        nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    } catch (...) {
        // Only an allocation failure can get here; treat it as unreadable data.
        return std::nullopt;
    }
}

std::optional<std::string> write_compact_json(const nlohmann::json& value) {
    try {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace dolvere::model
