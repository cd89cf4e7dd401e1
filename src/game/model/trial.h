#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/cast.h"
#include "game/model/checkpoint_screen.h"
#include "game/model/content.h"
#include "game/model/random_source.h"
#include "game/model/rule_set.h"
#include "game/model/trial_setup.h"
#include "game/model/trial_state.h"

namespace dolvere::model {

// The effect of assuming a truth.
struct ConfessEffect {
    int credit_delta = 0;
    int confidence_delta = 0;
};

// What a round decision did. A refused decision changes nothing at all; a
// decision that does not end the round (an objection to a true statement, or
// declaring it true) leaves the player to assume or bluff.
struct Decision {
    bool accepted = true;
    std::optional<RoundOutcome> outcome;  // empty while the round goes on
    std::string message;                  // the outcome message when the round is over

    bool round_over() const { return outcome.has_value(); }
};

// How a trial ended, for the verdict screen.
struct VerdictWay {
    std::string title;
    std::string text;
};

// The note of the truth options after an objection to a true statement.
std::string objection_note();

// Whether a round's choices hold an objection to a true statement: its
// choice line begins with these words.
inline constexpr std::string_view OBJECTION_PREFIX = "Objection à une vérité";
bool holds_objection(const std::vector<std::string>& round_choices);

// The rules engine of one trial: the state plus every decision as a change of
// it. It shows nothing; the screens call it and read `state`.
class Trial {
public:
    // `content` must outlive the trial.
    explicit Trial(const Content& content, RandomSource random = system_random_source());

    TrialState state;

    // Called at the end of start_trial and after every apply, so the stage can
    // mirror the credit, the accused's colour and look.
    std::function<void(const TrialState&)> on_state_changed;
    // Called with the screen to reopen and its detail wherever a checkpoint is
    // due inside the rules: after commit_round (result, message), after an
    // objection to a true claim (truth, objection_note()), and after each
    // cross-examination decision (cross while lies remain, else cross_result).
    std::function<void(CheckpointScreen screen, std::string_view detail)> on_checkpoint;

    const Content& content() const { return *_content; }
    const Story& story() const;  // the current case: stories[case_index]

    // Thresholds and starts, with the appeal bonus and the daily rule.
    int win_threshold() const;
    int start_credit() const;
    int start_confidence() const;
    RuleModifier rule() const { return daily_mod(state.daily); }
    // Every number of this trial's rules, the daily rule and the appeal included.
    RuleSet rules() const { return rule_set(state.case_index, state.appeal, rule()); }
    TrialMode mode() const;

    const Fact& current_fact() const { return state.facts.at(static_cast<std::size_t>(state.round_index)); }
    // The fact of the round that ended last (round_index must be above 0):
    // what the result screen and its claim shot show once a decision has
    // moved current_fact() on.
    const Fact& finished_fact() const { return state.facts.at(static_cast<std::size_t>(state.round_index - 1)); }
    bool rounds_over() const { return state.round_index >= static_cast<int>(state.facts.size()); }

    // One of the eleven cast indices other than `accused`, drawn uniformly.
    int pick_prosecutor(int accused);
    // Starts a trial of the setup's mode: the mode flags, the case and the
    // accused (a daily trial's from its draw), then start_trial.
    void start(const TrialSetup& setup);
    // The setup that plays the same trial again (a daily trial: today's draw
    // of the same date).
    TrialSetup setup() const;
    // Resets the trial for cast index `accused` in the mode already set;
    // forced_prosecutor -1 draws one.
    void start_trial(int accused, int forced_prosecutor = -1);

    // Where the next scoreboard counts from (what the previous one ended
    // on); from now on, the scoreboard ends on the values of now.
    LastShown scoreboard_step();

    // Adds the changes, keeping credit and confidence within their limits.
    void apply(int credit_delta, int confidence_delta);
    ConfessEffect confess_eval(const Fact& f) const;
    int lie_confidence_cost(const Fact&) const { return rules().lie_cost; }
    int lie_credit_gain(const Fact&) const { return rules().lie_gain; }
    // Whether a bluff is possible now.
    bool can_lie() const { return state.confidence >= rules().lie_cost; }
    int maintain_cost() const { return 1 + state.maintained; }

    // The accused's line of that kind from the voices table, else the fallback.
    std::string voice(std::string_view kind, std::string_view fallback) const;

    // Round start: empties the choices and takes the snapshot.
    void round_start();
    // Ends the current round and returns its fact.
    const Fact& commit_round(RoundOutcome outcome, std::string_view message);

    // The decisions of a round.
    Decision play_truth(const EvidencePiece& piece);
    Decision judge_true();
    Decision play_confess();  // refused on an invented claim
    Decision play_lie();      // refused on an invented claim, and while !can_lie()

    // The cross-examination. Each lie's snapshot is taken as it comes up.
    void cross_start();
    bool cross_over() const { return state.cross_index >= static_cast<int>(state.lies.size()); }
    const Fact& cross_lie() const { return state.lies.at(static_cast<std::size_t>(state.cross_index)); }
    bool cross_maintain();  // false (and nothing changes) while confidence < maintain_cost()
    void cross_avow();

    bool won() const { return state.credit >= win_threshold(); }
    VerdictWay verdict_way(bool won) const;

    // Fires on_state_changed, for code that sets `state` itself (a resumed trial).
    void notify_state_changed() { changed(); }

private:
    void changed();
    void checkpoint(CheckpointScreen screen, std::string_view detail);

    const Content* _content;
    RandomSource _random;
};

// Cast member `index`'s line of that kind from the voices table, else the
// fallback (also for an index outside the cast). The face-off, selection,
// daily and gallery screens quote any character's motto, not only the accused's.
std::string voice_line(const Content& content, int index, std::string_view kind, std::string_view fallback = "");
// A character's motto, "" when it has none.
std::string motto_of(const Content& content, int index);

// "acquittée" for a feminine row, else "acquitté".
std::string acquitted_word(int accused);

// The jury's votes for acquittal, 0..12: a majority exactly when credit
// reaches the threshold.
int votes_for_credit(double credit, int threshold);

// The prefix of the save keys of case i's result: "pb_i", or "pa_i" in appeal.
std::string result_key(int i, bool in_appeal);

}  // namespace dolvere::model
