#pragma once

#include <cstdint>
#include <functional>

#include "game/stage/eye_sheet_cache.h"
#include "game/stage/stage_paint.h"

namespace dolvere::stage {

// A uniform draw in [lo, hi]. The eyes' jitter takes its draws from one, so
// tests can pin it.
using UniformSource = std::function<double(double lo, double hi)>;
// Draws from a generator seeded from the system's entropy.
UniformSource system_uniform_source();
// Draws that follow from `seed` alone, the same on every run.
UniformSource seeded_uniform_source(std::uint64_t seed);

// The moments of a close-up at progress p (0 to 1).
struct EyesMoment {
    double p = 0.0;
    double openness = 0.0;
    double cy = 340.0;    // the band's centre height
    double band_h = 0.0;  // 0 draws nothing past the flash
    double jitter = 0.0;  // amplitude of the eyes' shaking
    int frame = 0;        // the sheet frame the drawn eyes show
    double scale = 3.0;   // of the drawn eyes' frames
};
EyesMoment eyes_moment(const StageState& st);

// The eyes close-up: a tilted black band with the eyes of the speaker in the
// close-up's colour and a shouted caption under them.
void draw_eyes_overlay(const StagePaint& p, EyeSheetCache& sheets, const UniformSource& uniform);

}  // namespace dolvere::stage
