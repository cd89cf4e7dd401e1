/*
 * Builds one content panel with a scrolling list and refills that list for each screen.
 * build_panel() has to run first, because the panel, scroll area and list pointers start null;
 * clear() then empties the list and forgets the last screen's focus, and the making methods append
 * to what is left. The first button made off the title layer queues focus_first(), which runs
 * later and so can honour a focus_on() made in between. Settings are read at each call, so a
 * changed text size or motion setting reaches the widgets made after it.
 */
#include "game/screens/shell/widget_factory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/draw/palette.h"
#include "game/draw/resources.h"
#include "game/model/trial.h"
#include "game/widgets/hud_script.h"
#include "game/widgets/stamp.h"
#include "game/widgets/vote.h"
#include "game/widgets/zig_button.h"
#include "game/widgets/zig_panel.h"
#include "ui/box_container.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/scene_tree.h"
#include "ui/scroll_area.h"
#include "ui/tween.h"

namespace dolvere::screens {

namespace {

// The panel leaves the jurors their sides of the stage (a portrait view has
// no room for them beside it) and the judge's bench above; its shadows
// reach down to just above the crowd.
constexpr ui::FullRectAnchor PANEL_INSET{150.0, 100.0, 150.0, 12.0};
// In a view 800 units wide the wide insets would leave the panel 500 units; these leave it 776.
constexpr ui::FullRectAnchor NARROW_PANEL_INSET{12.0, 100.0, 12.0, 12.0};
constexpr double NARROW_VIEW = 1000.0;
constexpr double PANEL_TILT = -0.025;
constexpr double PANEL_ZOOM = 0.97;
constexpr double PANEL_SETTLE_SECONDS = 0.22;
constexpr double BUTTON_STAGGER = 0.05;
constexpr double HEADING_SIZE = 28.0;

// Every button under n, depth first: the child itself, then what it holds.
void collect_buttons(const ui::Node& n, std::vector<ui::Button*>& out) {
    // The node passed in is not tested itself. A parent comes before what it holds and siblings
    // keep their order, so focus_first() can take the first match as the earliest in the list.
    for (const auto& child : n.children()) {
        if (auto* b = dynamic_cast<ui::Button*>(child.get())) out.push_back(b);
        collect_buttons(*child, out);
    }
}

// Counts direct children only, so each row starts its own stagger at zero. Buttons already queued
// for freeing are left out, or they would delay the new ones.
int buttons_held(const ui::Node& host) {
    int count = 0;
    for (const auto& child : host.children()) {
        if (dynamic_cast<widgets::ZigButton*>(child.get()) != nullptr && !child->is_queued_for_free()) ++count;
    }
    return count;
}

}  // namespace

// Only addresses are kept, so all four arguments must outlive the factory.
WidgetFactory::WidgetFactory(ui::Control& root, draw::Resources& drawing, audio::Mixer& mixer,
                             const model::Settings& settings)
    : _root(&root), _drawing(&drawing), _mixer(&mixer), _settings(&settings) {}

// The comparison is strict: a view exactly 1000 units wide still gets the wide insets.
bool WidgetFactory::is_narrow(Vec2 view) { return view.x < NARROW_VIEW; }

// Does nothing until build_panel() has made the panel, so an early call does no harm.
void WidgetFactory::place_panel(Vec2 view) {
    if (_panel) _panel->set_anchors_full_rect(is_narrow(view) ? NARROW_PANEL_INSET : PANEL_INSET);
}

void WidgetFactory::build_panel() {
    _panel = &_root->add<widgets::ZigPanel>();
    // The stage moves under the panel on most frames; its widgets stay still.
    _panel->keep_picture = true;
    // Comes after _panel is assigned, since place_panel() skips a null panel and the insets would
    // stay unset.
    place_panel(_root->size());
    _content_scroll = &_panel->add<ui::ScrollArea>();
    _content_scroll->follow_focus = true;
    _box = &_content_scroll->add<ui::VBoxContainer>();
    _box->set_separation(3.0);
    _box->set_size_flags_horizontal({.expand = true});
    _box->mouse_filter = ui::MouseFilter::pass;
}

ui::VBoxContainer& WidgetFactory::list() const { return *_box; }

void WidgetFactory::clear() {
    // The title layer goes first because removing it shows the panel again; the tilt further down
    // runs only for a visible panel. The handle is emptied at once, so title_layer() stops
    // returning a layer that is only queued for freeing.
    if (_title_layer) {
        _title_layer->queue_free();
        _title_layer = {};
        _panel->show();
    }
    _content_scroll->scroll_to_top();

    // A settle still running from the last change would go on writing rotation and scale, so it is
    // stopped before both are reset. With reduced motion the panel simply stays at this rest pose.
    if (_panel_tween) _panel_tween->stop();
    _panel_tween = {};
    _panel->set_rotation(0.0);
    _panel->set_scale(Vec2(1.0, 1.0));
    // Each new screen tilts in: the panel leans and shrinks a little and
    // settles back, so a change of screen reads as a page being laid down.
    if (!reduced() && _panel->is_visible()) {
        _panel->set_pivot(_panel->size() * 0.5);
        _panel->set_rotation(PANEL_TILT);
        _panel->set_scale(Vec2(PANEL_ZOOM, PANEL_ZOOM));
        ui::Tween& tween = _panel->create_tween();
        // Parallel, so rotation and scale settle together within the same 0.22 seconds instead of
        // one after the other.
        tween.set_parallel(true).set_ease(ui::Ease::expo_out);
        tween.tween_property(*_panel, &ui::Control::rotation, &ui::Control::set_rotation, 0.0, PANEL_SETTLE_SECONDS);
        tween.tween_property(*_panel, &ui::Control::scale, &ui::Control::set_scale, Vec2(1.0, 1.0),
                             PANEL_SETTLE_SECONDS);
        _panel_tween = ui::Weak<ui::Tween>(tween);
    }

    _box->free_children();
    _panel->set_fit_content(false);
    // Lets the next screen's first button queue the focus again, and drops a choice that pointed
    // into the old list.
    _focus_done = false;
    _first_focus.reset();
}

// Opening a second layer replaces the first. The panel is hidden but keeps its list, and the root
// holds the new layer; the factory has only a weak handle to it.
ui::Control& WidgetFactory::open_title_layer() {
    if (_title_layer) _title_layer->queue_free();
    auto& layer = _root->add<ui::Control>();
    layer.set_anchors_full_rect();
    layer.mouse_filter = ui::MouseFilter::ignore;
    _title_layer = ui::Weak<ui::Control>(layer);
    _panel->hide();
    return layer;
}

ui::Label& WidgetFactory::label(const std::string& text, double size, Color color, ui::Node* parent) {
    ui::Node& host = parent != nullptr ? *parent : list();
    auto& l = widgets::add_label(host, text, size, color, text_scale());
    l.mouse_filter = ui::MouseFilter::pass;
    return l;
}

ui::Label& WidgetFactory::heading(const std::string& text) {
    auto& l = widgets::add_heading(list(), text, HEADING_SIZE, draw::YELLOW, text_scale(), &_drawing->fonts());
    l.mouse_filter = ui::MouseFilter::pass;
    return l;
}

void WidgetFactory::fit_panel() { _panel->set_fit_content(true); }

// The context points at this factory's own blip cache, so the factory must stay alive while
// widgets use it. The cache is mutable so that this const method can hand it out.
widgets::WidgetContext WidgetFactory::context() const {
    widgets::WidgetContext c;
    c.reduce_motion = reduced();
    c.text_scale = text_scale();
    c.mixer = _mixer;
    c.fonts = &_drawing->fonts();
    c.art = &_drawing->art();
    c.voices = _settings->voices;
    c.blips = &_blips;
    return c;
}

widgets::Band& WidgetFactory::band(const std::string& who, const std::string& text, Color colour,
                                   model::Expression expr, const std::string& sub, bool typing,
                                   const model::Look& look) {
    return widgets::dialogue(list(), who, text, colour, context(), expr, sub, typing, look);
}

widgets::HudScript& WidgetFactory::scoreboard(const model::Trial& trial) {
    // The figures are set once from the trial as it stands; a later change needs a new scoreboard
    // or an update by the caller.
    const model::TrialState& s = trial.state;
    auto& hud = list().add<widgets::HudScript>();
    hud.set_context(context());
    hud.credit = s.credit;
    hud.win = trial.win_threshold();
    hud.confidence = s.confidence;
    hud.max_confidence = trial.rules().max_confidence;
    hud.rounds = static_cast<int>(s.facts.size());
    return hud;
}

widgets::Stamp& WidgetFactory::stamp() {
    auto& stamp = list().add<widgets::Stamp>();
    stamp.set_context(context());
    return stamp;
}

widgets::Vote& WidgetFactory::vote() {
    auto& vote = list().add<widgets::Vote>();
    vote.set_context(context());
    return vote;
}

widgets::ZigButton& WidgetFactory::button(const std::string& text, std::function<void()> cb, ui::Node* parent,
                                          double min_h, Color col) {
    ui::Node& host = parent != nullptr ? *parent : list();
    // True only for a button placed directly in the title layer. Such a button keeps the font size
    // its caller gives it and never queues the automatic focus.
    const bool on_title = _title_layer && &host == _title_layer.get();
    auto& b = host.add<widgets::ZigButton>(text);
    b.set_context(context());
    b.base = col;
    b.set_custom_minimum_size(Vec2(0.0, min_h));
    b.on_pressed = std::move(cb);
    // The buttons of a screen, or of a row, come in one after another.
    if (!reduced()) b.appear_delay = BUTTON_STAGGER * (buttons_held(host) - 1);

    if (text_scale() != 1.0 && !on_title) {
        // Deferred, so it scales whatever size the caller sets after this call.
        ui::Weak<widgets::ZigButton> weak(b);
        _root->tree()->call_deferred(b, [this, weak] { scale_button_font(weak); });
    }
    // Asked for once per screen, and deferred so that the remaining buttons exist and focus_on()
    // has had its chance before one is picked.
    if (!_focus_done && !on_title) {
        _focus_done = true;
        _root->tree()->call_deferred(*_root, [this] { focus_first(); });
    }
    return b;
}

ui::HBoxContainer& WidgetFactory::button_row(double separation) {
    auto& row = list().add<ui::HBoxContainer>();
    row.set_separation(separation);
    return row;
}

widgets::ZigButton& WidgetFactory::row_button(ui::Node& row, const std::string& text, std::function<void()> cb,
                                              double min_h, Color col) {
    auto& b = button(text, std::move(cb), &row, min_h, col);
    b.set_size_flags_horizontal({.expand = true});
    return b;
}

// The stored choice is clamped before it indexes the table: a text_size of 5 reads entry 1, and -1
// reads entry 0.
double WidgetFactory::text_scale() const {
    const auto i = static_cast<std::size_t>(std::clamp(_settings->text_size, 0, 1));
    return model::TEXT_SCALE[i];
}

// Runs deferred, so the button may be gone by then. A font size of zero counts as unset and falls
// back to the class default. The result is rounded to a whole number: 22 at a scale of 1.25 would
// give 27.5, set as 28.
void WidgetFactory::scale_button_font(ui::Weak<widgets::ZigButton> b) {
    if (!b) return;
    const double current = b->font_size() > 0.0 ? b->font_size() : widgets::ZigButton::FONT_SIZE;
    b->set_font_size(static_cast<double>(std::lround(current * text_scale())));
}

// Only records the choice; focus_first() acts on it later. The last call before that wins.
void WidgetFactory::focus_on(widgets::ZigButton& b) { _first_focus = ui::Weak<widgets::ZigButton>(b); }

void WidgetFactory::focus_first() {
    // The chosen button must still be usable, visible and not on its way out; otherwise the search
    // falls through to the list in order. If nothing there qualifies, the focus stays where it is.
    if (widgets::ZigButton* chosen = _first_focus.get();
        chosen && chosen->is_usable() && chosen->is_visible_in_tree() && !chosen->is_queued_for_free()) {
        chosen->grab_focus();
        return;
    }
    std::vector<ui::Button*> buttons;
    collect_buttons(*_box, buttons);
    for (ui::Button* b : buttons) {
        if (b->is_usable() && b->is_visible_in_tree() && !b->is_queued_for_free()) {
            b->grab_focus();
            return;
        }
    }
}

}  // namespace dolvere::screens
