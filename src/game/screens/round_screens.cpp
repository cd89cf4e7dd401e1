// The eight rounds: the opening of the trial, the round card, the evidence
// screen, the truth options and the result screen. Every decision is the
// phase guard, then the rule step of model::Trial (which also writes the
// checkpoint), then a timed transition that builds the next screen.
#include <cstdio>

#include "core/utf8.h"
#include "game/draw/palette.h"
#include "game/model/checkpoint.h"
#include "game/model/prosecutor_lines.h"
#include "game/model/trial.h"
#include "game/screens/game_controller.h"
#include "game/screens/screen_colours.h"
#include "game/stage/tribunal_view.h"
#include "game/widgets/dialogue.h"
#include "game/widgets/hud_script.h"
#include "game/widgets/stamp.h"
#include "game/widgets/zig_button.h"
#include "ui/box_container.h"
#include "ui/label.h"
#include "ui/scene_tree.h"
#include "ui/timer.h"

namespace dolvere::screens {

namespace {

// The two sounds go to flash_then as its last argument. VERSUS_CLASH_AT is a delay counted from
// the moment the face-off card starts.
constexpr double GAVEL_SOUND = 300.0;
constexpr double OBJECTION_SOUND = 150.0;
constexpr double VERSUS_CLASH_AT = 0.6;

// The pattern must hold a single int conversion such as %d. A result longer than 159 bytes is cut,
// and accented letters take two bytes each in UTF-8, so count bytes rather than letters when
// lengthening a text.
std::string format(const char* pattern, int value) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

std::string quoted(const std::string& text) { return "« " + text + " »"; }

}  // namespace

// The rule state is set up first, because next_round reads the facts, the round index and the
// prosecutor from it.
void GameController::start_trial(int accused) {
    _trial.start_trial(accused);
    next_round();
}

// Entered from start_trial and again from continue_trial after each result. Round 0 chains
// face-off, gavel flash and round card, and later rounds go straight to the card; each step is the
// callback of the one before it.
void GameController::next_round() {
    const model::TrialState& s = _trial.state;
    // Tested before current_fact, since no round is left to read a fact from once the rounds are
    // over.
    if (_trial.rounds_over()) {
        show_cross();
        return;
    }
    const model::Fact& f = _trial.current_fact();
    const int total = static_cast<int>(s.facts.size());
    // The index counts from 0 and the title from 1: index 2 of 8 facts reads "MANCHE 3 / 8".
    const std::string title = "MANCHE " + std::to_string(s.round_index + 1) + " / " + std::to_string(total);
    const Color card_col = s.round_index % 2 == 0 ? draw::PINK : draw::CYAN;
    // This closure runs after next_round has returned, so it holds copies of the title, topic and
    // colour, not references to the locals.
    auto round_card = [this, title, topic = utf8::to_upper(f.topic), card_col] {
        card_then(title, topic, card_col, 0, [this] { show_round(); });
    };
    if (s.round_index > 0) {
        round_card();
        return;
    }
    auto gavel = [this, round_card] {
        _eyes_who = "juge";
        const model::TrialState& st = _trial.state;
        // The order sets the priority when several flags are on: practice hides appeal, and appeal
        // hides the daily trial.
        const char* opening = st.practice ? "ENTRAÎNEMENT !"
                              : st.appeal ? "EN APPEL !"
                              : st.daily  ? "PROCÈS DU JOUR !"
                                          : "AUDIENCE OUVERTE !";
        flash_then(draw::YELLOW, opening, model::Expression::determined, round_card, GAVEL_SOUND);
    };
    // Without a prosecutor from the cast there is no second side to draw, and who could not index
    // the ACCUSED table, so the face-off is skipped.
    if (!model::is_cast_index(s.prosecutor)) {
        gavel();
        return;
    }
    auto side = [this](int who, const char* role) {
        const model::CastRow& row = model::ACCUSED[static_cast<std::size_t>(who)];
        return stage::VersusSide{model::look_of(who), std::string(row.name), row.colour, role,
                                 model::motto_of(_content, who)};
    };
    _view->set_versus(stage::Versus{side(s.accused, "LA DÉFENSE"), side(s.prosecutor, "L'ACCUSATION")});
    // The stage makes this card the face-off, since a face-off is waiting.
    card_then("", "", draw::YELLOW, 0, gavel);
    // The clash lands in the middle of the face-off card; a newer transition
    // (the card's own token moving on) silences it.
    ui::Timer& clash = tree()->create_timer(VERSUS_CLASH_AT);
    // Ties the timer to this controller, which its callback uses. The token is read after
    // card_then, so it is the one current while the card runs.
    clash.guard_with(*this);
    clash.on_timeout = [this, tok = _tok] { versus_clash(tok); };
}

void GameController::versus_clash(int tok) {
    if (tok != _tok || !is_inside_tree()) return;
    beep(98.0, 0.4);
    // The larger value wins: a shake of 0.3 rises to 0.8, while one already at 1.0 is left alone.
    _view->set_shake(std::max(_view->state().shake, 0.8));
    if (_services.is_handheld() && !reduced()) _services.vibrate(30);
}

// Shared by the evidence and truth screens, so both show the same scoreboard and the same claim,
// and differ only in expression, typing and note.
void GameController::round_header(const model::Fact& f, model::Expression expr, bool typing, const std::string& note) {
    model::TrialState& s = _trial.state;
    // Each scoreboard counts from what the previous one showed.
    widgets::HudScript& hud = add_scoreboard();
    // last_shown must be read before it is overwritten below. If it held 50 and the credit is now
    // 56, the board counts from 50 to 56, and the next board starts at 56.
    hud.from_credit = s.last_shown.credit;
    hud.from_confidence = s.last_shown.confidence;
    hud.round_number = s.round_index + 1;
    hud.pending_lies = static_cast<int>(s.lies.size());
    s.last_shown = model::LastShown{s.credit, s.confidence};
    widgets::dialogue(*_box, model::prosecutor_name(_trial), quoted(model::claim(f)), draw::PINK, dialogue_settings(),
                      expr, note, typing, model::prosecutor_look(_trial));
}

void GameController::show_round() {
    // Registers the function itself as the way to rebuild this screen, so everything below,
    // round_start included, runs again on a re-show.
    set_resume(ScreenId::evidence, [this] { show_round(); });
    clear_box();
    _phase = Phase::evidence;
    _trial.round_start();
    set_backdrop_for_round();
    music_mood("normal");
    const model::Fact& f = _trial.current_fact();
    round_header(f, model::prosecutor_mood(_trial), true, model::prosecutor_quip(_trial));
    label("OBJECTION — quelle pièce contredit précisément cette déclaration ?", 15.0, draw::CYAN);
    if (_trial.state.practice) {
        coach(std::to_string(_trial.state.round_index) + "evidence");
    } else {
        label(
            "Chaque pièce est vraie. Un fait seulement lié au sujet ne suffit pas. Réfutation : +6 crédit, +1 "
            "confiance ; erreur : −6 crédit.",
            12.0, HINT_GREY);
    }
    for (std::size_t i = 0; i < f.derived.size(); ++i) {
        const model::EvidencePiece& piece = f.derived[i];
        // The callback keeps a reference to the piece inside the trial's fact, not a copy. The
        // fact must therefore stay in place for as long as the buttons can be pressed.
        auto& b = button(
            std::to_string(i + 1) + " · " + piece.text, [this, &piece] { play_truth(piece); }, nullptr, 52.0,
            EVIDENCE_VIOLET);
        b.set_alignment(ui::Align::left);
        b.set_font_size(19.0);
        b.tooltip = "Source : " + piece.proof;
    }
    // The 4 is fixed text, so it follows on from the buttons above when the fact has three derived
    // pieces.
    button(
        "4 · LA DÉCLARATION EST VRAIE — choisir ma défense", [this] { judge_true(); }, nullptr, 54.0, DARK_CYAN);
    model::checkpoint(_save, _trial.state, model::CheckpointScreen::evidence);
}

// Handles an objection with one piece of evidence. The rule step decides between three ends: the
// claim was true and the round continues, the piece refutes the claim, or it misses.
void GameController::play_truth(const model::EvidencePiece& d) {
    if (!take_decision(Phase::evidence)) return;
    // Bound before the rule step, because a step that ends the round also moves the round index
    // on, and current_fact would then no longer mean this round.
    const model::Fact& f = _trial.current_fact();
    const model::Decision out = _trial.play_truth(d);
    if (!out.round_over()) {
        // An objection to a true statement: the round goes on with the truth
        // options, after the prosecutor's smirk.
        const model::Expression emo = accuser_eyes() ? model::Expression::smirk : model::Expression::shock;
        flash_then(
            draw::ROSE, "HORS SUJET !", emo, [this] { show_truth_options(model::objection_note()); }, OBJECTION_SOUND);
        return;
    }
    const bool valid = out.outcome == model::RoundOutcome::refuted;
    // The fact is copied into the closure, which runs only after the fire transition.
    fire_then(f, valid, [this, out, valid, fact = f] {
        resolve_fx(*out.outcome, out.message, valid ? draw::YELLOW : draw::ROSE,
                   valid ? model::Expression::determined : model::Expression::shock, false, fact);
    });
}

// If the claim is indeed true, the round stays open and the truth options appear at once, with no
// flash and an empty note. Otherwise the round is lost and goes to the result as an error, in
// rose.
void GameController::judge_true() {
    if (!take_decision(Phase::evidence)) return;
    const model::Decision out = _trial.judge_true();
    if (!out.round_over()) {
        show_truth_options("");
        return;
    }
    resolve(*out.outcome, out.message, draw::ROSE, model::Expression::despair);
}

void GameController::show_truth_options(const std::string& note) {
    // The note is captured here and stored in the checkpoint below, so a rebuilt screen shows the
    // same remark.
    set_resume(ScreenId::truth, [this, note] { show_truth_options(note); });
    clear_box();
    _phase = Phase::truth;
    const model::TrialState& s = _trial.state;
    const model::Fact& f = _trial.current_fact();
    set_backdrop_for_round();
    // Typing is off, unlike on the evidence screen, where the player has already seen this claim
    // being typed.
    round_header(f, model::Expression::laugh, false, note);
    label("Le fait est établi. L'assumer… ou sauver les apparences ?", 18.0, draw::YELLOW);
    coach(std::to_string(s.round_index) + "truth");

    // Computes the gain for the button's text only; the confession is applied by play_confess.
    const model::ConfessEffect e = _trial.confess_eval(f);
    auto& assume = button(
        "1 · ASSUMER — « C'est la vérité. »\n−3 crédit · +" + std::to_string(e.confidence_delta) + " confiance",
        [this] { play_confess(); }, nullptr, 76.0, DARK_CYAN);
    assume.set_alignment(ui::Align::left);
    auto& bluff = button(
        "2 · BLUFFER — " + quoted(f.invented) + "\n+6 crédit · −2 confiance · ce mensonge reviendra à la fin.",
        [this] { play_lie(); }, nullptr, 92.0, BLUFF_RED);
    bluff.set_alignment(ui::Align::left);
    bluff.set_font_size(20.0);
    // The same test stands in truth_options_hint and play_lie. The three must agree, or the hint,
    // the button and the rule would contradict each other.
    bluff.set_disabled(s.confidence < model::LIE_COST);
    truth_options_hint();
    model::checkpoint(_save, _trial.state, model::CheckpointScreen::truth, note);
}

// What bluffing now would leave, and what keeping every lie will cost.
void GameController::truth_options_hint() {
    const model::TrialState& s = _trial.state;
    if (s.confidence < model::LIE_COST) {
        label(
            format("Bluff impossible : il faut 2 confiance, vous en avez %d. Assumer en rend jusqu'à 2.", s.confidence),
            14.0, draw::ROSE);
        return;
    }
    const int count = static_cast<int>(s.lies.size()) + 1;
    // The sum 1 + 2 + … + count. With one lie already told, count is 2 and the reserve 3; with two
    // told, count is 3 and the reserve 6.
    const int reserve = count * (count + 1) / 2;
    const std::string promise = count == 1 ? "ce mensonge" : "vos " + std::to_string(count) + " mensonges";
    label("Après ce bluff : " + std::to_string(s.confidence - model::LIE_COST) +
              " confiance restante. Pour maintenir " + promise + " à la fin : " + std::to_string(reserve) +
              " confiance au total.",
          14.0, draw::YELLOW);
    // With the limit of 5 quoted in the text, a third lie is the first to trigger this warning: 6
    // is more than 5, while two lies need only 3.
    if (reserve > model::MAX_CONFIDENCE) {
        label("La réserve est limitée à 5 : vous devrez vous rétracter au moins une fois (−8 crédit).", 14.0,
              draw::ROSE);
    } else if (!s.practice) {
        label("Assumer une vérité rend de la confiance. Vous rétracter à la fin coûtera 8 crédit par mensonge.", 13.0,
              HINT_GREY);
    }
}

void GameController::play_confess() {
    if (!take_decision(Phase::truth)) return;
    const model::Decision out = _trial.play_confess();
    // Cyan is more than a colour here: resolve_fx reads it as an honest answer, flashes cyan and
    // does not shake the view.
    if (out.round_over()) resolve(*out.outcome, out.message, draw::CYAN, model::Expression::despair);
}

void GameController::play_lie() {
    // Tested before the guard: a refused bluff leaves the screen usable.
    if (_trial.state.confidence < model::LIE_COST) return;
    if (!take_decision(Phase::truth)) return;
    const model::Decision out = _trial.play_lie();
    // The final true marks the round as a lie, which gives resolve_fx the pink flash and eyes and
    // the 300 sound, and keeps the view still.
    if (out.round_over()) resolve(*out.outcome, out.message, draw::PINK, model::Expression::smirk, true);
}

// For callers that hold no fact of their own. play_truth calls resolve_fx directly because it kept
// a copy from before its rule step.
void GameController::resolve(model::RoundOutcome outcome, const std::string& msg, Color col, model::Expression emo,
                             bool lie) {
    // The rule step has committed the round already.
    resolve_fx(outcome, msg, col, emo, lie, _trial.finished_fact());
}

void GameController::resolve_fx(model::RoundOutcome outcome, const std::string& msg, Color col, model::Expression emo,
                                bool lie, const model::Fact& f) {
    // The colour passed in tells the kind of outcome: cyan for a confession, yellow for a
    // refutation, rose for an error. A new colour would fall through to the rose flash and the
    // shake unless lie is set.
    const bool cyan = col == draw::CYAN;
    const bool yellow = col == draw::YELLOW;
    _view->set_flash_col(cyan ? draw::CYAN : lie ? draw::PINK : yellow ? draw::CYAN : draw::ROSE);
    _view->set_flash(1.0);
    // An error shakes the courtroom.
    if (!cyan && !yellow && !lie) _view->set_shake(1.0);
    Color eyes_col = lie ? draw::PINK : model::ACCUSED[static_cast<std::size_t>(_trial.state.accused)].colour;
    // The order matters: accuser_eyes changes _eyes_who, so it may run only once the outcome is
    // known to be an error.
    if (model::is_error(outcome) && accuser_eyes()) {
        eyes_col = draw::ROSE;
        emo = model::Expression::smirk;
    }
    flash_then(
        eyes_col, std::string(model::outcome_header(outcome)), emo, [this, msg, fact = f] { show_result(msg, fact); },
        lie ? 300.0 : 520.0);
}

void GameController::set_backdrop_for_round() {
    // Case indexes start at 0 and backdrop keys at 1, so case 0 uses "proces_1".
    _view->set_bg_key("proces_" + std::to_string(_trial.state.case_index + 1));
}

// Not a plain query: on success it also sets _eyes_who to the prosecutor for the next flash. When
// it returns false, _eyes_who keeps its value and the caller its own expression.
bool GameController::accuser_eyes() {
    const int p = _trial.state.prosecutor;
    if (!model::is_cast_index(p)) return false;
    _eyes_who = std::string(model::IDS[static_cast<std::size_t>(p)]);
    return true;
}

// The fact comes as an argument because the round is already committed and current_fact has moved
// past it. The resume closure holds its own copies of message and fact.
void GameController::show_result(const std::string& msg, const model::Fact& f) {
    set_resume(ScreenId::result, [this, msg, fact = f] { show_result(msg, fact); });
    clear_box();
    _phase = Phase::result;
    set_backdrop_for_round();
    const model::TrialState& s = _trial.state;
    auto& stamp = _box->add<widgets::Stamp>();
    stamp.reduced = reduced();
    stamp.fonts = &_drawing.fonts();
    // The stamp tells whether the claim was true, not whether the player answered well.
    stamp.text = f.incriminating ? "VRAI" : "INVENTÉ";
    stamp.colour = f.incriminating ? draw::CYAN : draw::PINK;
    // Only what changed in the round gets a chip.
    using Chip = widgets::Stamp::Chip;
    // Differences are against the snapshot: a credit going from 50 to 56 gives a +6 chip, and an
    // unchanged value gives none.
    if (const int d = s.credit - s.snap.credit; d != 0) stamp.items.push_back(Chip{Chip::Kind::credit, d});
    if (const int d = s.confidence - s.snap.confidence; d != 0) stamp.items.push_back(Chip{Chip::Kind::confidence, d});
    label("Crédit : " + std::to_string(s.credit) + " / " + std::to_string(_trial.win_threshold()) +
              " requis · Confiance : " + std::to_string(s.confidence) + " / 5",
          15.0, draw::CYAN);
    // With a reaction, the accused speaks and the round's message becomes the note of the
    // dialogue; without one, the message gets a label of its own. It appears once either way.
    if (!s.reaction.line.empty()) {
        const model::CastRow& accused = model::ACCUSED[static_cast<std::size_t>(s.accused)];
        const model::Look look = model::look_of(s.accused);
        widgets::Band& band =
            widgets::dialogue(*_box, utf8::to_upper(std::string(accused.name)), s.reaction.line, accused.colour,
                              dialogue_settings(), s.reaction.expression, msg, true, look);
        // A painted portrait is shown larger than the drawn one.
        if (_drawing.art().portrait(look, s.reaction.expression)) band.set_portrait_size(150.0);
    } else {
        label(msg, 18.0, draw::YELLOW);
    }
    // The practice silences the prosecutor: the coaching line speaks instead.
    const std::string retort = s.practice ? std::string() : model::prosecutor_retort(_trial);
    const bool has_prosecutor = model::is_cast_index(s.prosecutor);
    const std::string who =
        has_prosecutor ? std::string(model::ACCUSED[static_cast<std::size_t>(s.prosecutor)].name) : "L'accusation";
    if (!retort.empty()) label(who + " : " + quoted(retort), 15.0, draw::ROSE.lightened(0.35));
    // A true claim shows the truth first and the possible lie as a last, grey line. An invented
    // one shows the quoted claim, then the truth that contradicts it.
    if (f.incriminating) {
        label(who + " disait vrai : " + f.truth.text, 17.0);
    } else {
        label(who + " prétendait : " + quoted(f.invented), 16.0, LIE_PINK);
        label("La vérité : " + f.truth.text, 17.0);
    }
    label("Source : " + f.truth.source, 13.0, draw::CYAN);
    if (f.incriminating) label("Le mensonge possible : " + quoted(f.invented), 13.0, HINT_GREY);
    // The index already counts the finished round, so 1 is subtracted: after the first round it is
    // 1 and the key is "0result", in line with "0evidence" and "0truth".
    coach(std::to_string(s.round_index - 1) + "result");
    button(
        "SUITE »", [this] { continue_trial(); }, nullptr, 54.0, draw::PINK);
    model::checkpoint(_save, _trial.state, model::CheckpointScreen::result, msg);
}

void GameController::continue_trial() {
    // The guard accepts one press only, so a quick second press cannot skip a round.
    if (!take_decision(Phase::result)) return;
    next_round();
}

}  // namespace dolvere::screens
