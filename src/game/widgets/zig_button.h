#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/color.h"
#include "core/geometry.h"
#include "game/draw/art_style.h"
#include "game/draw/palette.h"
#include "game/draw/zig.h"
#include "game/model/cast.h"
#include "game/widgets/widget_context.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/weak.h"

namespace dolvere::ui {
class Label;
class Tween;
}  // namespace dolvere::ui

namespace dolvere::widgets {

// The game's only kind of button: a forward-leaning parallelogram with a drop
// shadow, a gloss stripe and a thick outline, drawn on a background layer
// behind the toolkit's text. It lights up under the pointer or the keyboard
// focus (the focus lights its shadow, so the two never look alike), zooms a little
// under the pointer and on press, can fade in after a
// delay, and can show a character at its left end or a picture inside it.
//
// Its public fields are set by its creator before it enters the screen.
class ZigButton : public ui::Button {
public:
    // The lean of the parallelogram.
    static constexpr double SKEW = 16.0;

    // The credit and confidence markers that the scoreboard and the stamp
    // draw with marker_triangle().
    struct Marker {
        Vec2 direction;
        Color color;
    };
    static constexpr Marker CREDIT_MARKER{{0.0, -1.0}, draw::GREEN};
    static constexpr Marker CONFIDENCE_MARKER{{1.0, 0.0}, draw::PINK};
    // A loss points the other way, in the alert colour, so a "−6" never
    // stands next to the green mark of a gain.
    static constexpr Marker CREDIT_LOSS_MARKER{{0.0, 1.0}, draw::ROSE_ALERT};
    static constexpr Marker CONFIDENCE_LOSS_MARKER{{-1.0, 0.0}, draw::ROSE_ALERT};

    // A triangle pointing along the unit `direction`, centred on `centre`,
    // of size `size`: the tip centre + direction*size, then the two base
    // corners 0.8*size behind the centre.
    static draw::Points marker_triangle(Vec2 centre, Vec2 direction, double size);

    // Text style. The outline is OUTLINE_SIZE from FONT_SIZE up; smaller
    // text gets a thinner one, which would otherwise fill its letters in.
    static constexpr double FONT_SIZE = 22.0;
    static constexpr double OUTLINE_SIZE = 5.0;
    static double outline_for(double font_size);
    // The outline the text has in its current state and colour.
    double text_outline() const;
    // The text box lies inside the drawn body, which is inset 3 units at the
    // top and 9 at the bottom (its shadow takes the rest), with a few to
    // spare; on the right it keeps clear of the lean.
    static constexpr double MARGIN_LEFT = 30.0;
    static constexpr double MARGIN_RIGHT = 34.0;
    static constexpr double MARGIN_TOP = 8.0;
    static constexpr double MARGIN_BOTTOM = 12.0;
    // The portrait's frame at the left end, and the text's margins beside
    // it: clear of the frame's top-right corner on the left; on the right
    // a short name keeps to one line.
    static constexpr double PORTRAIT_FRAME_LEFT = 22.0;
    static constexpr double PORTRAIT_FRAME_WIDTH = 62.0;
    static constexpr double PORTRAIT_MARGIN_LEFT = 92.0;
    static constexpr double PORTRAIT_MARGIN_RIGHT = 22.0;

    // Zoom and appear timings.
    static constexpr double HOVER_ZOOM = 1.03;
    static constexpr double PRESS_ZOOM = 0.97;
    static constexpr double ZOOM_SECONDS = 0.12;
    static constexpr double APPEAR_SCALE = 0.92;
    static constexpr double APPEAR_FADE_SECONDS = 0.16;
    static constexpr double APPEAR_GROW_SECONDS = 0.28;

    explicit ZigButton(std::string text = {});
    ~ZigButton() override;

    // The fill colour of the shape.
    Color base = draw::PINK;
    // Seconds before the appear animation; negative: no appear animation.
    double appear_delay = -1.0;
    // A picture painted inside the shape; none by default.
    draw::Texture banner;
    // From the game, set by the creator before the button enters the screen
    // (again when the settings change): reduced motion (no appear animation
    // and no zoom), the art the portrait's illustrations come from (none:
    // always drawn procedurally), and the text scale, which large text
    // applies to the detail and the tag as it does to the text.
    void set_context(const WidgetContext& context) { _context = context; }
    const WidgetContext& context() const { return _context; }

    // A character drawn at the left end; nullopt for none. Moves the text's
    // margins out of the portrait's way.
    void set_portrait(std::optional<model::Look> look);
    const std::optional<model::Look>& portrait() const { return _portrait; }

    // Smaller lines under the text, set apart from it: the text stays the
    // title, these say more about it. Empty: none.
    void set_detail(std::string text);
    // A short status on its own plate, in its own colour: beside the text's
    // first line when it fits there, else under the text (and the detail).
    // Empty: none.
    void set_tag(std::string text, Color colour);
    std::string detail() const;
    std::string tag() const;
    static constexpr double DETAIL_FONT_SIZE = 16.0;
    static constexpr double TAG_FONT_SIZE = 14.0;
    static constexpr double LINE_GAP = 4.0;

    // Everything the background picture depends on.
    struct Appearance {
        Vec2 size;
        bool hot = false;  // under the pointer or showing the keyboard focus
        // The keyboard or the controller has the focus here and the tree
        // shows it: a white shadow, which the pointer's hover never draws.
        bool focus_ring = false;
        bool pressed = false;
        bool disabled = false;
        Color base = draw::PINK;
        draw::Texture banner;
        const model::Look* portrait = nullptr;
        draw::ArtStyle* art = nullptr;
    };
    Appearance appearance() const;
    // Paints the background picture in the button's own frame.
    static void paint(ui::Canvas& canvas, const Appearance& look);

    // How many times the background layer was painted (it is painted only
    // when the button's state or size changes, not every frame).
    int background_paints() const;

    void draw(ui::Canvas& canvas) override;

protected:
    void entered_tree() override;
    void resized() override;
    void pointer_entered() override;
    void pointer_exited() override;
    void press_began() override;
    void press_ended() override;
    void status_changed() override;
    void focus_visibility_changed() override;
    void child_layout_changed(ui::Control& child) override;

private:
    class Background;

    // Under the pointer, and the pointer is the way of input in use.
    bool shows_hover() const;
    static void paint_portrait(ui::Canvas& canvas, const Appearance& look);
    void apply_text_margins();
    void repaint_background();
    void zoom_to(double k);
    void play_appear();

    void lay_out_lines();

    Background* _background = nullptr;
    ui::Label* _detail = nullptr;
    ui::Control* _tag = nullptr;
    ui::Label* _tag_text = nullptr;
    double _lines_height = 0.0;  // what the detail and the tag add below the text
    bool _laying_out_lines = false;
    std::optional<model::Look> _portrait;
    ui::Weak<ui::Tween> _zoom;
    ui::Weak<ui::Tween> _grow;  // the appear animation's scale
    WidgetContext _context;
};

}  // namespace dolvere::widgets
