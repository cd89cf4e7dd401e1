#pragma once

#include <cmath>

namespace dolvere::audio {

// Amplitude factor of a level in decibels: −6 dB halves, 0 dB keeps, −80 dB
// is 1/10000 (inaudible, yet still a level the player can raise again).
inline double db_to_gain(double db) { return std::pow(10.0, db / 20.0); }
inline double gain_to_db(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -INFINITY; }

}  // namespace dolvere::audio
