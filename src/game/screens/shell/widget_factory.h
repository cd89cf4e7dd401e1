#pragma once

#include <functional>
#include <string>

#include "core/color.h"
#include "game/model/expression.h"
#include "game/model/settings.h"
#include "game/widgets/dialogue.h"
#include "game/widgets/widget_context.h"
#include "ui/weak.h"

namespace dolvere::ui {
class Control;
class HBoxContainer;
class Label;
class Node;
class ScrollArea;
class Tween;
class VBoxContainer;
}  // namespace dolvere::ui

namespace dolvere::draw {
class Resources;
}

namespace dolvere::audio {
class Mixer;
}

namespace dolvere::model {
class Trial;
}

namespace dolvere::widgets {
class HudScript;
class Band;
class Stamp;
class Vote;
class ZigButton;
class ZigPanel;
}  // namespace dolvere::widgets

namespace dolvere::screens {

// Makes the widgets of a screen, all in one place: every label, button and
// band takes the settings' text scale and reduced motion, the drawing's
// fonts and art, and the mixer, so no screen fills those fields by hand.
// It also owns the panel's list, and the full-window title layer.
class WidgetFactory {
public:
    WidgetFactory(ui::Control& root, draw::Resources& drawing, audio::Mixer& mixer, const model::Settings& settings);

    // Builds the panel and its list under the root.
    void build_panel();
    // Sets the panel's insets for a view of this size.
    void place_panel(Vec2 view);
    // A portrait view: the panel takes nearly its whole width.
    static bool is_narrow(Vec2 view);
    widgets::ZigPanel& panel() const { return *_panel; }
    ui::VBoxContainer& box() const { return *_box; }

    // Empties the list for a new screen (the panel tilts in), and removes the title layer.
    void clear();
    // A full-window layer over everything, for the title screen to fill: the
    // panel hides under it and the next clear() removes it.
    ui::Control& open_title_layer();
    ui::Control* title_layer() const { return _title_layer.get(); }

    ui::Label& label(const std::string& text, double size = 17.0, Color color = Color::from_hex(0xffffff),
                     ui::Node* parent = nullptr);
    // The screen's heading, in the one style every panel heading shares.
    ui::Label& heading(const std::string& text);
    // A short screen: the panel's frame shrinks to the content, centred,
    // until the next clear().
    void fit_panel();
    widgets::ZigButton& button(const std::string& text, std::function<void()> cb, ui::Node* parent = nullptr,
                               double min_h = 46.0, Color col = Color::from_hex(0xff19d8));
    // The button the screen's first focus goes to, instead of the first
    // usable one: the way forward, or the safe choice, or the row the player
    // was on.
    void focus_on(widgets::ZigButton& b);
    // A row of the list whose buttons share its width, `separation` units apart.
    ui::HBoxContainer& button_row(double separation);
    // button() into such a row, taking its share of the width.
    widgets::ZigButton& row_button(ui::Node& row, const std::string& text, std::function<void()> cb, double min_h,
                                   Color col);
    // A character's band in the list.
    widgets::Band& band(const std::string& who, const std::string& text, Color colour, model::Expression expr,
                        const std::string& sub, bool typing, const model::Look& look);
    // A scoreboard of the trial now, in the list.
    widgets::HudScript& scoreboard(const model::Trial& trial);
    // The round's stamp and the jury's vote, in the list.
    widgets::Stamp& stamp();
    widgets::Vote& vote();

    double text_scale() const;
    bool reduced() const { return _settings->reduce_motion; }
    draw::Resources& drawing() const { return *_drawing; }
    audio::Mixer& mixer() const { return *_mixer; }
    // What every widget takes from the settings and the game.
    widgets::WidgetContext context() const;

private:
    void scale_button_font(ui::Weak<widgets::ZigButton> b);
    void focus_first();
    ui::VBoxContainer& list() const;

    ui::Control* _root;
    draw::Resources* _drawing;
    audio::Mixer* _mixer;
    const model::Settings* _settings;
    widgets::ZigPanel* _panel = nullptr;
    ui::ScrollArea* _content_scroll = nullptr;
    ui::VBoxContainer* _box = nullptr;
    ui::Weak<ui::Control> _title_layer;
    ui::Weak<ui::Tween> _panel_tween;
    // The voices' blips, made once per pitch for the whole run.
    mutable widgets::BlipCache _blips;
    bool _focus_done = false;
    ui::Weak<widgets::ZigButton> _first_focus;
};

}  // namespace dolvere::screens
