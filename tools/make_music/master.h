#pragma once

#include <cstdint>
#include <vector>

namespace dolvere::music {

// The mastered loop and what it measures.
struct Mastered {
    std::vector<std::int16_t> samples;  // interleaved stereo
    double loudness_lufs = 0.0;
    double peak_dbfs = 0.0;
};

// Brings the mix to the target loudness, then rounds the peaks off softly
// under the ceiling, a few times over so both hold together.
Mastered master(std::vector<float> interleaved, double target_lufs, double ceiling_dbfs);

}  // namespace dolvere::music
