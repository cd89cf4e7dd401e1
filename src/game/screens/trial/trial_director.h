#pragma once

#include <cstddef>
#include <string>

#include "game/model/trial.h"

namespace dolvere::model {
class Progress;
}

namespace dolvere::screens {

class Navigator;
class Transitions;
struct ScreenContext;

// Runs a trial: every decision goes decision -> rule step -> transition(s)
// -> next screen here, in one readable sequence, and nowhere else. The
// screens ask for a decision; the rules are model::Trial's; the effects of
// an outcome come from its row in outcome_effects.
class TrialDirector {
public:
    TrialDirector(model::Trial& trial, model::Progress& progress, Navigator& navigator, Transitions& transitions);
    void attach(ScreenContext& ctx) { _ctx = &ctx; }

    // A new trial, from its opening (face-off, gavel, first round card).
    void start(const model::TrialSetup& setup);
    // The same trial again: the same mode, case and accused.
    void replay() { start(_trial->setup()); }
    // The stored trial, straight back to its screen; false when there is
    // none to resume.
    bool resume();
    // Ends a practice trial or erases the stored one; false for a practice.
    bool abandon();
    // After a reset of the progress: no trial in memory either.
    void forget();

    // The round's decisions.
    void play_truth(std::size_t piece);
    void judge_true();
    void confess();
    void lie();
    void continue_trial();
    // The cross-examination's.
    void maintain();
    void avow();
    // From the cross-examination's summary (or the last round, with no lie).
    void verdict();

    // Where a round screen's scoreboard counts from; it ends on the values of now.
    model::LastShown scoreboard_step() { return _trial->scoreboard_step(); }

    // The next round's card, or the cross-examination once the rounds are over.
    void next_round();

private:
    void show_evidence();
    void cross_examination();
    void resolve(model::RoundOutcome outcome, const std::string& message, const model::Fact& fact);
    void show_result(const std::string& message, const model::Fact& fact);
    std::string accused_id() const;
    std::string prosecutor_id() const;  // "" without a prosecutor

    model::Trial* _trial;
    model::Progress* _progress;
    Navigator* _navigator;
    Transitions* _transitions;
    ScreenContext* _ctx = nullptr;
};

}  // namespace dolvere::screens
