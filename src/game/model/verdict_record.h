#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace dolvere::model {

class SaveFile;
class Trial;

// [trials won as prosecutor (convictions), trials lost as prosecutor
// (acquittals)] of the character named `who`. A table that is not an object,
// an entry that is not two numbers, and negative counts all read as 0.
std::array<int, 2> accuser_record(const nlohmann::json& save, std::string_view who);

// Adds a verdict to the prosecutor's record: an acquittal (won) to the second
// count, a conviction to the first. Nothing without a prosecutor (-1). A table
// that is not an object is replaced by a fresh one.
void count_accuser(nlohmann::json& save, int prosecutor, bool won);

// The accused recorded as acquitted for case i in the given mode: the texts
// of the "_who" list that are cast names, each once, in stored order.
std::vector<std::string> acquitted_names(const nlohmann::json& save, int i, bool in_appeal = false);

// The best final credit stored under key + "_best", truncated, or -1 when
// what is stored is not a number.
int previous_best(const nlohmann::json& save, std::string_view key);

// What the verdict recorded, for the verdict screen.
struct VerdictRecord {
    bool won = false;
    // The best credit stored for this case and mode before this verdict, or
    // -1 (always -1 for a daily trial, so no new-record line is shown).
    int previous_best = -1;
    // False in practice, where nothing reaches the save.
    bool recorded = false;
};

// The recording of the verdict in the save, without writing it: the
// checkpoint is erased, the prosecutor's record counted, then either the
// daily result (daily trial) or the case's result, way, honest flag, best
// credit and acquitted list (other trials). Practice records nothing.
VerdictRecord record_verdict(nlohmann::json& save, const Trial& trial);

// record_verdict, then the save is written (except in practice).
VerdictRecord record_verdict(SaveFile& file, const Trial& trial);

}  // namespace dolvere::model
