#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/result.h"
#include "game/model/content.h"

namespace dolvere::model {

// Loads the seven data files from `resource_dir`/data, checks them, merges the
// practice arguments and rotates each case's evidence. On a broken file the
// error names the file, the JSON path and the problem, e.g.
// "data/story3.json: facts[4].derived has 2 pieces, 3 expected".
Result<Content> load_content(const std::filesystem::path& resource_dir);

// Every problem of the data folder, in file order; empty when it is sound.
// Stricter than the loading: it also reports accusers-file problems and names
// that are not cast names, which the game tolerates by taking defaults, and
// authoring slips the game plays as written (an invented claim that no piece
// refutes, two pieces of one fact sharing a level, a source without its final
// full stop, a case the truth alone cannot win or wins even in appeal).
std::vector<std::string> check_content(const std::filesystem::path& resource_dir);

// The evidence rotation of the fact at `fact_index` of case `case_index`: the
// pieces from (case_index + fact_index) mod n to the end, then the rest, so
// the refuting piece does not sit on the same button every round.
void rotate_evidence(std::vector<EvidencePiece>& pieces, int case_index, int fact_index);

}  // namespace dolvere::model
