/*
 * Plays one trial by changing `state`: start sets the mode and case, start_trial resets the trial,
 * and each round decision moves credit and confidence. A decision that ends the round goes through
 * commit_round, which logs it and advances to the next fact. Bluffs gather in `lies`, which the
 * cross-examination walks with cross_index, and the counts of bluffs and maintained lies choose
 * the verdict text. Round deltas are measured against `snap`, so round_start has to run between
 * rounds, and cross_start once they are over.
 */
#include "game/model/trial.h"

#include <algorithm>
#include <cmath>

#include "game/model/daily.h"
#include "game/model/practice_content.h"
#include "game/model/text_format.h"

namespace dolvere::model {

namespace {

std::string objection_line(const RuleSet& r) {
    return std::string(OBJECTION_PREFIX) + " établie : " + loss_text(r.error_cost) + " crédit.";
}

// Zélie Fontaine defends the practice trial.
constexpr int PRACTICE_ACCUSED = 10;

// Both helpers leave the outcome empty, so round_over() is false for either; only `accepted` tells
// a refusal from a round that continues.
Decision refused() { return Decision{false, std::nullopt, ""}; }
Decision round_goes_on() { return Decision{true, std::nullopt, ""}; }

}  // namespace

bool holds_objection(const std::vector<std::string>& round_choices) {
    return std::any_of(round_choices.begin(), round_choices.end(),
                       [](const std::string& line) { return line.starts_with(OBJECTION_PREFIX); });
}

std::string objection_note() {
    return loss_text(rule_set(0).error_cost) +
           " crédit : cette pièce ne contredit pas la déclaration. Il faut maintenant l'assumer ou bluffer.";
}

// An empty source passed in is replaced by the system one, because pick_prosecutor calls _random
// without checking it.
Trial::Trial(const Content& content, RandomSource random)
    : _content(&content), _random(random ? std::move(random) : system_random_source()) {}

const Story& Trial::story() const {
    // Static, so the reference returned for an index outside the stories stays valid after the
    // call.
    static const Story no_story{};
    if (state.case_index < 0 || state.case_index >= static_cast<int>(_content->stories.size())) return no_story;
    return _content->stories[static_cast<std::size_t>(state.case_index)];
}

int Trial::win_threshold() const { return rules().win_threshold; }

int Trial::start_credit() const { return rules().start_credit; }

int Trial::start_confidence() const { return rules().start_confidence; }

// start sets at most one of the three markers, so setup() gets back the mode that start was given.
TrialMode Trial::mode() const {
    if (state.practice) return TrialMode::practice;
    if (state.daily) return TrialMode::daily;
    return state.appeal ? TrialMode::appeal : TrialMode::normal;
}

void Trial::start(const TrialSetup& setup) {
    TrialState& s = state;
    s.practice = setup.mode == TrialMode::practice;
    s.appeal = setup.mode == TrialMode::appeal;
    // Cleared for every mode: rules() takes the daily modifier from this record, and a leftover
    // one would carry its rule into an ordinary trial.
    s.daily.reset();
    switch (setup.mode) {
        case TrialMode::daily: {
            const DailyRecord d = daily_draw(setup.date);
            // The record and the case index are stored before start_trial runs, since it reads
            // both through rules() and story().
            s.daily = d;
            s.case_index = d.story;
            start_trial(d.character, d.prosecutor);
            return;
        }
        case TrialMode::practice:
            // The practice borrows the first case's threshold and backdrop.
            s.case_index = 0;
            start_trial(PRACTICE_ACCUSED);
            return;
        case TrialMode::normal:
        case TrialMode::appeal:
            s.case_index = setup.case_index;
            start_trial(setup.accused);
            return;
    }
}

TrialSetup Trial::setup() const {
    return TrialSetup{mode(), state.case_index, state.accused, state.daily ? state.daily->date : std::string()};
}

LastShown Trial::scoreboard_step() {
    const LastShown from = state.last_shown;
    state.last_shown = LastShown{state.credit, state.confidence};
    return from;
}

int Trial::pick_prosecutor(int accused) {
    // Draw among the eleven others: positions at or past the accused's shift up by one.
    const int last = static_cast<int>(CAST_SIZE) - (is_cast_index(accused) ? 2 : 1);
    // With accused 4 the draw covers 0 to 10: 3 stays 3, 4 becomes 5 and 10 becomes 11. The clamp
    // holds a source that answers outside the range it was given. An accused outside the cast
    // removes nobody from the draw.
    int drawn = std::clamp(_random(0, last), 0, last);
    if (is_cast_index(accused) && drawn >= accused) ++drawn;
    return drawn;
}

// The mode flags, the daily record and case_index are inputs here and are left alone; the facts
// and the opening credit and confidence are derived from them.
void Trial::start_trial(int accused, int forced_prosecutor) {
    TrialState& s = state;
    s.trial_history.clear();
    s.cross_history.clear();
    s.reaction = Reaction{"", Expression::smug};
    s.cross_penalty = 0;
    s.credit_before_cross = 0;
    s.lies.clear();
    s.lie_rounds.clear();
    s.maintained = s.avowed = s.errors = s.cross_index = 0;

    s.accused = accused;
    // A forced prosecutor that is not a cast member, or is the accused, would
    // break the trial's invariant: draw one instead.
    s.prosecutor = (is_cast_index(forced_prosecutor) && forced_prosecutor != accused) ? forced_prosecutor
                                                                                      : pick_prosecutor(accused);

    s.facts = s.practice ? PRACTICE : story().facts;
    s.round_index = 0;

    const RuleSet r = rules();
    s.credit = std::clamp(r.start_credit, 0, r.max_credit);
    s.confidence = std::clamp(r.start_confidence, 0, r.max_confidence);
    // Equal to the opening values, so the first scoreboard_step counts from them and not from
    // where an earlier trial ended.
    s.last_shown = LastShown{s.credit, s.confidence};

    s.bluffs = s.refutations = s.confessions = 0;
    s.round_choices.clear();
    s.objected_to_truth = false;
    s.snap = Snap{s.credit, s.confidence};
    changed();
}

// Whatever passes a limit is lost: at credit 3, a change of -6 leaves 0. commit_round logs the
// difference from `snap`, so it would record -3 for that round, not -6.
void Trial::apply(int credit_delta, int confidence_delta) {
    const RuleSet r = rules();
    state.credit = std::clamp(state.credit + credit_delta, 0, r.max_credit);
    state.confidence = std::clamp(state.confidence + confidence_delta, 0, r.max_confidence);
    changed();
}

// The gain is cut to the room left below the maximum, so the announced figure is the confidence
// really gained: a gain of 2 with one point of room is reported as 1.
ConfessEffect Trial::confess_eval(const Fact&) const {
    const RuleSet r = rules();
    return ConfessEffect{-r.confess_cost, std::min(r.confess_gain, r.max_confidence - state.confidence)};
}

std::string Trial::voice(std::string_view kind, std::string_view fallback) const {
    return voice_line(*_content, state.accused, kind, fallback);
}

void Trial::round_start() {
    state.round_choices.clear();
    state.objected_to_truth = false;
    // commit_round subtracts this snapshot to get the round's changes, so it must be taken before
    // the first decision touches either value.
    state.snap = Snap{state.credit, state.confidence};
}

const Fact& Trial::commit_round(RoundOutcome outcome, std::string_view message) {
    const Fact& f = current_fact();
    std::string choice;
    // A round can hold several choices, such as an objection followed by a bluff; they are joined
    // oldest first, one per line.
    for (const auto& line : state.round_choices) {
        if (!choice.empty()) choice += '\n';
        choice += line;
    }
    RoundEntry entry;
    entry.topic = f.topic;
    entry.outcome = outcome;
    entry.credit = state.credit - state.snap.credit;
    entry.confidence = state.confidence - state.snap.confidence;
    entry.total = state.credit;
    entry.choice = std::move(choice);
    entry.reason = std::string(message);
    entry.truth = f.truth.text;
    entry.source = f.truth.source;
    // An objection to a true claim leaves the round open, so the final outcome is the later
    // confession or bluff. The flag keeps the round marked as an error whatever that outcome is.
    entry.error = is_error(outcome) || state.objected_to_truth;
    state.trial_history.push_back(std::move(entry));
    // Advanced before the checkpoint, so its handler finds the round already finished. From here
    // current_fact() means the next fact, and throws after the last round, hence the -1 below.
    state.round_index += 1;
    checkpoint(CheckpointScreen::result, message);
    return state.facts[static_cast<std::size_t>(state.round_index - 1)];
}

Decision Trial::play_truth(const EvidencePiece& piece) {
    if (rounds_over()) return refused();
    const Fact& f = current_fact();
    const RuleSet r = rules();
    state.round_choices.push_back("Pièce choisie : " + piece.text);
    // `incriminating` marks a true claim. No piece can refute it, so the choice costs credit but
    // the round stays open for play_confess or play_lie.
    if (f.incriminating) {
        state.round_choices.push_back(objection_line(r));
        state.errors += 1;
        state.objected_to_truth = true;
        apply(-r.error_cost, 0);
        checkpoint(CheckpointScreen::truth, objection_note());
        return round_goes_on();
    }
    const auto found = _content->arguments.find(f.id);
    // A named object instead of a temporary in the conditional below, so `entry` can refer to
    // either one without copying the entry found.
    const ArgumentEntry none{};
    const ArgumentEntry& entry = found != _content->arguments.end() ? found->second : none;
    Decision out;
    if (entry.refutes(piece.level)) {
        state.refutations += 1;
        apply(r.refute_gain, r.refute_confidence_gain);
        state.reaction = Reaction{voice("refute", "Objection !") + " " + piece.text, Expression::happy};
        out.outcome = RoundOutcome::refuted;
        out.message = signed_int(r.refute_gain) + " crédit. " + entry.explanation;
    } else {
        state.errors += 1;
        apply(-r.error_cost, 0);
        state.reaction = Reaction{voice("mistake", "Ce fait ne contredit pas son affirmation."), Expression::shock};
        out.outcome = RoundOutcome::off_topic;
        out.message = loss_text(r.error_cost) + " crédit. " + entry.explanation;
    }
    // Comes after apply, because the logged changes and total are read from the updated state.
    commit_round(*out.outcome, out.message);
    return out;
}

Decision Trial::judge_true() {
    if (rounds_over()) return refused();
    const Fact& f = current_fact();
    state.round_choices.emplace_back("Déclaration reconnue comme vraie.");
    // Recognising a true claim costs nothing and ends nothing; the round waits for play_confess or
    // play_lie. Only an invented claim goes on to the penalty below.
    if (f.incriminating) return round_goes_on();
    const auto found = _content->arguments.find(f.id);
    const std::string explanation = found != _content->arguments.end() ? found->second.explanation : "";
    const int cost = rules().error_cost;
    state.errors += 1;
    apply(-cost, 0);
    state.reaction = Reaction{"C'est… c'est exact, je le reconnais.", Expression::shock};
    Decision out{true, RoundOutcome::trapped,
                 "Vous avez accepté une invention : " + loss_text(cost) + " crédit. " + explanation};
    commit_round(*out.outcome, out.message);
    return out;
}

Decision Trial::play_confess() {
    // Assuming and bluffing answer a true claim only.
    if (rounds_over() || !current_fact().incriminating) return refused();
    // Computed before apply: afterwards the room below the maximum would already have shrunk, and
    // the outcome message could announce too small a gain.
    const ConfessEffect e = confess_eval(current_fact());
    state.round_choices.push_back("Vérité assumée : " + change_text(e.credit_delta, e.confidence_delta));
    state.confessions += 1;
    apply(e.credit_delta, e.confidence_delta);
    state.reaction = Reaction{voice("assume", "Je l'admets. C'est la vérité."), Expression::despair};
    Decision out{true, RoundOutcome::assumed,
                 "Vous assumez la vérité : " + change_text(e.credit_delta, e.confidence_delta)};
    commit_round(*out.outcome, out.message);
    return out;
}

Decision Trial::play_lie() {
    // rounds_over() has to be tested first, since current_fact() reads with at() and throws once
    // the last round is played.
    if (rounds_over() || !current_fact().incriminating || !can_lie()) return refused();
    const Fact& f = current_fact();
    const int cost = lie_confidence_cost(f);
    const int gain = lie_credit_gain(f);
    state.round_choices.push_back("Bluff : " + signed_int(gain) + " crédit, " + loss_text(cost) + " confiance.");
    // can_lie() has already shown that confidence covers the cost, so this cannot go below zero.
    // Changing it directly and leaving the credit to apply reports the whole bluff in one
    // on_state_changed call.
    state.confidence -= cost;
    state.bluffs += 1;
    state.lies.push_back(f);
    // Grows in step with `lies`, so entry i of each describes the same bluff. Rounds are stored
    // counting from 1.
    state.lie_rounds.push_back(state.round_index + 1);
    state.reaction = Reaction{voice("bluff", "Je le jure devant cette cour :") + " " + f.invented, Expression::smug};
    apply(gain, 0);
    Decision out{true, RoundOutcome::bluffed,
                 "Le jury avale le mensonge : " + signed_int(gain) +
                     " crédit. Confiance dépensée : " + std::to_string(cost) +
                     ". Vous devrez maintenir ce mensonge ou vous rétracter au contre-interrogatoire."};
    commit_round(*out.outcome, out.message);
    return out;
}

// Rewinds the index and the penalty only. The maintained and avowed counts and cross_history are
// cleared by start_trial, so a second call midway would keep the raised maintain_cost().
void Trial::cross_start() {
    state.credit_before_cross = state.credit;
    state.cross_penalty = 0;
    state.cross_index = 0;
    state.snap = Snap{state.credit, state.confidence};
}

bool Trial::cross_maintain() {
    if (cross_over()) return false;
    // Each maintained lie raises the price of the next: three of them cost 1, 2 and 3, so 6
    // confidence in all. An avowal in between does not raise it.
    const int cost = maintain_cost();
    if (state.confidence < cost) return false;
    // Logged before cross_index moves, while cross_lie() still names the lie being answered.
    state.cross_history.push_back(CrossEntry{cross_lie().topic, std::string(ACTION_MAINTAINED), 0, -cost});
    state.confidence -= cost;
    state.maintained += 1;
    state.cross_index += 1;
    state.snap = Snap{state.credit, state.confidence};
    // Asked after the index has moved, so the answer to the last lie reopens on the result and the
    // earlier ones on the next lie.
    checkpoint(cross_over() ? CheckpointScreen::cross_result : CheckpointScreen::cross, "");
    return true;
}

void Trial::cross_avow() {
    if (cross_over()) return;
    const int penalty = rules().avow_penalty;
    // Taken before apply, to log the credit really lost: with 5 credit and a penalty of 8, the
    // history shows -5 and cross_penalty grows by 5.
    const int lost = std::min(state.credit, penalty);
    state.cross_history.push_back(CrossEntry{cross_lie().topic, std::string(ACTION_AVOWED), -lost, 0});
    state.cross_penalty += lost;
    apply(-penalty, 0);
    state.avowed += 1;
    state.cross_index += 1;
    state.snap = Snap{state.credit, state.confidence};
    checkpoint(cross_over() ? CheckpointScreen::cross_result : CheckpointScreen::cross, "");
}

VerdictWay Trial::verdict_way(bool won) const {
    const bool feminine = is_cast_index(state.accused) && ACCUSED[static_cast<std::size_t>(state.accused)].feminine;
    if (won) {
        if (state.bluffs == 0) {
            return {"L'INNOCENCE PROUVÉE",
                    "Vous avez refusé le dolvere, même quand les faits vous coûtaient du crédit. Votre "
                    "défense a convaincu le jury."};
        }
        // One maintained lie is enough for this ending, even if the others were avowed. Once the
        // cross-examination is over, the text after this block is reached only when every bluff
        // was avowed.
        if (state.maintained > 0) {
            const bool many = state.maintained > 1;
            return {"LA VICTOIRE DU MENSONGE", capitalized(acquitted_word(state.accused)) + ". Mais " +
                                                   std::to_string(state.maintained) + " mensonge" + (many ? "s" : "") +
                                                   " " + (many ? "tiennent" : "tient") + " encore debout, et vous " +
                                                   (feminine ? "seule" : "seul") +
                                                   " savez ce que vaut cette victoire."};
        }
        return {"L'AVEU SALVATEUR",
                "Vous avez menti, puis tout avoué. Votre franchise tardive a suffi à convaincre le jury."};
    }
    if (state.bluffs == 0) {
        return {"COUPABLE, MAIS SINCÈRE",
                "Vous avez refusé le dolvere. Le jury n'a pas été suffisamment convaincu par votre défense."};
    }
    return {"LE DOLVERE DÉMASQUÉ", "Vos mensonges n'ont pas suffi. Le jury condamne autant vos paroles que vos actes."};
}

void Trial::changed() {
    // The callbacks are optional, and calling an empty std::function would throw.
    if (on_state_changed) on_state_changed(state);
}

void Trial::checkpoint(CheckpointScreen screen, std::string_view detail) {
    if (on_checkpoint) on_checkpoint(screen, detail);
}

std::string voice_line(const Content& content, int index, std::string_view kind, std::string_view fallback) {
    if (!is_cast_index(index)) return std::string(fallback);
    // The table is keyed by the cast member's name, not the index, so a name changed in one place
    // only would silently give the fallback.
    const auto entry = content.voices.find(ACCUSED[static_cast<std::size_t>(index)].name);
    if (entry == content.voices.end()) return std::string(fallback);
    const auto line = entry->second.find(kind);
    if (line == entry->second.end()) return std::string(fallback);
    return line->second;
}

std::string motto_of(const Content& content, int index) { return voice_line(content, index, "motto"); }

std::string acquitted_word(int accused) {
    return (is_cast_index(accused) && ACCUSED[static_cast<std::size_t>(accused)].feminine) ? "acquittée" : "acquitté";
}

int votes_for_credit(double credit, int threshold) {
    const double v = std::clamp(credit, 0.0, static_cast<double>(MAX_CREDIT));
    // Thresholds outside 1..99 would divide by zero below; keep them usable.
    const int t = std::clamp(threshold, 1, MAX_CREDIT - 1);
    // Below the threshold the votes climb to one short of a majority; from
    // it they spread the rest of the jury over the remaining credit.
    if (v < t) {
        // Halfway to the threshold, such as credit 30 of 60, gives half a majority rounded down.
        // The upper clamp keeps rounding just under the threshold from yielding a majority.
        return std::clamp(static_cast<int>(std::floor(v * JURY_MAJORITY / t)), 0, JURY_MAJORITY - 1);
    }
    // At the threshold itself this is 0, leaving a bare majority; at full credit the fraction is 1
    // and the whole jury acquits.
    const int beyond = static_cast<int>(std::floor((v - t) * (JURY_SIZE - JURY_MAJORITY) / (MAX_CREDIT - t)));
    return std::clamp(JURY_MAJORITY + beyond, JURY_MAJORITY, JURY_SIZE);
}

// `keeps` and is_game_key recognise results by these two prefixes, so the three places have to
// change together.
std::string result_key(int i, bool in_appeal) { return (in_appeal ? "pa_" : "pb_") + std::to_string(i); }

}  // namespace dolvere::model
