/*
 * Builds the labels that screens share and the band a character speaks in. dialogue() copies the
 * settings into a Band, fills a column in it with the line and an optional note, gives the band to
 * the list and starts the typing last. The tween and the band work on the same label: one reveals
 * it, the other watches it through a weak reference.
 */
#include "game/widgets/dialogue.h"

#include <algorithm>
#include <cmath>

#include "core/utf8.h"
#include "game/draw/fonts.h"
#include "game/draw/palette.h"
#include "ui/box_container.h"
#include "ui/label.h"
#include "ui/tween.h"

namespace dolvere::widgets {

namespace {

constexpr double TYPING_DELAY = 0.15;

}  // namespace

// A nominal 12 at text scale 1 gives round(15.6) = 16.
double label_font_size(double size, double text_scale) { return std::round(size * 1.3 * text_scale); }

ui::Label& add_label(ui::Node& parent, std::string text, double size, Color color, double text_scale) {
    auto& label = parent.add<ui::Label>(std::move(text));
    label.set_font_size(label_font_size(size, text_scale));
    label.set_font_color(color);
    label.set_outline_color(draw::PURE_BLACK);
    label.set_outline_size(4.0);
    label.set_autowrap(true);
    return label;
}

ui::Label& add_heading(ui::Node& parent, const std::string& text, double size, Color color, double text_scale,
                       draw::Fonts* fonts) {
    ui::Label& label = add_label(parent, utf8::to_upper(text), size, color, text_scale);
    if (fonts) label.set_font(fonts->title());
    // Replaces the 4 that add_label() has just set.
    label.set_outline_size(5.0);
    return label;
}

// The cap is reached at 100 characters; 50 take 0.7 s.
double typing_seconds(std::size_t characters) { return std::min(1.4, 0.014 * static_cast<double>(characters)); }

Band& dialogue(ui::Node& list, const std::string& who, const std::string& text, Color colour,
               const DialogueSettings& settings, model::Expression expr, const std::string& sub, bool typing,
               const model::Look& look) {
    auto made = std::make_unique<Band>();
    Band& band = *made;
    band.reduced = settings.reduce_motion;
    band.mixer = settings.mixer;
    band.fonts = settings.fonts;
    band.art = settings.art;
    band.voices = settings.voices;
    band.blips = settings.blips;
    if (!look.empty()) band.look = look;
    band.speaker = who;
    band.colour = colour;
    band.expr = expr;

    auto& lines = band.add<ui::VBoxContainer>();
    lines.set_separation(4.0);
    lines.mouse_filter = ui::MouseFilter::pass;
    auto& line = lines.add<ui::Label>(text);
    line.set_autowrap(true);
    // The spoken line skips the 1.3 factor of label_font_size(): it is 20 at scale 1, while the
    // note's 12 becomes 16.
    line.set_font_size(std::round(20.0 * settings.text_scale));
    line.set_font_color(draw::WHITE);
    band.line = ui::Weak<ui::Label>(line);
    if (!sub.empty()) add_label(lines, sub, 12.0, draw::YELLOW, settings.text_scale);

    // Only the pointer moves, so `band` and `line` still refer to live objects, now owned through
    // the list.
    list.add_child(std::move(made));
    if (typing && !settings.reduce_motion) {
        // Hides the line at once, so that it does not stand there in full during the delay.
        line.set_visible_characters(0);
        line.create_tween()
            .tween_property(line, &ui::Label::visible_ratio, &ui::Label::set_visible_ratio, 1.0,
                            typing_seconds(utf8::length(text)))
            .from(0.0)
            .set_delay(TYPING_DELAY);
    }
    return band;
}

}  // namespace dolvere::widgets
