#pragma once

#include <filesystem>

#include "core/result.h"
#include "game/draw/resources.h"

namespace dolvere::sheets {

// Contact sheets of the trial widgets, each a PNG in `out`.
Result<void> write_bands(draw::Resources& drawing, const std::filesystem::path& out);       // bands.png
Result<void> write_narrow_bands(draw::Resources& drawing, const std::filesystem::path& out);  // bands_narrow.png
Result<void> write_scoreboards(draw::Resources& drawing, const std::filesystem::path& out); // scoreboard_wide.png, scoreboard_narrow.png
Result<void> write_stamps(draw::Resources& drawing, const std::filesystem::path& out);      // stamps.png
Result<void> write_votes(draw::Resources& drawing, const std::filesystem::path& out);       // votes.png
// The voice blips and the vote's ticks as they would sound.
Result<void> write_sounds(const std::filesystem::path& out);      // blips.wav, ticks.wav

}  // namespace dolvere::sheets
