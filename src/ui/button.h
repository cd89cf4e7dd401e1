#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/color.h"
#include "ui/signal.h"
#include "ui/text_control.h"

namespace dolvere::ui {

// A push button: text inside content margins, a text colour per state, and
// the pressed action on a release over the button (pointer, touch) or on the
// release of the accept action while focused (Enter, Space, a controller's
// A). Both go through the same held state, so a key shows the press as the
// pointer does. It draws no background of its own: a subclass's draw() or a
// child shown behind it does. Input updates the status; draw() only reads it.
class Button : public TextControl {
public:
    // The states that pick the text colour, most specific first.
    enum class State { normal, hovered, pressed, hover_pressed, focused, disabled };
    static constexpr std::size_t state_count = 6;

    Button();
    explicit Button(std::string text);

    Color font_color(State state) const { return _colors[static_cast<std::size_t>(state)]; }
    void set_font_color(State state, Color color);

    bool is_disabled() const { return _disabled; }
    void set_disabled(bool disabled);
    bool is_usable() const override { return !_disabled; }

    // Status, for drawing.
    bool is_hovered() const { return _hovered; }
    // A press is held on the button (pointer or finger down, or the accept
    // key down while focused).
    bool is_held() const { return _holder != Holder::none; }
    State state() const;
    Color current_font_color() const { return font_color(state()); }

    // Fires the pressed action as a click would (nothing when disabled).
    void activate();

    Signal<> on_pressed;
    Signal<> on_press_began;
    Signal<> on_press_ended;

    bool gui_input(const platform::InputEvent& event) override;
    void pointer_cancelled() override;

protected:
    // Hooks for subclasses; the public callbacks run after them.
    virtual void pressed() {}
    virtual void press_began() {}
    virtual void press_ended() {}
    // Any change of the status (hover, press, focus, disabled).
    virtual void status_changed() {}

    Color text_color() const override { return current_font_color(); }
    void exiting_tree() override;
    void pointer_entered() override;
    void pointer_exited() override;
    void focus_entered() override;
    void focus_exited() override;
    void focus_visibility_changed() override;

private:
    enum class Holder : std::uint8_t { none, pointer, key };

    void emit_pressed();
    void emit_press_began();
    void emit_press_ended();
    void status_updated();
    // Lets go of a held press without pressing.
    void cancel_press();

    std::array<Color, state_count> _colors;
    bool _disabled = false;
    bool _hovered = false;
    Holder _holder = Holder::none;
};

}  // namespace dolvere::ui
