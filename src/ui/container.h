#pragma once

#include <vector>

#include "ui/control.h"

namespace dolvere::ui {

// A control that arranges its children. Changes only mark it dirty; the
// scene tree lays it out once per frame before painting (or on
// SceneTree::flush_layout()). Children tell their parent when their minimum
// size or visibility changes, so nobody calls layout by hand.
class Container : public Control {
public:
    Container();

    // Asks for sort_children() before the next paint.
    void queue_sort();
    // Runs the layout now (the tree calls it for dirty containers).
    void sort_now();
    bool is_sort_pending() const { return _sort_pending; }

protected:
    // Places the children; only fit_child_in_rect() should move them.
    virtual void sort_children() = 0;
    // Gives a child its cell, applying the child's size flags.
    static void fit_child_in_rect(Control& child, const Rect& cell);
    // Visible control children that take part in the layout: not those drawn
    // behind the parent, nor those anchored to the container's full rect.
    std::vector<Control*> layout_children() const;

    void child_layout_changed(Control& child) override;
    void resized() override;
    void entered_tree() override;

private:
    bool _sort_pending = false;
};

}  // namespace dolvere::ui
