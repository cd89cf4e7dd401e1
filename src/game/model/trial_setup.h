#pragma once

#include <string>

namespace dolvere::model {

// Which kind of trial runs: a case in first instance, its appeal, the trial
// of the day, or the guided practice.
enum class TrialMode { normal, appeal, daily, practice };

// Everything a trial starts from. A daily trial takes its case, accused and
// prosecutor from the draw of `date` and ignores the other fields; the
// practice plays its own two facts on the first case's threshold.
struct TrialSetup {
    TrialMode mode = TrialMode::normal;
    int case_index = 0;
    int accused = 0;
    std::string date;  // "YYYY-MM-DD", for a daily trial
};

}  // namespace dolvere::model
