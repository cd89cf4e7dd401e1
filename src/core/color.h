#pragma once

#include <cstdint>

namespace dolvere {

// A colour with real channels in 0..1. The palette and every derived shade of
// the game go through this one type, so the model's cast colours and the
// drawing code agree to the bit.
struct Color {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

    // 0xRRGGBB, opaque unless told otherwise.
    static constexpr Color from_hex(std::uint32_t rgb, double alpha = 1.0) {
        return Color{static_cast<double>((rgb >> 16) & 0xffu) / 255.0, static_cast<double>((rgb >> 8) & 0xffu) / 255.0,
                     static_cast<double>(rgb & 0xffu) / 255.0, alpha};
    }

    // The same colour with its alpha replaced.
    constexpr Color at_alpha(double alpha) const { return Color{r, g, b, alpha}; }

    // Each channel moved the fraction `amount` of the way to 1; alpha kept.
    constexpr Color lightened(double amount) const {
        return Color{r + (1.0 - r) * amount, g + (1.0 - g) * amount, b + (1.0 - b) * amount, a};
    }

    // Each channel scaled by 1 - amount; alpha kept.
    constexpr Color darkened(double amount) const {
        return Color{r * (1.0 - amount), g * (1.0 - amount), b * (1.0 - amount), a};
    }

    // 0xRRGGBB with each channel rounded to the nearest step (alpha ignored).
    constexpr std::uint32_t to_hex() const {
        auto channel = [](double c) {
            const double clamped = c < 0.0 ? 0.0 : (c > 1.0 ? 1.0 : c);
            return static_cast<std::uint32_t>(clamped * 255.0 + 0.5);
        };
        return (channel(r) << 16) | (channel(g) << 8) | channel(b);
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace dolvere
