#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/model/cast.h"
#include "game/model/content.h"
#include "game/model/random_source.h"
#include "game/model/trial_state.h"

namespace dolvere::model {

// The effect of assuming a truth.
struct ConfessEffect {
    int ds = 0;
    int tg = 0;
};

// What a round decision did. A refused decision changes nothing at all; a
// decision that does not end the round (an objection to a true statement, or
// declaring it true) leaves the player to assume or bluff.
struct Outcome {
    bool accepted = true;
    bool round_over = false;
    std::string head;     // the outcome header when the round is over
    std::string message;  // the outcome message when the round is over
};

// How a trial ended, for the verdict screen.
struct VerdictWay {
    std::string title;
    std::string text;
};

// The note of the truth options after an objection to a true statement.
inline constexpr std::string_view OBJECTION_NOTE =
    "−6 crédit : cette pièce ne contredit pas la déclaration. Il faut maintenant l'assumer ou bluffer.";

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
    // due inside the rules: after commit_round ("result", message), after an
    // objection to a true claim ("truth", OBJECTION_NOTE), and after each
    // cross-examination decision ("cross" while lies remain, else "cross_result").
    std::function<void(std::string_view screen, std::string_view detail)> on_checkpoint;

    const Content& content() const { return *_content; }
    const Story& story() const;  // the current case: stories[story_i]

    // Thresholds and starts, with the appeal bonus and the daily rule.
    int win_sway() const;
    int start_credit() const;
    int start_trust() const;
    RuleModifier rule() const { return daily_mod(state.daily); }

    const Fact& cur() const { return state.facts.at(static_cast<std::size_t>(state.round_i)); }
    bool rounds_over() const { return state.round_i >= static_cast<int>(state.facts.size()); }

    // One of the eleven cast indices other than `a`, drawn uniformly.
    int pick_prosecutor(int a);
    // Resets the trial for accused `a`; forced_prosecutor -1 draws one.
    void start_trial(int a, int forced_prosecutor = -1);

    void apply(int ds, int tg);
    ConfessEffect confess_eval(const Fact& f) const;
    int lie_need(const Fact&) const { return LIE_COST; }
    int lie_gain(const Fact&) const { return LIE_GAIN; }
    int maintain_cost() const { return 1 + state.maintained; }

    // The accused's line of that kind from the voices table, else the fallback.
    std::string voice(std::string_view kind, std::string_view fallback) const;

    // Round start: empties the choices and takes the snapshot.
    void round_start();
    // Ends the current round and returns its fact.
    const Fact& commit_round(std::string_view head, std::string_view msg);

    // The decisions of a round.
    Outcome play_truth(const EvidencePiece& d);
    Outcome judge_true();
    Outcome play_confess();
    Outcome play_lie();  // refused while trust < LIE_COST

    // The cross-examination.
    void cross_start();
    bool cross_over() const { return state.cross_i >= static_cast<int>(state.lies.size()); }
    const Fact& cross_lie() const { return state.lies.at(static_cast<std::size_t>(state.cross_i)); }
    bool cross_maintain();  // false (and nothing changes) while trust < maintain_cost()
    void cross_avow();

    bool won() const { return state.sway >= win_sway(); }
    VerdictWay verdict_way(bool won) const;

    // Fires on_state_changed, for code that sets `state` itself (a resumed trial).
    void notify_state_changed() { changed(); }

private:
    void changed();
    void checkpoint(std::string_view screen, std::string_view detail);

    const Content* _content;
    RandomSource _random;
};

// "acquittée" for a feminine row, else "acquitté".
std::string acquitted_word(int a);

// The jury's votes for acquittal, 0..12: a majority exactly when credit
// reaches the threshold.
int votes_for_credit(double credit, int threshold);

// The prefix of the save keys of case i's result: "pb_i", or "pa_i" in appeal.
std::string result_key(int i, bool in_appeal);

}  // namespace dolvere::model
