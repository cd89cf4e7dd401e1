#include "game/model/prosecutor_lines.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/utf8.h"
#include "game/model/fnv1a.h"
#include "game/model/pcg32.h"

namespace dolvere::model {

const std::array<std::string_view, 8> QUIPS{
    "Voilà les faits. Contestez-les, si vous l'osez.",
    "Mesdames et messieurs les jurés, retenez bien cette phrase.",
    "La défense a-t-elle une pièce à opposer ? J'en doute.",
    "Je laisse la cour apprécier le poids de cette affirmation.",
    "Réfutez donc, si vous le pouvez. Le jury attend.",
    "Un fait de plus au dossier. La défense va-t-elle encore se taire ?",
    "Notez-le, greffier : ceci pèsera lourd dans la balance.",
    "Fouillez bien vos pièces. Vous n'y trouverez rien contre ceci.",
};

// In case order: the stars, medicine, the pharaohs, the machines.
const std::array<std::string_view, 4> ACCUSATIONS{
    "Chef d'accusation : avoir obscurci le ciel de mensonges sur les étoiles et les planètes.",
    "Chef d'accusation : avoir trompé les malades en falsifiant l'histoire de la médecine.",
    "Chef d'accusation : avoir pillé la mémoire des pharaons et réécrit l'histoire de l'Égypte.",
    "Chef d'accusation : avoir livré le jugement des hommes aux calculs des machines.",
};

namespace {

const CastRow* prosecutor_row(const Trial& t) {
    const int p = t.state.prosecutor;
    return is_cast_index(p) ? &ACCUSED[static_cast<std::size_t>(p)] : nullptr;
}

const AccuserEntry* accuser_entry(const Content& content, int index) {
    if (!is_cast_index(index)) return nullptr;
    const auto found = content.accusers.find(ACCUSED[static_cast<std::size_t>(index)].name);
    return found != content.accusers.end() ? &found->second : nullptr;
}

const AccuserEntry* accuser_entry(const Trial& t) { return accuser_entry(t.content(), t.state.prosecutor); }

}  // namespace

std::string prosecutor_name(const Trial& t) {
    const CastRow* row = prosecutor_row(t);
    return row != nullptr ? utf8::to_upper(row->name) : std::string("PROCUREUR");
}

Look prosecutor_look(const Trial& t) { return look_of(t.state.prosecutor); }

std::string accuser_line(const Trial& t, std::string_view kind, std::string_view fallback) {
    return accuser_line_of(t.content(), t.state.prosecutor, kind, fallback);
}

std::string accuser_line_of(const Content& content, int index, std::string_view kind, std::string_view fallback) {
    const AccuserEntry* entry = accuser_entry(content, index);
    if (entry == nullptr) return std::string(fallback);
    const auto line = entry->lines.find(kind);
    return line != entry->lines.end() ? line->second : std::string(fallback);
}

namespace {

Expression mood_for(const Trial& t, int credit, int errors, int refutations) {
    if (credit >= t.win_threshold()) return Expression::angry;
    // Struggling: more than one error's cost below the start, or errors
    // outnumbering refutations by two.
    if (credit < t.start_credit() - ERROR_COST || errors > refutations + 1) return Expression::laugh;
    return Expression::smug;
}

// The mood an earlier round's evidence screen had, from the history of the
// rounds before it; none for a round the history does not reach.
std::optional<Expression> mood_at(const Trial& t, int round) {
    const auto& history = t.state.trial_history;
    if (round < 1 || static_cast<std::size_t>(round) > history.size()) return std::nullopt;
    int errors = 0, refutations = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(round); ++i) {
        errors += history[i].error ? 1 : 0;
        refutations += history[i].outcome == RoundOutcome::refuted ? 1 : 0;
    }
    return mood_for(t, history[static_cast<std::size_t>(round) - 1].total, errors, refutations);
}

// What a trial's line order is drawn from: the facts that make the trial
// the one it is, all kept in its checkpoint, so a resumed trial draws the
// same order without a key of its own in the save.
std::uint64_t line_seed(const Trial& t, std::string_view pool) {
    const TrialState& s = t.state;
    std::string key = "lines/" + std::string(pool) + "/" + std::to_string(s.case_index) + "/" +
                      std::to_string(s.accused) + "/" + std::to_string(s.prosecutor) + (s.appeal ? "/appeal" : "");
    if (s.daily) key += "/" + s.daily->date;
    return (std::uint64_t{fnv1a_32(key)} << 32) | fnv1a_32(key + "/lo");
}

void shuffle(std::vector<std::size_t>& order, std::size_t from, std::size_t to, Pcg32& random) {
    for (std::size_t i = to; i > from + 1; --i) {
        const std::size_t j = from + random.below(static_cast<std::uint32_t>(i - from));
        std::swap(order[i - 1], order[j]);
    }
}

// The `use`-th line a trial says from a pool (from 0). Each pass through the
// pool says every line once: the prosecutor's own lines first, then the
// stock, each part in an order drawn from the trial; a pass never opens with
// the line the one before it ended on.
std::string pool_line(const Trial& t, std::string_view pool, const std::vector<std::string>& own,
                      const std::vector<std::string>& stock, int use) {
    std::vector<std::string> lines;
    std::size_t own_count = 0;
    for (const auto* part : {&own, &stock}) {
        for (const std::string& line : *part)
            if (!line.empty() && std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
        if (part == &own) own_count = lines.size();
    }
    if (lines.empty() || use < 0) return "";
    const std::size_t n = lines.size();
    const std::size_t cycle = static_cast<std::size_t>(use) / n;
    Pcg32 random(line_seed(t, pool));
    std::vector<std::size_t> order(n);
    std::size_t previous_last = n;
    for (std::size_t c = 0; c <= cycle; ++c) {
        for (std::size_t i = 0; i < n; ++i) order[i] = i;
        shuffle(order, 0, own_count, random);
        shuffle(order, own_count, n, random);
        if (n > 1 && order[0] == previous_last) std::swap(order[0], order[1]);
        previous_last = order[n - 1];
    }
    return lines[order[static_cast<std::size_t>(use) % n]];
}

}  // namespace

Expression prosecutor_mood(const Trial& t) {
    const TrialState& s = t.state;
    return mood_for(t, s.credit, s.errors, s.refutations);
}

namespace {

// The pool a round's line comes from, by the mood of that round.
std::string_view quip_pool(Expression mood) {
    switch (mood) {
        case Expression::angry: return "angry";
        case Expression::laugh: return "laugh";
        default: return "quips";
    }
}

std::string_view retort_kind(RoundOutcome outcome) {
    switch (outcome) {
        case RoundOutcome::refuted: return "refuted";
        case RoundOutcome::off_topic:
        case RoundOutcome::trapped: return "trapped";
        case RoundOutcome::assumed: return "assumed";
        case RoundOutcome::bluffed: return "bluffed";
    }
    return "";
}

std::string_view default_line(std::string_view kind) {
    if (kind == "angry") return DEFAULT_ANGRY;
    if (kind == "laugh") return DEFAULT_LAUGH;
    if (kind == "refuted") return DEFAULT_REFUTED;
    if (kind == "trapped") return DEFAULT_TRAPPED;
    if (kind == "assumed") return DEFAULT_ASSUMED;
    if (kind == "bluffed") return DEFAULT_BLUFFED;
    return "";
}

// The `use`-th line said from a kind's pool: the prosecutor's own line of
// that kind, and the default line.
std::string kind_line(const Trial& t, std::string_view kind, int use) {
    const std::string own = accuser_line(t, kind);
    return pool_line(t, kind, {own}, {std::string(default_line(kind))}, use);
}

}  // namespace

std::string prosecutor_quip(const Trial& t) {
    const TrialState& s = t.state;
    // The guided practice keeps the prosecutor silent so the coaching stands alone.
    if (s.practice) return "";
    const int story = std::max(0, s.case_index);
    const int round = s.round_index;
    if (round == 0) {
        const CastRow* row = prosecutor_row(t);
        const std::string default_open = row != nullptr ? std::string(row->name) + " porte l'accusation." : "";
        std::string line = accuser_line(t, "open", default_open);
        if (!line.empty()) line += ' ';
        if (story >= 0 && story < static_cast<int>(ACCUSATIONS.size())) {
            line += ACCUSATIONS[static_cast<std::size_t>(story)];
        }
        if (s.appeal) line += " En appel.";
        const RuleModifier rule = t.rule();
        if (!rule.empty()) line += " Règle du jour : " + std::string(rule.name) + ".";
        return line;
    }
    // Within a trial no line comes back before its pool is used up: count
    // the earlier rounds whose mood drew from the same pool.
    const std::string_view pool = quip_pool(prosecutor_mood(t));
    int use = 0;
    for (int k = 1; k < round; ++k) {
        const std::optional<Expression> then = mood_at(t, k);
        use += then && quip_pool(*then) == pool ? 1 : 0;
    }
    if (pool != "quips") return kind_line(t, pool, use);
    const AccuserEntry* entry = accuser_entry(t);
    static const std::vector<std::string> stock(QUIPS.begin(), QUIPS.end());
    return pool_line(t, pool, entry != nullptr ? entry->quips : std::vector<std::string>{}, stock, use);
}

std::string prosecutor_retort(const Trial& t) {
    const auto& history = t.state.trial_history;
    if (history.empty()) return "";
    const std::string_view kind = retort_kind(history.back().outcome);
    int use = 0;
    for (std::size_t i = 0; i + 1 < history.size(); ++i) use += retort_kind(history[i].outcome) == kind ? 1 : 0;
    return kind_line(t, kind, use);
}

std::string prosecutor_last_word(const Trial& t, bool acquitted) { return accuser_line(t, acquitted ? "lost" : "won"); }

}  // namespace dolvere::model
