/*
 * Drives a real game on a headless platform, so that a test acts through input events and
 * simulated time and reads back what the node tree and save.json hold. Construction writes the
 * starting save, creates the game and moves to the case board unless the title is asked for. The
 * inject functions only queue an event, while the press and click functions also step the host so
 * that the game handles it. Lookups walk the live tree afresh at each call, and the trial helpers
 * build on them, waiting after each decision until the panel is back.
 */
#include "game_harness.h"

#include "game/screens/board/board_screens.h"
#include "game/screens/shell/navigator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/utf8.h"
#include "game/model/calendar.h"
#include "game/model/honest_defence.h"
#include "game/widgets/stamp.h"
#include "game/widgets/vote.h"
#include "game/widgets/zig_button.h"
#include "game/widgets/zig_panel.h"
#include "ui/box_container.h"
#include "ui/label.h"

namespace harness {

using namespace dolvere;

namespace {

// Depth first, a parent before its children, which gives texts() its order. A node queued for
// deletion is skipped with its whole subtree, so a screen on its way out is not read as part of
// the new one.
void collect(const ui::Node& n, std::vector<const ui::Node*>& out) {
    for (const auto& child : n.children()) {
        if (child->is_queued_for_free()) continue;
        out.push_back(child.get());
        collect(*child, out);
    }
}

}  // namespace

Game::Game() : Game(Options{}) {}

Game::Game(const Options& options) { build(options); }

Game::~Game() = default;

// The work sits outside the constructor because gtest's fatal assertions return from the function,
// which a constructor does not allow.
void Game::build(const Options& options) {
    platform::HeadlessOptions headless;
    headless.width = options.width;
    headless.height = options.height;
    headless.resource_dir = DOLVERE_RESOURCE_DIR;
    headless.handheld = options.handheld;
    headless.safe_area = options.safe_area;
    const std::string raw = options.raw_save.empty() ? options.save.dump() : options.raw_save;
    // A null or empty save with no raw text writes no file at all, so the game starts as on a
    // first launch. The raw text wins when both are given.
    const bool write = !options.raw_save.empty() || !options.save.empty();
    model::LocalDateSource clock;
    if (options.today) clock = model::fixed_local_date(*options.today);
    auto made = screens::HeadlessGame::create(
        headless,
        [&](platform::HeadlessPlatform& host) {
            // The stream is a temporary, closed at the end of this statement, so the whole text is
            // on disk when the callback returns.
            if (write) std::ofstream(host.user_data_dir() / "save.json") << raw;
        },
        options.file_ops, clock);
    ASSERT_TRUE(made.ok()) << made.error();
    _game = std::move(made).value();
    run(0.5);
    if (!options.at_title) {
        game().navigator().go<screens::BoardScreen>();
        run(0.5);
    }
}

void Game::run(double seconds) { host().run_for(seconds); }

// Reaching the limit is not a failure here: the function just goes on, and the caller's next check
// has to notice. With the panel already visible only the final 0.6 seconds run.
void Game::settle(double limit) {
    double waited = 0.0;
    while (!game().panel().is_visible() && waited < limit) {
        host().step();
        waited += 1.0 / 60.0;
    }
    // The buttons of the new screen come in one after another.
    run(0.6);
}

platform::InputEvent Game::digit_key(int digit, platform::Modifiers modifiers) {
    // As the platform reads the top-row key by its position: the key that
    // carries the digit chooses, unless Ctrl, Alt or the system key is held.
    const bool chooses = !modifiers.ctrl && !modifiers.alt && !modifiers.gui;
    // Relies on the choose actions being numbered in a row: digit 4 gives choose_1 + 3. Digits
    // start at 1, since 0 would land before choose_1.
    const auto action = chooses
                            ? static_cast<platform::Action>(static_cast<int>(platform::Action::choose_1) + digit - 1)
                            : platform::Action::none;
    platform::InputEvent e = platform::InputEvent::key_press('0' + digit, action, modifiers);
    e.scancode = 30 + digit - 1;
    return e;
}

void Game::inject_digit(int digit) { host().inject(digit_key(digit)); }

// Both events are queued before the single step, so the game meets press and release together. The
// release is a copy of the press and carries the same modifiers and repeat flag.
void Game::press_digit(int digit, platform::Modifiers modifiers, bool repeat) {
    platform::InputEvent down = digit_key(digit, modifiers);
    down.repeat = repeat;
    platform::InputEvent up = down;
    up.type = platform::InputEvent::Type::key_up;
    host().inject(down);
    host().inject(up);
    host().step();
}

void Game::press_keypad(int digit) {
    host().press_key(platform::key::keypad_1 + digit - 1,
                     static_cast<platform::Action>(static_cast<int>(platform::Action::choose_1) + digit - 1));
    host().step();
}

void Game::press_cancel() {
    host().press_key(platform::key::escape, platform::Action::cancel);
    host().step();
}

void Game::back_request() {
    platform::InputEvent back;
    back.type = platform::InputEvent::Type::back_request;
    host().inject(back);
    host().step();
}

// The pointers belong to the tree and last only until it changes, so fetch them again after
// running frames rather than keeping them.
std::vector<const ui::Node*> Game::screen_nodes() {
    std::vector<const ui::Node*> nodes;
    collect(game().box(), nodes);
    if (ui::Control* layer = game().title_layer()) collect(*layer, nodes);
    return nodes;
}

std::vector<std::string> Game::texts() {
    const std::vector<const ui::Node*> nodes = screen_nodes();
    std::vector<std::string> out;
    for (const ui::Node* n : nodes) {
        if (auto* l = dynamic_cast<const ui::Label*>(n)) out.push_back(l->text());
        if (auto* b = dynamic_cast<const ui::Button*>(n)) out.push_back(b->text());
        if (auto* s = dynamic_cast<const widgets::Stamp*>(n)) out.push_back(s->text);
        if (auto* v = dynamic_cast<const widgets::Vote*>(n)) out.push_back(v->stamp);
    }
    return out;
}

bool Game::shows(const std::string& needle) {
    for (const std::string& t : texts()) {
        if (t.find(needle) != std::string::npos) return true;
    }
    return false;
}

// Looks only at the direct children of the box, unlike the other lookups, which search the whole
// tree.
const widgets::Stamp* Game::stamp() {
    for (const auto& child : game().box().children()) {
        if (auto* s = dynamic_cast<const widgets::Stamp*>(child.get()); s != nullptr && !s->is_queued_for_free())
            return s;
    }
    return nullptr;
}

widgets::ZigButton* Game::button(const std::string& prefix) {
    const std::vector<const ui::Node*> nodes = screen_nodes();
    for (const ui::Node* n : nodes) {
        auto* b = dynamic_cast<const widgets::ZigButton*>(n);
        // Searching backwards from position 0 can match only at the start of the text, which makes
        // this a prefix test. The first match in tree order wins, so a prefix shared by several
        // buttons must be made longer.
        if (b != nullptr && b->text().rfind(prefix, 0) == 0) return const_cast<widgets::ZigButton*>(b);
    }
    return nullptr;
}

void Game::inject_click(const std::string& prefix) {
    widgets::ZigButton* b = button(prefix);
    ASSERT_NE(b, nullptr) << "no button " << prefix;
    host().click(b->global_bounds().center());
}

void Game::click(const std::string& prefix) {
    widgets::ZigButton* b = button(prefix);
    ASSERT_NE(b, nullptr) << "no button " << prefix;
    // Scrolled into view first, as a player scrolls to what they want to press.
    if (b->can_take_focus()) {
        b->grab_focus();
        run(0.3);
    }
    // The button is looked up again by its text, because the frames just run may have moved or
    // replaced it.
    inject_click(prefix);
    host().step();
}

void Game::click_at(Vec2 at) {
    host().click(at);
    host().step();
}

// Index 0 gives "PROCÈS 1 — ". The dash is part of the prefix so that case 1 cannot match "PROCÈS
// 10".
std::string Game::case_button(int i) { return "PROCÈS " + std::to_string(i + 1) + " — "; }

std::string Game::first_case() { return case_button(0); }

// A missing file gives a null value and malformed text a discarded one, neither of them throwing,
// so a test can tell both from a real save.
nlohmann::json Game::save_on_disk() const {
    std::ifstream in(_game->host().user_data_dir() / "save.json");
    if (!in) return nlohmann::json();
    return nlohmann::json::parse(in, nullptr, false);
}

void Game::start(int case_index, int accused) {
    click(case_button(case_index));
    run(0.6);
    click(std::string(model::ACCUSED.at(static_cast<std::size_t>(accused)).name));
    settle();
}

void Game::answer(int key) {
    press_digit(key);
    settle();
}

void Game::play_until(screens::ScreenId stop) {
    // The guard ends the play after 40 decisions if the wanted screen never comes. Nothing fails
    // here, so callers assert the screen they reached.
    for (int guard = 0; guard < 40 && game().screen() != stop; ++guard) {
        if (!decide()) return;
    }
}

bool Game::decide() {
    using screens::ScreenId;
    const model::TrialState& s = state();
    switch (game().accepting()) {
        case ScreenId::evidence: {
            const model::Fact& f = game().trial().current_fact();
            // Pieces are indexed from 0 and keys from 1: refuting piece 1 is key 2. Key 4 answers
            // an incriminating fact.
            answer(f.incriminating ? 4 : model::refuting_piece(content(), f) + 1);
            return true;
        }
        // Bluffs once at most in a trial, and only while confidence covers the cost of a lie;
        // otherwise key 1.
        case ScreenId::truth: answer(s.bluffs == 0 && s.confidence >= model::LIE_COST ? 2 : 1); return true;
        case ScreenId::cross: answer(s.confidence >= game().trial().maintain_cost() ? 1 : 2); return true;
        case ScreenId::result:
            click("SUITE »");
            settle();
            return true;
        default:
            if (button("LE VERDICT") == nullptr) return false;
            click("LE VERDICT");
            settle();
            return true;
    }
}

// A claim without an entry in the arguments has nothing that refutes it, so its first piece, index
// 0, is returned. If the first piece refutes and the second does not, the result is 1; with no
// such piece it is -1.
int weak_piece(const model::Content& content, const model::Fact& f) {
    const auto entry = content.arguments.find(f.id);
    for (std::size_t i = 0; i < f.derived.size(); ++i) {
        if (entry == content.arguments.end() || !entry->second.refutes(f.derived[i].level)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace harness
