#include "game/model/prosecutor_lines.h"

#include <algorithm>

#include "core/utf8.h"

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

Expression prosecutor_mood(const Trial& t) {
    const TrialState& s = t.state;
    if (s.credit >= t.win_threshold()) return Expression::angry;
    // Struggling: more than one error's cost below the start, or errors
    // outnumbering refutations by two.
    if (s.credit < t.start_credit() - ERROR_COST || s.errors > s.refutations + 1) return Expression::laugh;
    return Expression::smug;
}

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
    const Expression mood = prosecutor_mood(t);
    if (mood == Expression::angry) return accuser_line(t, "angry", DEFAULT_ANGRY);
    if (mood == Expression::laugh) return accuser_line(t, "laugh", DEFAULT_LAUGH);
    const AccuserEntry* entry = accuser_entry(t);
    const int mix = story + round;
    if (entry != nullptr && !entry->quips.empty() && mix % 3 != 0) {
        return entry->quips[static_cast<std::size_t>(mix) % entry->quips.size()];
    }
    return std::string(QUIPS[static_cast<std::size_t>(3 * story + round) % QUIPS.size()]);
}

std::string prosecutor_retort(const Trial& t) {
    if (t.state.trial_history.empty()) return "";
    switch (t.state.trial_history.back().outcome) {
        case RoundOutcome::refuted: return accuser_line(t, "refuted", DEFAULT_REFUTED);
        case RoundOutcome::off_topic:
        case RoundOutcome::trapped: return accuser_line(t, "trapped", DEFAULT_TRAPPED);
        case RoundOutcome::assumed: return accuser_line(t, "assumed", DEFAULT_ASSUMED);
        case RoundOutcome::bluffed: return accuser_line(t, "bluffed", DEFAULT_BLUFFED);
    }
    return "";
}

std::string prosecutor_last_word(const Trial& t, bool acquitted) { return accuser_line(t, acquitted ? "lost" : "won"); }

}  // namespace dolvere::model
