#pragma once

#include <vector>

#include "ui/container.h"

namespace dolvere::ui {

// Children fill rows of `columns` cells, left to right, top to bottom. A
// column is as wide as its widest child's minimum and a row as tall as its
// tallest; columns (rows) holding a child that expands share the free width
// (height) equally.
class GridContainer : public Container {
public:
    GridContainer() = default;

    int columns() const { return _columns; }
    void set_columns(int columns);
    double h_separation() const { return _h_separation; }
    double v_separation() const { return _v_separation; }
    void set_separation(double horizontal, double vertical);

protected:
    Vec2 content_minimum_size() const override;
    void sort_children() override;

private:
    struct Tracks {
        std::vector<double> col_min, row_min;
        std::vector<bool> col_expand, row_expand;
    };
    Tracks measure(const std::vector<Control*>& kids) const;

    int _columns = 1;
    double _h_separation = 4.0;
    double _v_separation = 4.0;
};

}  // namespace dolvere::ui
