#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace dolvere::model {

// An enumeration's texts, listed in the order of its values (0, 1, ...): the
// one place where a typed value meets the text that is shown or stored for it.
template <typename Enum, std::size_t N>
struct EnumNames {
    std::array<std::string_view, N> texts;

    constexpr std::string_view of(Enum value) const { return texts[static_cast<std::size_t>(value)]; }

    // The value whose text this is; nothing for any other text.
    constexpr std::optional<Enum> find(std::string_view text) const {
        for (std::size_t i = 0; i < N; ++i) {
            if (texts[i] == text) return static_cast<Enum>(i);
        }
        return std::nullopt;
    }

    // Every value, in order.
    constexpr std::array<Enum, N> values() const {
        std::array<Enum, N> all{};
        for (std::size_t i = 0; i < N; ++i) all[i] = static_cast<Enum>(i);
        return all;
    }
};

}  // namespace dolvere::model
