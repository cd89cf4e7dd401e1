#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/color.h"
#include "ui/control.h"
#include "ui/panel_container.h"
#include "ui/text_block.h"

namespace dolvere::ui {

// A push button: text inside content margins, a text colour per state, and
// the pressed action on a release over the button (pointer, touch) or on the
// accept action while focused. It draws no background of its own: a
// subclass's draw() or a child shown behind it does. Input updates the
// status; draw() only reads it.
class Button : public Control {
public:
    // The states that pick the text colour, most specific first.
    enum class State { normal, hovered, pressed, hover_pressed, focused, disabled };
    static constexpr std::size_t state_count = 6;

    Button();
    explicit Button(std::string text);

    const std::string& text() const { return _text.text; }
    void set_text(std::string text);

    const std::shared_ptr<Font>& font() const { return _text.font; }
    void set_font(std::shared_ptr<Font> font);
    // 0 or less: the theme's default size.
    double font_size() const { return _text.font_size; }
    void set_font_size(double size);
    Color font_color(State state) const { return _colors[static_cast<std::size_t>(state)]; }
    void set_font_color(State state, Color color);
    void set_outline(Color color, double size);
    double outline_size() const { return _text.outline_size; }
    bool autowrap() const { return _text.wrap; }
    void set_autowrap(bool wrap);
    Align alignment() const { return _text.align; }
    void set_alignment(Align align);
    const Margins& content_margins() const { return _margins; }
    void set_content_margins(const Margins& margins);

    // Each line of the text as laid out now, in the button's own frame: from
    // its left end to its right one, from the face's ascent above the
    // baseline to its descent below.
    std::vector<Rect> text_line_boxes();

    bool is_disabled() const { return _disabled; }
    void set_disabled(bool disabled);
    bool is_usable() const override { return !_disabled; }

    // Status, for drawing.
    bool is_hovered() const { return _hovered; }
    // A press is held on the button (pointer or finger down).
    bool is_held() const { return _held; }
    State state() const;
    Color current_font_color() const { return font_color(state()); }

    // Fires the pressed action as a click would (nothing when disabled).
    void activate();

    std::function<void()> on_pressed;
    std::function<void()> on_press_began;
    std::function<void()> on_press_ended;

    bool gui_input(const platform::InputEvent& event) override;
    void pointer_cancelled() override;
    void draw(Canvas& canvas) override;

protected:
    // Hooks for subclasses; the public callbacks run after them.
    virtual void pressed() {}
    virtual void press_began() {}
    virtual void press_ended() {}
    // Any change of the status (hover, press, focus, disabled).
    virtual void status_changed() {}

    Vec2 content_minimum_size() const override;
    void resized() override;
    void entered_tree() override;
    void exiting_tree() override;
    void pointer_entered() override;
    void pointer_exited() override;
    void focus_entered() override;
    void focus_exited() override;

private:
    const Theme* theme() const;
    double text_width() const;
    Rect text_area() const;
    void emit_pressed();
    void emit_press_began();
    void emit_press_ended();
    void status_updated();

    mutable TextBlock _text;
    Margins _margins;
    std::array<Color, state_count> _colors;
    bool _disabled = false;
    bool _hovered = false;
    bool _held = false;
    double _wrapped_width = -1.0;
};

}  // namespace dolvere::ui
