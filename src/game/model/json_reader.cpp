/*
 * Checks text against a byte limit and a nesting limit before the JSON parser sees it, then
 * returns either the value or a French phrase saying why there is none. The size is tested first,
 * then the depth by a plain character scan, and the parser builds a value last. When it refuses
 * the text, a second parse collects the message and the position. Writing turns a value back into
 * compact text, reporting failure as an empty optional rather than an exception.
 */
#include "game/model/json_reader.h"

#include <cstdio>

namespace dolvere::model {

// Scans the characters once without recursion and builds nothing. With a limit of 64, the 65th
// bracket open at once returns 65 and the rest is not read.
int json_nesting_depth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool in_string = false;
    bool escaped = false;
    for (char c : text) {
        if (in_string) {
            // The character after a backslash is consumed here, so an escaped quote does not end
            // the string and a bracket following it is still text.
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
            case '"': in_string = true; break;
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
                // A stray closing bracket cannot push the depth below zero, which would hide later
                // nesting from the limit.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

namespace {

// Takes nothing from a parse but its first error: the parser's message,
// without nlohmann's "[json.exception.parse_error.101] " tag.
class ErrorOnly final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string message;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        message = e.what();
        const auto end = message.find("] ");
        if (message.rfind("[json.exception", 0) == 0 && end != std::string::npos) message = message.substr(end + 2);
        // False stops the parser at this first error, so no later one can overwrite the message.
        return false;
    }
};

// The parser's message in French: what went wrong, and where ("line 2,
// column 5" in nlohmann's words).
std::string parser_message(std::string_view text) {
    ErrorOnly errors;
    nlohmann::json::sax_parse(text.begin(), text.end(), &errors);
    const std::string& m = errors.message;
    if (m.empty()) return "illisible";
    std::string out = m.find("end of input") != std::string::npos ? "le texte s'arrête trop tôt" : "syntaxe incorrecte";
    int line = 0, column = 0;
    const auto at = m.find("at line ");
    if (at != std::string::npos && std::sscanf(m.c_str() + at, "at line %d, column %d", &line, &column) == 2)
        out += " ligne " + std::to_string(line) + ", colonne " + std::to_string(column);
    return out;
}

}  // namespace

bool within_json_bounds(std::string_view text) {
    return text.size() <= MAX_JSON_BYTES && json_nesting_depth(text, MAX_JSON_DEPTH) <= MAX_JSON_DEPTH;
}

JsonReading read_bounded_json(std::string_view text) {
    if (text.size() > MAX_JSON_BYTES)
        return {std::nullopt, "dépasse " + std::to_string(MAX_JSON_BYTES) + " octets"};
    // Must come before the parse, so that no value deeper than the limit is ever built.
    if (json_nesting_depth(text, MAX_JSON_DEPTH) > MAX_JSON_DEPTH) {
        return {std::nullopt, "s'imbrique sur plus de " + std::to_string(MAX_JSON_DEPTH) + " niveaux"};
    }
    try {
        // With exceptions off, bad text yields a discarded value instead of a throw; only then is
        // the text parsed again for its message.
        nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (value.is_discarded()) return {std::nullopt, "n'est pas du JSON valide : " + parser_message(text)};
        return {std::move(value), ""};
    } catch (...) {
        // Only an allocation failure can get here; treat it as unreadable data.
        return {std::nullopt, "n'est pas du JSON valide : trop gros pour la mémoire"};
    }
}

std::optional<nlohmann::json> parse_bounded_json(std::string_view text) { return read_bounded_json(text).value; }

std::optional<std::string> write_compact_json(const nlohmann::json& value) {
    try {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace dolvere::model
