// The road of one answer: a key (navigator.cpp) or a click reaches the
// screen's decision (round_screens.cpp), which asks for it here; the phase
// guard lets it through once, the rule step of model::Trial (trial.cpp)
// changes the state and, through its hook, has the checkpoint stored here,
// then the transitions (transitions.cpp) play the outcome's effects
// (outcome_effects.cpp) and the next screen is built (round_screens.cpp).
#include "game/screens/trial/trial_director.h"

#include "core/utf8.h"
#include "game/draw/palette.h"
#include "game/model/cast.h"
#include "game/model/progress.h"
#include "game/model/prosecutor_lines.h"
#include "game/model/reset.h"
#include "game/screens/board/board_screens.h"
#include "game/screens/cross/cross_screens.h"
#include "game/screens/daily/daily_screen.h"
#include "game/screens/practice/practice_screens.h"
#include "game/screens/round/round_screens.h"
#include "game/screens/shell/navigator.h"
#include "game/screens/title/title_screens.h"
#include "game/screens/trial/outcome_effects.h"
#include "game/screens/trial/transitions.h"
#include "game/screens/trial/trial_screens.h"
#include "game/screens/verdict/verdict_screens.h"
#include "game/stage/tribunal_view.h"

namespace dolvere::screens {

namespace {

constexpr double GAVEL_SOUND = 300.0;
constexpr double OBJECTION_SOUND = 150.0;
constexpr double MAINTAIN_SOUND = 300.0;
constexpr double AVOW_SOUND = 180.0;
constexpr double VERSUS_CLASH_AT = 0.6;

const char* opening_of(model::TrialMode mode) {
    switch (mode) {
        case model::TrialMode::practice: return "ENTRAÎNEMENT !";
        case model::TrialMode::appeal: return "EN APPEL !";
        case model::TrialMode::daily: return "PROCÈS DU JOUR !";
        case model::TrialMode::normal: break;
    }
    return "AUDIENCE OUVERTE !";
}

}  // namespace

TrialDirector::TrialDirector(model::Trial& trial, model::Progress& progress, Navigator& navigator,
                             Transitions& transitions)
    : _trial(&trial), _progress(&progress), _navigator(&navigator), _transitions(&transitions) {
    // The rule step says when a decision is to be stored; the director is
    // the one that stores it. The screen it leads to stands for the same
    // checkpoint, so the save is written once per decision.
    _trial->on_checkpoint = [this](model::CheckpointScreen screen, std::string_view detail) {
        _progress->checkpoint(_trial->state, screen, detail);
    };
}

std::string TrialDirector::accused_id() const {
    const int accused = _trial->state.accused;
    return model::is_cast_index(accused) ? std::string(model::IDS[static_cast<std::size_t>(accused)]) : "procureur";
}

std::string TrialDirector::prosecutor_id() const {
    const int p = _trial->state.prosecutor;
    return model::is_cast_index(p) ? std::string(model::IDS[static_cast<std::size_t>(p)]) : std::string();
}

void TrialDirector::start(const model::TrialSetup& setup) {
    _trial->start(setup);
    next_round();
}

bool TrialDirector::resume() {
    const std::optional<model::ResumePoint> point = _progress->resume(*_trial);
    if (!point) return false;
    _navigator->end_transition();
    // Straight back to the screen, without the trial's openers; the screen
    // stores its checkpoint again as it is built. Every stored screen has
    // its row (trial_screens.h checks it as it compiles).
    const TrialScreen* row = reopening(point->screen);
    _navigator->show(row->reopen(*_trial, point->detail));
    return true;
}

bool TrialDirector::abandon() {
    // Nothing of a practice trial is stored: nothing to erase.
    if (_trial->state.practice) return false;
    _progress->erase_checkpoint();
    return true;
}

void TrialDirector::forget() { model::forget_trial(_trial->state); }

void TrialDirector::next_round() {
    const model::TrialState& s = _trial->state;
    if (_trial->rounds_over()) {
        cross_examination();
        return;
    }
    const model::Fact& f = _trial->current_fact();
    const int total = static_cast<int>(s.facts.size());
    const std::string title = "MANCHE " + std::to_string(s.round_index + 1) + " / " + std::to_string(total);
    const Color card_col = s.round_index % 2 == 0 ? draw::PINK : draw::CYAN;
    auto round_card = [this, title, topic = utf8::to_upper(f.topic), card_col] {
        _transitions->card(title, topic, card_col, 0, [this] { show_evidence(); });
    };
    if (s.round_index > 0) {
        round_card();
        return;
    }
    auto gavel = [this, round_card] {
        _transitions->flash(draw::YELLOW, opening_of(_trial->mode()), model::Expression::determined, "juge", round_card,
                            GAVEL_SOUND);
    };
    if (!model::is_cast_index(s.prosecutor)) {
        gavel();
        return;
    }
    auto side = [this](int who, const char* role) {
        return stage::VersusSide{model::look_of(who), std::string(model::cast_row(who).name), model::cast_row(who).colour, role,
                                 model::motto_of(_trial->content(), who)};
    };
    _ctx->stage.set_versus(stage::Versus{side(s.accused, "LA DÉFENSE"), side(s.prosecutor, "L'ACCUSATION")});
    // The stage makes this card the face-off, since a face-off is waiting.
    _transitions->card("", "", draw::YELLOW, 0, gavel);
    // The clash lands in the middle of the face-off card.
    _transitions->clash_later(VERSUS_CLASH_AT);
}

void TrialDirector::show_evidence() {
    _trial->round_start();
    _navigator->go<EvidenceScreen>();
}

void TrialDirector::play_truth(std::size_t piece) {
    if (!_navigator->take_decision(ScreenId::evidence)) return;
    const model::Fact& f = _trial->current_fact();
    if (piece >= f.derived.size()) return;
    const model::Decision out = _trial->play_truth(f.derived[piece]);
    if (!out.round_over()) {
        // An objection to a true statement: the round goes on with the truth
        // options, after the prosecutor's smirk.
        const std::string gloater = prosecutor_id();
        const model::Expression emo = gloater.empty() ? model::Expression::shock : model::Expression::smirk;
        _transitions->flash(
            draw::ROSE, "HORS SUJET !", emo, gloater.empty() ? accused_id() : gloater,
            [this] { _navigator->go<TruthScreen>(model::objection_note()); }, OBJECTION_SOUND);
        return;
    }
    resolve(*out.outcome, out.message, f);
}

void TrialDirector::judge_true() {
    if (!_navigator->take_decision(ScreenId::evidence)) return;
    const model::Decision out = _trial->judge_true();
    if (!out.round_over()) {
        _navigator->go<TruthScreen>("");
        return;
    }
    resolve(*out.outcome, out.message, _trial->finished_fact());
}

void TrialDirector::confess() {
    if (!_navigator->take_decision(ScreenId::truth)) return;
    const model::Decision out = _trial->play_confess();
    if (out.round_over()) resolve(*out.outcome, out.message, _trial->finished_fact());
}

void TrialDirector::lie() {
    // Tested before the guard: a refused bluff leaves the screen usable.
    if (!_trial->can_lie()) return;
    if (!_navigator->take_decision(ScreenId::truth)) return;
    const model::Decision out = _trial->play_lie();
    if (out.round_over()) resolve(*out.outcome, out.message, _trial->finished_fact());
}

void TrialDirector::resolve(model::RoundOutcome outcome, const std::string& message, const model::Fact& fact) {
    // The rule step has committed the round already.
    const OutcomeEffects* fx = &effects_of(outcome);
    const Color accused_colour = model::cast_row(_trial->state.accused).colour;
    auto eyes = [this, outcome, message, fact, fx, accused_colour] {
        _ctx->stage.set_flash_col(fx->flash);
        _ctx->stage.set_flash(1.0);
        if (fx->shake) _ctx->stage.set_shake(1.0);
        const std::string gloater = fx->prosecutor_gloats ? prosecutor_id() : std::string();
        const Color col = !gloater.empty() ? draw::ROSE : fx->eyes.value_or(accused_colour);
        const model::Expression face = !gloater.empty() ? model::Expression::smirk : fx->face;
        _transitions->flash(
            col, std::string(model::outcome_header(outcome)), face, gloater.empty() ? accused_id() : gloater,
            [this, message, fact] { show_result(message, fact); }, fx->sound);
    };
    if (!fx->shot_hits) {
        eyes();
        return;
    }
    _transitions->shot(model::claim(fact), accused_colour, *fx->shot_hits, eyes);
}

void TrialDirector::show_result(const std::string& message, const model::Fact& fact) {
    _navigator->go<ResultScreen>(message, fact);
}

void TrialDirector::continue_trial() {
    if (!_navigator->take_decision(ScreenId::result)) return;
    next_round();
}

void TrialDirector::cross_examination() {
    _trial->cross_start();
    const std::size_t lies = _trial->state.lies.size();
    if (lies == 0) {
        verdict();
        return;
    }
    _transitions->card("CONTRE-INTERROGATOIRE",
                       std::to_string(lies) + " DOLVERE" + (lies > 1 ? "S" : "") + " À JUSTIFIER", draw::ROSE, 0,
                       [this] { _navigator->go<CrossItemScreen>(); });
}

void TrialDirector::maintain() {
    // Tested before the guard: a refused maintain leaves the screen usable.
    if (_trial->state.confidence < _trial->maintain_cost()) return;
    if (!_navigator->take_decision(ScreenId::cross)) return;
    _trial->cross_maintain();
    _transitions->flash(
        draw::PINK, "JE MAINTIENS !", model::Expression::smirk, accused_id(),
        [this] { _trial->cross_over() ? _navigator->go<CrossSummaryScreen>() : _navigator->go<CrossItemScreen>(); },
        MAINTAIN_SOUND);
}

void TrialDirector::avow() {
    if (!_navigator->take_decision(ScreenId::cross)) return;
    _trial->cross_avow();
    _ctx->stage.set_shake(1.0);
    _transitions->flash(
        draw::CYAN, "J'AI MENTI.", model::Expression::despair, accused_id(),
        [this] { _trial->cross_over() ? _navigator->go<CrossSummaryScreen>() : _navigator->go<CrossItemScreen>(); },
        AVOW_SOUND);
}

void TrialDirector::verdict() {
    // The verdict is recorded here once; the verdict and history screens only
    // read it. A failed write leaves the verdict shown and the warning logged.
    // A practice trial records nothing and ends on its own summary.
    if (_trial->state.practice) {
        _navigator->go<PracticeEndScreen>();
        return;
    }
    const model::VerdictRecord record = _progress->record_verdict(*_trial);
    const bool won = record.won;
    const std::string text =
        won ? utf8::to_upper(model::acquitted_word(_trial->state.accused)) + " !" : std::string("COUPABLE !");
    _transitions->flash(
        draw::YELLOW, text, won ? model::Expression::happy : model::Expression::angry, "juge",
        [this, won, best = record.previous_best] { _navigator->go<VerdictScreen>(won, best); }, won ? 700.0 : 120.0);
}

}  // namespace dolvere::screens
