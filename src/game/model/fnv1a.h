#pragma once

#include <cstdint>
#include <string_view>

namespace dolvere::model {

// 32-bit FNV-1a of the bytes of the text. Stable on every platform and run:
// the daily draw depends on it, so it must never change.
constexpr std::uint32_t fnv1a_32(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace dolvere::model
