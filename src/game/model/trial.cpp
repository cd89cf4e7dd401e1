#include "game/model/trial.h"

#include <algorithm>
#include <cmath>

#include "game/model/practice_content.h"
#include "game/model/text_format.h"

namespace dolvere::model {

namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

constexpr std::string_view OBJECTION_LINE = "Objection à une vérité établie : −6 crédit.";
constexpr std::string_view OBJECTION_PREFIX = "Objection à une vérité";

}  // namespace

Trial::Trial(const Content& content, RandomSource random)
    : _content(&content), _random(random ? std::move(random) : system_random_source()) {}

const Story& Trial::story() const {
    static const Story no_story{};
    if (state.story_i < 0 || state.story_i >= static_cast<int>(_content->stories.size())) return no_story;
    return _content->stories[static_cast<std::size_t>(state.story_i)];
}

int Trial::win_sway() const {
    const std::size_t i = static_cast<std::size_t>(std::clamp(state.story_i, 0, 3));
    return WIN_BY_STORY[i] + (state.appeal ? APPEAL_BONUS : 0) + rule().win.value_or(0);
}

int Trial::start_credit() const { return rule().credit.value_or(START_CREDIT); }

int Trial::start_trust() const { return rule().trust.value_or(START_TRUST); }

int Trial::pick_prosecutor(int a) {
    // Draw among the eleven others: positions at or past `a` shift up by one.
    const int last = static_cast<int>(CAST_SIZE) - (is_cast_index(a) ? 2 : 1);
    int drawn = std::clamp(_random(0, last), 0, last);
    if (is_cast_index(a) && drawn >= a) ++drawn;
    return drawn;
}

void Trial::start_trial(int a, int forced_prosecutor) {
    TrialState& s = state;
    s.trial_history.clear();
    s.cross_history.clear();
    s.reaction = Reaction{"", "smug"};
    s.cross_penalty = 0;
    s.credit_before_cross = 0;
    s.lies.clear();
    s.lie_rounds.clear();
    s.maintained = s.avowed = s.errors = s.cross_i = 0;

    s.accused = a;
    // A forced prosecutor that is not a cast member, or is the accused, would
    // break the trial's invariant: draw one instead.
    s.prosecutor = (is_cast_index(forced_prosecutor) && forced_prosecutor != a)
                       ? forced_prosecutor
                       : pick_prosecutor(a);

    s.facts = s.practice ? PRACTICE : story().facts;
    s.round_i = 0;

    s.sway = std::clamp(start_credit(), 0, 100);
    s.trust = std::clamp(start_trust(), 0, MAX_TRUST);
    s.hud_prev = s.sway;
    s.hud_trust = s.trust;

    s.perjuries = s.truths = s.confessions = 0;
    s.round_choices.clear();
    s.snap = Snap{s.sway, s.trust};
    changed();
}

void Trial::apply(int ds, int tg) {
    state.sway = std::clamp(state.sway + ds, 0, 100);
    state.trust = std::clamp(state.trust + tg, 0, MAX_TRUST);
    changed();
}

ConfessEffect Trial::confess_eval(const Fact&) const {
    return ConfessEffect{-CONFESS_COST, std::min(2, MAX_TRUST - state.trust)};
}

std::string Trial::voice(std::string_view kind, std::string_view fallback) const {
    if (!is_cast_index(state.accused)) return std::string(fallback);
    const auto entry = _content->voices.find(ACCUSED[static_cast<std::size_t>(state.accused)].name);
    if (entry == _content->voices.end()) return std::string(fallback);
    const auto line = entry->second.find(kind);
    if (line == entry->second.end()) return std::string(fallback);
    return line->second;
}

void Trial::round_start() {
    state.round_choices.clear();
    state.snap = Snap{state.sway, state.trust};
}

