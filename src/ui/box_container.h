#pragma once

#include "ui/container.h"

namespace dolvere::ui {

// Children in a row (HBox) or a column (VBox), `separation` apart. Children
// that expand share the free space by their stretch ratios; the others keep
// their minimum size along the box.
class BoxContainer : public Container {
public:
    enum class Alignment { begin, center, end };

    explicit BoxContainer(bool vertical);

    bool is_vertical() const { return _vertical; }
    double separation() const { return _separation; }
    void set_separation(double units);
    // Where the children sit when none expands and space is left.
    Alignment alignment() const { return _alignment; }
    void set_alignment(Alignment a);

protected:
    Vec2 content_minimum_size() const override;
    void sort_children() override;

private:
    bool _vertical;
    double _separation = 4.0;
    Alignment _alignment = Alignment::begin;
};

class VBoxContainer : public BoxContainer {
public:
    VBoxContainer() : BoxContainer(true) {}
};

class HBoxContainer : public BoxContainer {
public:
    HBoxContainer() : BoxContainer(false) {}
};

}  // namespace dolvere::ui
