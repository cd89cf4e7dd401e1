#pragma once

#include <cstdint>

#include "loop_buffer.h"

namespace dolvere::music {

// "Tribunal": 24 bars of D minor at 125 beats a minute (46.08 s), one turn
// of the loop. A galloping bass, four on the floor, off-beat chord stabs, a
// pad chopped into eighths, and a four-bar motif that climbs to the dominant;
// a breakdown at bar 17 rises back into the full band, and the last bar's
// chromatic bass walks back into the first.
inline constexpr std::int64_t SIXTEENTH = 5292;  // frames at 44.1 kHz, 125 BPM
inline constexpr std::int64_t BAR = 16 * SIXTEENTH;
inline constexpr int BARS = 24;
inline constexpr std::int64_t LOOP_FRAMES = BARS * BAR;

// The mixed loop, before mastering.
LoopBuffer compose();

}  // namespace dolvere::music
