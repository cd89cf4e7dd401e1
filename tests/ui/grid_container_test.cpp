/*
 * Checks how a grid sizes columns and rows from its children's minimum sizes, where it puts each
 * child, and how expanding columns split spare width. Each test adds children through fill(), runs
 * frame() to lay them out, then compares rectangles with sums worked by hand. Children go in row
 * by row, so with n columns child i sits in column i % n and row i / n.
 */
#include <gtest/gtest.h>

#include <vector>

#include "toolkit_fixture.h"
#include "ui/grid_container.h"

namespace dolvere::ui::testing {
namespace {

class GridTest : public ToolkitTest {
protected:
    GridContainer& grid = tree.root().add<GridContainer>();
    std::vector<Control*> cells;

    void fill(const std::vector<Vec2>& mins) {
        for (Vec2 m : mins) {
            Control& c = grid.add<Control>();
            c.set_custom_minimum_size(m);
            cells.push_back(&c);
        }
    }
};

TEST_F(GridTest, ColumnsTakeTheirWidestChildAndRowsTheirTallest) {
    grid.set_columns(2);
    grid.set_separation(10, 6);
    fill({{50, 20}, {80, 30}, {70, 10}, {20, 40}, {30, 30}});
    frame();
    // Columns 70 and 80 wide; rows 30, 40 and 30 tall.
    EXPECT_EQ(grid.minimum_size(), Vec2(160, 112));
    EXPECT_EQ(cells[0]->rect(), Rect(0, 0, 70, 30));
    EXPECT_EQ(cells[1]->rect(), Rect(80, 0, 80, 30));
    EXPECT_EQ(cells[2]->rect(), Rect(0, 36, 70, 40));
    EXPECT_EQ(cells[3]->rect(), Rect(80, 36, 80, 40));
    // The third row starts at 30 + 6 + 40 + 6 = 82.
    EXPECT_EQ(cells[4]->rect(), Rect(0, 82, 70, 30));
}

TEST_F(GridTest, ChangingTheColumnCountRelaysTheChildren) {
    grid.set_separation(4, 4);
    fill({{40, 20}, {40, 20}, {40, 20}, {40, 20}, {40, 20}, {40, 20}});
    grid.set_columns(3);
    frame();
    EXPECT_EQ(grid.minimum_size(), Vec2(128, 44));
    // Child 4 of three columns is in column 1, row 1: 40 + 4 = 44 and 20 + 4 = 24.
    EXPECT_EQ(cells[4]->rect(), Rect(44, 24, 40, 20));

    grid.set_columns(2);
    frame();
    EXPECT_EQ(grid.minimum_size(), Vec2(84, 68));
    // With two columns the same child moves to column 0, row 2: 2 * (20 + 4) = 48.
    EXPECT_EQ(cells[4]->rect(), Rect(0, 48, 40, 20));

    // More columns than children: only the used ones count.
    grid.set_columns(10);
    frame();
    EXPECT_EQ(grid.minimum_size(), Vec2(6 * 40 + 5 * 4, 20));
}

TEST_F(GridTest, ExpandingColumnsShareTheFreeWidthEqually) {
    grid.set_columns(3);
    grid.set_separation(10, 0);
    fill({{20, 10}, {20, 10}, {100, 10}});
    for (Control* c : cells) c->set_size_flags_horizontal({.expand = true});
    grid.set_size({400, 10});
    frame();
    // 380 to share, every share above its minimum: 126, 126 and the rest, 128.
    EXPECT_EQ(cells[0]->rect(), Rect(0, 0, 126, 10));
    EXPECT_EQ(cells[1]->rect(), Rect(136, 0, 126, 10));
    // It starts at 126 + 10 + 126 + 10 = 272, so its 128 ends exactly at 400.
    EXPECT_EQ(cells[2]->rect(), Rect(272, 0, 128, 10));
}

}  // namespace
}  // namespace dolvere::ui::testing
