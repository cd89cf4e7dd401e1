#pragma once

#include <vector>

namespace dolvere::audio {

// Integrated loudness in LUFS of interleaved float audio (1 or 2 channels),
// as broadcast meters measure it: K-weighted mean square over 400 ms blocks
// every 100 ms, gated at −70 LUFS and then 10 LU under the ungated mean.
// −inf for silence or audio shorter than one block.
double integrated_loudness(const std::vector<float>& interleaved, int channels, double sample_rate);

// The largest absolute sample, in dB relative to full scale (1.0).
double sample_peak_db(const std::vector<float>& interleaved);

}  // namespace dolvere::audio
