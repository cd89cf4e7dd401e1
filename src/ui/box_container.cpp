#include "ui/box_container.h"

#include <algorithm>
#include <cmath>

namespace dolvere::ui {

namespace {

double main_of(Vec2 v, bool vertical) { return vertical ? v.y : v.x; }
double cross_of(Vec2 v, bool vertical) { return vertical ? v.x : v.y; }
const SizeFlags& main_flags(const Control& c, bool vertical) {
    return vertical ? c.size_flags_vertical() : c.size_flags_horizontal();
}

}  // namespace

BoxContainer::BoxContainer(bool vertical) : _vertical(vertical) {}

void BoxContainer::set_separation(double units) {
    units = std::max(0.0, units);
    if (units == _separation) return;
    _separation = units;
    queue_sort();
    update_minimum_size();
}

void BoxContainer::set_alignment(Alignment a) {
    if (a == _alignment) return;
    _alignment = a;
    queue_sort();
}

Vec2 BoxContainer::content_minimum_size() const {
    const auto kids = layout_children();
    double along = 0.0, across = 0.0;
    for (const Control* c : kids) {
        const Vec2 m = c->minimum_size();
        along += main_of(m, _vertical);
        across = std::max(across, cross_of(m, _vertical));
    }
    if (!kids.empty()) along += _separation * static_cast<double>(kids.size() - 1);
    return _vertical ? Vec2(across, along) : Vec2(along, across);
}

void BoxContainer::sort_children() {
    const auto kids = layout_children();
    if (kids.empty()) return;
    const std::size_t n = kids.size();
    const double length = main_of(size(), _vertical);
    const double breadth = cross_of(size(), _vertical);

    // Pass 1: every child starts at its minimum; note who wants more.
    struct Slot {
        double min = 0.0;
        double len = 0.0;
        double ratio = 0.0;
        bool expanding = false;
    };
    std::vector<Slot> slots(n);
    double fixed = _separation * static_cast<double>(n - 1);
    double ratio_sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const SizeFlags& f = main_flags(*kids[i], _vertical);
        slots[i].min = main_of(kids[i]->minimum_size(), _vertical);
        slots[i].len = slots[i].min;
        slots[i].expanding = f.expand;
        slots[i].ratio = std::max(0.0, f.stretch_ratio);
        if (f.expand)
            ratio_sum += slots[i].ratio;
        else
            fixed += slots[i].min;
    }

    // Pass 2: share the space left by the fixed children among the expanding
    // ones by ratio. A child whose share is below its minimum keeps its
    // minimum and leaves the sharing, which shrinks everyone else's share, so
    // repeat until every share holds.
    double available = length - fixed;
    bool changed = true;
    while (changed && ratio_sum > 0.0) {
        changed = false;
        for (Slot& s : slots) {
            if (!s.expanding) continue;
            const double share = available * s.ratio / ratio_sum;
            if (share < s.min) {
                s.expanding = false;
                available -= s.min;
                ratio_sum -= s.ratio;
                changed = true;
            }
        }
    }

    // Pass 3: whole units for every share; the pixels lost to rounding go to
    // the last expanding child, so the row ends exactly on the box's edge.
    Slot* last_expanding = nullptr;
    double handed_out = 0.0;
    for (Slot& s : slots) {
        if (!s.expanding || ratio_sum <= 0.0) continue;
        s.len = std::max(s.min, std::floor(available * s.ratio / ratio_sum));
        handed_out += s.len;
        last_expanding = &s;
    }
    if (last_expanding) last_expanding->len += std::max(0.0, available - handed_out);

    // Pass 4: without an expanding child the leftover space goes before,
    // around or after the run, as the alignment says.
    double used = _separation * static_cast<double>(n - 1);
    for (const Slot& s : slots) used += s.len;
    double cursor = 0.0;
    if (!last_expanding && used < length) {
        if (_alignment == Alignment::center)
            cursor = std::floor((length - used) / 2.0);
        else if (_alignment == Alignment::end)
            cursor = length - used;
    }

    // Pass 5: place each child in its cell; its flags decide the fill.
    for (std::size_t i = 0; i < n; ++i) {
        const Rect cell =
            _vertical ? Rect(0.0, cursor, breadth, slots[i].len) : Rect(cursor, 0.0, slots[i].len, breadth);
        fit_child_in_rect(*kids[i], cell);
        cursor += slots[i].len + _separation;
    }
}

}  // namespace dolvere::ui
