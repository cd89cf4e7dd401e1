#pragma once

#include <filesystem>

#include "core/result.h"
#include "game/draw/resources.h"

namespace dolvere::sheets {

// Contact sheets of the trial widgets, written into `out`.

// bands.png: bands typing and done, procedural and illustrated.
Result<void> write_bands(draw::Resources& drawing, const std::filesystem::path& out);
// bands_narrow.png: narrow bands, where French spacing decides the breaks.
Result<void> write_narrow_bands(draw::Resources& drawing, const std::filesystem::path& out);
// scoreboard_wide.png and scoreboard_narrow.png, the beam at several balances.
Result<void> write_scoreboards(draw::Resources& drawing, const std::filesystem::path& out);
// stamps.png: the stamp at each of its stages.
Result<void> write_stamps(draw::Resources& drawing, const std::filesystem::path& out);
// votes.png: votes of 5, 6, 7 and 12 at the start, mid-way and at the end.
Result<void> write_votes(draw::Resources& drawing, const std::filesystem::path& out);
// blips.wav and ticks.wav: the voice blips and the vote's ticks.
Result<void> write_sounds(const std::filesystem::path& out);

}  // namespace dolvere::sheets