const Fact& Trial::commit_round(std::string_view head, std::string_view msg) {
    const Fact& f = cur();
    bool error = head == HEAD_OFF_TOPIC || head == HEAD_TRAPPED;
    std::string choice;
    for (const auto& line : state.round_choices) {
        if (starts_with(line, OBJECTION_PREFIX)) error = true;
        if (!choice.empty()) choice += '\n';
        choice += line;
    }
    RoundEntry entry;
    entry.topic = f.topic;
    entry.result = std::string(head);
    entry.credit = state.sway - state.snap.sway;
    entry.trust = state.trust - state.snap.trust;
    entry.total = state.sway;
    entry.choice = std::move(choice);
    entry.reason = std::string(msg);
    entry.truth = f.truth.text;
    entry.source = f.truth.source;
    entry.error = error;
    state.trial_history.push_back(std::move(entry));
    state.round_i += 1;
    checkpoint("result", msg);
    return state.facts[static_cast<std::size_t>(state.round_i - 1)];
}

Outcome Trial::play_truth(const EvidencePiece& d) {
    if (rounds_over()) return Outcome{false, false, "", ""};
    const Fact& f = cur();
    state.round_choices.push_back("Pièce choisie : " + d.text);
    if (f.incriminating) {
        state.round_choices.emplace_back(OBJECTION_LINE);
        state.errors += 1;
        apply(-ERROR_COST, 0);
        checkpoint("truth", OBJECTION_NOTE);
        return Outcome{true, false, "", ""};
    }
    const auto found = _content->arguments.find(f.id);
    const ArgumentEntry none{};
    const ArgumentEntry& entry = found != _content->arguments.end() ? found->second : none;
    Outcome out;
    out.round_over = true;
    if (entry.refutes(d.level)) {
        state.truths += 1;
        apply(REFUTE_GAIN, 1);
        state.reaction = Reaction{voice("refute", "Objection !") + " " + d.text, "happy"};
        out.head = std::string(HEAD_REFUTED);
        out.message = "+6 crédit. " + entry.explanation;
    } else {
        state.errors += 1;
        apply(-ERROR_COST, 0);
        state.reaction = Reaction{voice("mistake", "Ce fait ne contredit pas son affirmation."), "shock"};
        out.head = std::string(HEAD_OFF_TOPIC);
        out.message = "−6 crédit. " + entry.explanation;
    }
    commit_round(out.head, out.message);
    return out;
}

Outcome Trial::judge_true() {
    if (rounds_over()) return Outcome{false, false, "", ""};
    const Fact& f = cur();
    state.round_choices.emplace_back("Déclaration reconnue comme vraie.");
    if (f.incriminating) return Outcome{true, false, "", ""};
    const auto found = _content->arguments.find(f.id);
    const std::string explanation = found != _content->arguments.end() ? found->second.explanation : "";
    state.errors += 1;
    apply(-ERROR_COST, 0);
    state.reaction = Reaction{"C'est… c'est exact, je le reconnais.", "shock"};
    Outcome out{true, true, std::string(HEAD_TRAPPED),
                "Vous avez accepté une invention : −6 crédit. " + explanation};
    commit_round(out.head, out.message);
    return out;
}

Outcome Trial::play_confess() {
    if (rounds_over()) return Outcome{false, false, "", ""};
    const ConfessEffect e = confess_eval(cur());
    state.round_choices.push_back("Vérité assumée : " + fmt(e.ds, e.tg));
    state.confessions += 1;
    apply(e.ds, e.tg);
    state.reaction = Reaction{voice("assume", "Je l'admets. C'est la vérité."), "despair"};
    Outcome out{true, true, std::string(HEAD_ASSUMED), "Vous assumez la vérité : " + fmt(e.ds, e.tg)};
    commit_round(out.head, out.message);
    return out;
}

Outcome Trial::play_lie() {
    if (rounds_over() || state.trust < LIE_COST) return Outcome{false, false, "", ""};
    const Fact& f = cur();
    const int need = lie_need(f);
    const int gain = lie_gain(f);
    state.round_choices.push_back("Bluff : " + signed_int(gain) + " crédit, −" + std::to_string(need) +
                                  " confiance.");
    state.trust -= need;
    state.perjuries += 1;
    state.lies.push_back(f);
    state.lie_rounds.push_back(state.round_i + 1);
    state.reaction = Reaction{voice("bluff", "Je le jure devant cette cour :") + " " + f.invented, "smug"};
    apply(gain, 0);
    Outcome out{true, true, std::string(HEAD_BLUFFED),
                "Le jury avale le mensonge : " + signed_int(gain) + " crédit. Confiance dépensée : " +
                    std::to_string(need) +
                    ". Vous devrez maintenir ce mensonge ou vous rétracter au contre-interrogatoire."};
    commit_round(out.head, out.message);
    return out;
}

