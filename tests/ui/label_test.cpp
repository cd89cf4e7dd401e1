/*
 * Checks how labels measure and wrap text inside a vertical list that dictates their width. A test
 * adds labels, sets the list's width, runs frame() and then reads the resulting lines and minimum
 * size. Checks are mostly relative (taller than before, no wider than the list), so they do not
 * depend on the font's exact metrics.
 */
#include <gtest/gtest.h>

#include <string>

#include "toolkit_fixture.h"
#include "ui/box_container.h"
#include "ui/label.h"

namespace dolvere::ui::testing {
namespace {

class LabelTest : public ToolkitTest {
protected:
    LabelTest() {
        // Set before a label exists: the labels here choose a size but no font of their own, so
        // they fall back on this one.
        tree.theme().default_font = body_font();
        list.set_position({0, 0});
        list.set_size({600, 10});
    }
    Label& wrapped(std::string text, double size = 22.0) {
        Label& l = list.add<Label>(std::move(text));
        l.set_font_size(size);
        l.set_autowrap(true);
        l.set_outline_size(4);
        return l;
    }
    VBoxContainer& list = tree.root().add<VBoxContainer>();
};

TEST_F(LabelTest, FontIsLoaded) { ASSERT_NE(body_font(), nullptr) << "run scripts/setup.sh"; }

TEST_F(LabelTest, NarrowerWidthGrowsTheHeight) {
    // Without a font layout() is null, as the last test shows, so the test stops here instead of
    // dereferencing it below.
    ASSERT_NE(body_font(), nullptr);
    Label& l = wrapped("Le témoin affirme avoir vu l'accusé quitter la salle avant minuit, seul.");
    frame();
    const double one_line = l.minimum_size().y;
    EXPECT_EQ(l.line_count(), 1);
    EXPECT_EQ(l.size().x, 600);

    // Carried from one width to the next, so each narrower width must be strictly taller than the
    // one before, not just taller than a single line.
    double previous = one_line;
    for (double width : {300.0, 200.0, 120.0}) {
        list.set_size({width, 10});
        frame();
        EXPECT_EQ(l.size().x, width);
        EXPECT_GT(l.minimum_size().y, previous) << "at " << width;
        EXPECT_EQ(l.size().y, l.minimum_size().y) << "the list gives it its height";
        EXPECT_GE(list.size().y, l.minimum_size().y) << "and grows for it";
        previous = l.minimum_size().y;
        for (const TextLine& line : l.layout()->lines) EXPECT_LE(line.width, width + 1e-6);
    }
    // Wider again: back to one line.
    list.set_size({600, 10});
    frame();
    EXPECT_EQ(l.minimum_size().y, one_line);
}

TEST_F(LabelTest, AWordWiderThanTheLineBreaksInside) {
    ASSERT_NE(body_font(), nullptr);
    Label& l = wrapped("ANTICONSTITUTIONNELLEMENT court");
    list.set_size({120, 10});
    frame();
    // At least two lines for the pieces of the long word and one that holds "court".
    ASSERT_GE(l.line_count(), 3);
    for (const TextLine& line : l.layout()->lines) EXPECT_LE(line.width, 120 + 1e-6);
    // Words that fit are never split: "court" (characters 26 to 30) stays
    // whole on the last line.
    const TextLine& last = l.layout()->lines.back();
    // The long word takes characters 0 to 24 and the space 25. The last line may start earlier
    // than 26, since the word's tail can share it, but a later start would mean "court" was cut.
    EXPECT_LE(last.first_character, 26);
    EXPECT_EQ(last.first_character + last.character_count, 31);
}

TEST_F(LabelTest, VisibleCharactersNeverReflow) {
    ASSERT_NE(body_font(), nullptr);
    Label& l = wrapped("Objection ! La défense conteste cette pièce.");
    list.set_size({220, 10});
    frame();
    const int lines = l.line_count();
    const Vec2 min = l.minimum_size();
    for (double ratio : {0.0, 0.3, 0.7}) {
        l.set_visible_ratio(ratio);
        frame();
        EXPECT_EQ(l.line_count(), lines);
        EXPECT_EQ(l.minimum_size(), min);
    }
    l.set_visible_characters(5);
    EXPECT_NEAR(l.visible_ratio(), 5.0 / l.character_count(), 1e-9);
    l.set_visible_ratio(1.0);
    // A full ratio is stored as -1, not as the character count.
    EXPECT_EQ(l.visible_characters(), -1);
}

TEST_F(LabelTest, MaxLinesCapsTheHeight) {
    ASSERT_NE(body_font(), nullptr);
    Label& l = wrapped("un deux trois quatre cinq six sept huit neuf dix onze douze treize");
    list.set_size({100, 10});
    frame();
    // The text must need more than two lines first, or the cap below would change nothing.
    ASSERT_GT(l.line_count(), 2);
    const double all = l.minimum_size().y;
    l.set_max_lines(2);
    frame();
    EXPECT_EQ(l.line_count(), 2);
    EXPECT_LT(l.minimum_size().y, all);
    EXPECT_TRUE(l.layout()->truncated);
}

TEST_F(LabelTest, UnwrappedMinimumIsTheTextExtentAndTheThemeFontServesLabelsWithoutOne) {
    ASSERT_NE(body_font(), nullptr);
    // Added directly, not through wrapped(), so autowrap and the outline are not turned on and the
    // minimum height can be compared with one line's height.
    Label& short_text = list.add<Label>("SUITE »");
    short_text.set_font_size(20);
    Label& long_text = list.add<Label>("SUITE » et plus encore");
    long_text.set_font_size(20);
    frame();
    EXPECT_GT(short_text.minimum_size().x, 20);
    EXPECT_GT(long_text.minimum_size().x, short_text.minimum_size().x);
    EXPECT_NEAR(short_text.minimum_size().y, short_text.layout()->line_height, 1e-6);

    // Without any font there is nothing to lay out: no size, no crash.
    tree.theme().default_font = nullptr;
    Label& bare = list.add<Label>("rien");
    frame();
    EXPECT_EQ(bare.minimum_size(), Vec2());
    EXPECT_EQ(bare.layout(), nullptr);
}

}  // namespace
}  // namespace dolvere::ui::testing
