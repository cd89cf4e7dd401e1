/*
 * Checks where the tree puts a control's tooltip, when it shows it, and which input brings it up.
 * Each test builds a column of buttons under the tree's root and runs a frame before it reads any
 * bounds. It then sends pointer, keyboard or touch input and lets time pass through
 * frame(seconds). The results are read back from the tree as the tooltip's owner and its box, and
 * the box is compared with the view, its owner and the text lines of the other controls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit_fixture.h"
#include "ui/box_container.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_control.h"

namespace dolvere::ui::testing {
namespace {

// The comparisons are strict, so boxes that only share an edge do not overlap: one ending at y 200
// and one starting at y 200 pass.
bool overlaps(const Rect& a, const Rect& b) {
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

// A round's screen in toolkit terms: a line of text, then full-width buttons
// whose long texts wrap over most of their width, each with a source.
class TooltipTest : public ToolkitTest {
protected:
    TooltipTest() { tree.theme().default_font = body_font(); }

    VBoxContainer& list(const Rect& where) {
        auto& box = tree.root().add<VBoxContainer>();
        box.set_rect(where);
        box.set_separation(12);
        return box;
    }
    Button& piece(Node& parent, const std::string& text, const std::string& source) {
        Button& b = parent.add<Button>(text);
        b.set_autowrap(true);
        b.set_font_size(18);
        b.set_custom_minimum_size({0, 56});
        b.tooltip = source;
        // The list keeps the order of creation and only borrows the buttons, which live in the
        // tree under their parent.
        buttons.push_back(&b);
        return b;
    }
    // Every text line the view shows, but for the owner's.
    std::vector<Rect> text_lines_except(const Control& owner) {
        std::vector<Rect> out;
        std::vector<Node*> stack{&tree.root()};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            // Children go on the stack before the filter below, so texts nested in plain
            // containers or in the owner itself are still found.
            for (const auto& k : n->children()) stack.push_back(k.get());
            auto* t = dynamic_cast<TextControl*>(n);
            if (!t || t == &owner || !t->is_visible_in_tree()) continue;
            // Line boxes are relative to their control, while the tooltip's box is in view
            // coordinates, so each line is shifted by its control's position.
            const Vec2 at = t->global_bounds().position;
            for (const Rect& line : t->text_line_boxes()) out.push_back(line.moved(at));
        }
        return out;
    }
    void expect_readable(const Button& b, const std::string& how) {
        // A failed ASSERT leaves only this helper, and the calling test goes on. It comes first
        // because the box means nothing for the wrong owner.
        ASSERT_EQ(tree.tooltip_control(), &b) << how;
        const Rect box = tree.tooltip_rect();
        const Rect view(Vec2(), tree.view_size());
        EXPECT_GE(box.left(), view.left()) << how;
        EXPECT_GE(box.top(), view.top()) << how;
        EXPECT_LE(box.right(), view.right()) << how;
        EXPECT_LE(box.bottom(), view.bottom()) << how;
        const Rect own = b.global_bounds();
        EXPECT_TRUE(box.bottom() <= own.top() || box.top() >= own.bottom()) << how << ": above or below its control";
        for (const Rect& line : text_lines_except(b)) EXPECT_FALSE(overlaps(box, line)) << how << ": over a text";
    }

    std::vector<Button*> buttons;
};

TEST_F(TooltipTest, LiesInsideTheViewAndOverNoOtherText) {
    const std::string source = "Source : Galilée, Sidereus Nuncius, Venise, 1610";
    const std::string long_text =
        "Io, Europe, Ganymède et Callisto, les quatre satellites vus par Galilée, tournent autour de Jupiter.";
    struct Layout {
        const char* name;
        Rect where;
    };
    // Each Rect is x, y, width, height: the third column ends at y 360 + 360 = 720, the last one
    // at x 980 + 300 = 1280.
    const Layout layouts[] = {
        {"in the middle", Rect(60, 200, 1160, 360)},
        {"against the top", Rect(60, 0, 1160, 360)},
        {"against the bottom", Rect(60, 360, 1160, 360)},
        {"in a narrow column at the right edge", Rect(980, 150, 300, 560)},
    };
    for (const Layout& layout : layouts) {
        auto& box = list(layout.where);
        auto& question = box.add<Label>("OBJECTION — quelle pièce contredit précisément cette déclaration ?");
        question.set_autowrap(true);
        // The pointers of the previous layout are dangling by now, since its column was freed at
        // the end of the last round.
        buttons.clear();
        for (int i = 0; i < 3; ++i) piece(box, std::to_string(i + 1) + " · " + long_text, source);
        frame();
        for (Button* b : buttons) {
            const Vec2 c = b->global_bounds().center();
            // By the pointer, resting at the button's left end, middle and right end.
            for (const double x : {b->global_bounds().left() + 4, c.x, b->global_bounds().right() - 4}) {
                move({x, c.y});
                // A full delay passes after each move, so the box is due even if the move started
                // the wait again.
                frame(tree.theme().tooltip_delay);
                expect_readable(*b, std::string(layout.name) + ", hovered");
            }
            // By the keyboard.
            b->grab_focus();
            // A key bound to no action makes the keyboard the last way of input without moving the
            // focus. After a pointer move, grab_focus() alone would leave the focus hidden.
            key(Action::none, 'x');
            frame(tree.theme().tooltip_delay);
            expect_readable(*b, std::string(layout.name) + ", focused");
        }
        box.queue_free();
        // The freed column goes away in this frame, so its texts cannot count against the next
        // layout.
        frame();
    }
}

TEST_F(TooltipTest, FollowsTheLastWayOfInput) {
    auto& box = list(Rect(100, 100, 600, 300));
    Button& a = piece(box, "A", "Source : a");
    Button& b = piece(box, "B", "Source : b");
    frame();
    // The pointer rests on A while the keyboard has the focus on B.
    move(a.global_bounds().center());
    // Taking the focus from code is not keyboard input, so the pointer still decides whose tooltip
    // shows.
    b.grab_focus();
    frame(tree.theme().tooltip_delay);
    EXPECT_FALSE(tree.focus_visible()) << "the pointer moved last";
    EXPECT_EQ(tree.tooltip_control(), &a);
    EXPECT_EQ(b.state(), Button::State::normal) << "a hidden focus draws nothing";

    key(Action::none, 'x');
    EXPECT_TRUE(tree.focus_visible());
    EXPECT_EQ(b.state(), Button::State::focused);
    EXPECT_EQ(tree.tooltip_control(), nullptr) << "the focus's own delay runs";
    frame(tree.theme().tooltip_delay / 2);
    EXPECT_EQ(tree.tooltip_control(), nullptr);
    ASSERT_TRUE(tree.next_wakeup().has_value());
    // Half the delay has run, and the tree must report when it next needs a frame. A wake-up
    // reported too early would leave the box hidden after this step.
    frame(*tree.next_wakeup());
    EXPECT_EQ(tree.tooltip_control(), &b);

    // A was added first and so sits above B, which makes it the target of a step up.
    key(Action::focus_up);
    EXPECT_EQ(tree.focused(), &a);
    EXPECT_EQ(tree.tooltip_control(), nullptr) << "a new focus waits again";
    frame(tree.theme().tooltip_delay);
    EXPECT_EQ(tree.tooltip_control(), &a);

    // A keeps the focus but stops drawing it, and B under the pointer turns hovered at once,
    // without a frame in between.
    move(b.global_bounds().center());
    EXPECT_FALSE(tree.focus_visible());
    EXPECT_EQ(a.state(), Button::State::normal);
    EXPECT_EQ(b.state(), Button::State::hovered);
}

TEST_F(TooltipTest, ItsBoxFollowsANewTextOrSizeWhileItShows) {
    auto& box = list(Rect(100, 100, 600, 300));
    Button& a = piece(box, "A", "Source : a");
    frame();
    move(a.global_bounds().center());
    frame(tree.theme().tooltip_delay);
    ASSERT_EQ(tree.tooltip_control(), &a);
    const Rect short_text = tree.tooltip_rect();
    a.tooltip = "Source : a, avec une suite bien plus longue";
    // No frame runs between the change and this reading, so the box has to be worked out from the
    // current text and theme.
    const Rect long_text = tree.tooltip_rect();
    EXPECT_GT(long_text.size.x, short_text.size.x);
    tree.theme().tooltip_font_size *= 2.0;
    EXPECT_GT(tree.tooltip_rect().size.y, long_text.size.y);
}

TEST_F(TooltipTest, ALongPressOfAFingerShowsItAndPressesNothing) {
    auto& box = list(Rect(100, 100, 600, 300));
    Button& a = piece(box, "A", "Source : a");
    int pressed = 0;
    a.on_pressed = [&] { ++pressed; };
    frame();
    const Vec2 at = a.global_bounds().center();

    // A short tap presses and shows nothing.
    press(at, true);
    frame(0.1);
    release(at, true);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(tree.tooltip_control(), nullptr);

    // A finger that wanders off does not count as resting.
    press(at, true);
    // The column spans x 100 to 700, so the finger goes from 400 to 440 and is still on the
    // button. That cancels the long press but not the press, hence the count of 2 after the lift.
    move(at + Vec2(40, 0), true);
    frame(tree.theme().long_press_delay + 0.1);
    EXPECT_EQ(tree.tooltip_control(), nullptr);
    release(at + Vec2(40, 0), true);
    EXPECT_EQ(pressed, 2);

    // Resting: the tooltip shows, the press is dropped, the box stays after the lift.
    press(at, true);
    ASSERT_TRUE(tree.next_wakeup().has_value());
    EXPECT_NEAR(*tree.next_wakeup(), tree.theme().long_press_delay, 1e-9);
    frame(tree.theme().long_press_delay);
    EXPECT_EQ(tree.tooltip_control(), &a);
    // A drift of a few units once the box is up neither hides it nor turns the lift into a press.
    move(at + Vec2(3, 2), true);
    release(at + Vec2(3, 2), true);
    EXPECT_EQ(pressed, 2);
    // Time alone does not close a tooltip opened by touch.
    frame(5.0);
    EXPECT_EQ(tree.tooltip_control(), &a);
    expect_readable(a, "after a long press");

    // The next touch puts it away.
    press(Vec2(1000, 650), true);
    // The touch at (1000, 650) is outside the column, which ends at (700, 400), and the box goes
    // at the press itself, not at the lift.
    EXPECT_EQ(tree.tooltip_control(), nullptr);
}

}  // namespace
}  // namespace dolvere::ui::testing
