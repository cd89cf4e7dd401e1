#include "ui/tooltip_placement.h"

#include <algorithm>
#include <cmath>

namespace dolvere::ui {

namespace {

double overlap_area(const Rect& a, const Rect& b) {
    const double w = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double h = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return w > 0.0 && h > 0.0 ? w * h : 0.0;
}

}  // namespace

Rect place_tooltip(Vec2 size, const Rect& anchor, double preferred_x, const Rect& view,
                   const std::vector<Rect>& avoid, double gap) {
    const double max_x = std::max(view.left(), view.right() - size.x);
    const double max_y = std::max(view.top(), view.bottom() - size.y);
    auto clamp_x = [&](double x) { return std::clamp(x, view.left(), max_x); };

    // 1. The two sides, each kept only when the box fits there whole.
    std::vector<double> rows;
    for (const double y : {anchor.bottom() + gap, anchor.top() - gap - size.y})
        if (y >= view.top() && y <= max_y) rows.push_back(y);
    // A view too short for either side: below, pushed back inside.
    if (rows.empty()) rows.push_back(std::clamp(anchor.bottom() + gap, view.top(), max_y));

    // 2. Across: centred where it is wanted, flush with the control's ends,
    // and just clear of each text box on either side, where gaps open.
    std::vector<double> columns{clamp_x(preferred_x - size.x / 2.0), clamp_x(anchor.left()),
                                clamp_x(anchor.right() - size.x)};
    for (const Rect& a : avoid) {
        columns.push_back(clamp_x(a.right() + 1.0));
        columns.push_back(clamp_x(a.left() - 1.0 - size.x));
    }

    // 3. The best place: covering the least text, then the earlier side,
    // then nearest to where it is wanted.
    Rect best;
    double best_cover = 0.0, best_off = 0.0;
    std::size_t best_row = 0;
    bool found = false;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (const double x : columns) {
            const Rect box(Vec2(x, rows[r]), size);
            double cover = 0.0;
            for (const Rect& a : avoid) cover += overlap_area(box, a);
            const double off = std::abs(box.center().x - preferred_x);
            const bool better = !found || cover < best_cover ||
                                (cover == best_cover && (r < best_row || (r == best_row && off < best_off)));
            if (!better) continue;
            best = box;
            best_cover = cover;
            best_off = off;
            best_row = r;
            found = true;
        }
    }
    return best;
}

}  // namespace dolvere::ui