void Trial::cross_start() {
    state.credit_before_cross = state.sway;
    state.cross_penalty = 0;
    state.cross_i = 0;
}

bool Trial::cross_maintain() {
    if (cross_over()) return false;
    const int cost = maintain_cost();
    if (state.trust < cost) return false;
    state.cross_history.push_back(CrossEntry{cross_lie().topic, std::string(ACTION_MAINTAINED), 0, -cost});
    state.trust -= cost;
    state.maintained += 1;
    state.cross_i += 1;
    checkpoint(cross_over() ? "cross_result" : "cross", "");
    return true;
}

void Trial::cross_avow() {
    if (cross_over()) return;
    const int lost = std::min(state.sway, AVOW_PENALTY);
    state.cross_history.push_back(CrossEntry{cross_lie().topic, std::string(ACTION_AVOWED), -lost, 0});
    state.cross_penalty += lost;
    apply(-AVOW_PENALTY, 0);
    state.avowed += 1;
    state.cross_i += 1;
    checkpoint(cross_over() ? "cross_result" : "cross", "");
}

VerdictWay Trial::verdict_way(bool won) const {
    const bool feminine = is_cast_index(state.accused) && ACCUSED[static_cast<std::size_t>(state.accused)].f;
    if (won) {
        if (state.perjuries == 0) {
            return {"L'INNOCENCE PROUVÉE",
                    "Vous avez refusé le dolvere, même quand les faits vous coûtaient du crédit. Votre "
                    "défense a convaincu le jury."};
        }
        if (state.maintained > 0) {
            const bool many = state.maintained > 1;
            return {"LA VICTOIRE DU MENSONGE",
                    capitalized(acquitted_word(state.accused)) + ". Mais " + std::to_string(state.maintained) +
                        " mensonge" + (many ? "s" : "") + " " + (many ? "tiennent" : "tient") +
                        " encore debout, et vous " + (feminine ? "seule" : "seul") +
                        " savez ce que vaut cette victoire."};
        }
        return {"L'AVEU SALVATEUR",
                "Vous avez menti, puis tout avoué. Votre franchise tardive a suffi à convaincre le jury."};
    }
    if (state.perjuries == 0) {
        return {"COUPABLE, MAIS SINCÈRE",
                "Vous avez refusé le dolvere. Le jury n'a pas été suffisamment convaincu par votre défense."};
    }
    return {"LE DOLVERE DÉMASQUÉ",
            "Vos mensonges n'ont pas suffi. Le jury condamne autant vos paroles que vos actes."};
}

void Trial::changed() {
    if (on_state_changed) on_state_changed(state);
}

void Trial::checkpoint(std::string_view screen, std::string_view detail) {
    if (on_checkpoint) on_checkpoint(screen, detail);
}

std::string acquitted_word(int a) {
    return (is_cast_index(a) && ACCUSED[static_cast<std::size_t>(a)].f) ? "acquittée" : "acquitté";
}

int votes_for_credit(double credit, int threshold) {
    const double v = std::clamp(credit, 0.0, 100.0);
    // Thresholds outside 1..99 would divide by zero below; keep them usable.
    const int t = std::clamp(threshold, 1, 99);
    if (v < t) {
        return std::clamp(static_cast<int>(std::floor(v * 7.0 / t)), 0, 6);
    }
    return std::clamp(7 + static_cast<int>(std::floor((v - t) * 5.0 / (100 - t))), 7, 12);
}

std::string result_key(int i, bool in_appeal) {
    return (in_appeal ? "pa_" : "pb_") + std::to_string(i);
}

}  // namespace dolvere::model
