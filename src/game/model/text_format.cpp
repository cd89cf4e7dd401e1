#include "game/model/text_format.h"

#include "core/utf8.h"

namespace dolvere::model {

std::string signed_int(int value) {
    // Built by appending, not as `"+" + std::to_string(value)`: g++ 12 at -O2
    // and above warns falsely (-Wrestrict) on a short literal added to a
    // temporary string.
    std::string out = value >= 0 ? "+" : "";
    out += std::to_string(value);
    return out;
}

std::string loss_text(int amount) { return "−" + std::to_string(amount); }

std::string change_text(int credit_delta, int confidence_delta) {
    std::string out = signed_int(credit_delta) + " crédit";
    if (confidence_delta > 0) out += ", +" + std::to_string(confidence_delta) + " confiance";
    return out;
}

std::string capitalized(const std::string& text) {
    auto code_points = utf8::decode(text);
    if (code_points.empty()) return text;
    std::string first;
    utf8::append(first, code_points.front());
    std::string rest;
    for (std::size_t i = 1; i < code_points.size(); ++i) utf8::append(rest, code_points[i]);
    return utf8::to_upper(first) + rest;
}

}  // namespace dolvere::model
