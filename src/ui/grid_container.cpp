/*
 * Lays children out in a grid of tracks, a track being one column or one row. Both the minimum
 * size reported upwards and the actual placement start from measure(), so they rest on the same
 * minimums and expand marks. For placement, share() turns those into final track sizes, running
 * sums turn the sizes into offsets, and each child is fitted into its cell. The setters place
 * nothing themselves: they queue a sort and announce a possible new minimum.
 */
#include "ui/grid_container.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace dolvere::ui {

namespace {

// Sizes of the tracks along one axis: minimums, then the free space shared
// equally by the expanding tracks, in whole units with the remainder on the
// last expanding track.
std::vector<double> share(const std::vector<double>& mins, const std::vector<bool>& expand, double length) {
    std::vector<double> out = mins;
    std::vector<bool> sharing = expand;
    double available = length;
    std::size_t count = 0;
    for (std::size_t i = 0; i < mins.size(); ++i) {
        if (sharing[i])
            ++count;
        else
            available -= mins[i];
    }
    // A track whose share is below its minimum keeps the minimum and leaves
    // the sharing; repeat until every share holds.
    bool changed = true;
    // With length 100 and minimums 50, 10 and 10, all expanding, the first pass offers 33.3 each;
    // the 50 drops out, and the second pass offers the other two 25 each, which holds. A pass that
    // changes anything lowers the count, so the loop ends.
    while (changed && count > 0) {
        changed = false;
        const double each = available / static_cast<double>(count);
        for (std::size_t i = 0; i < mins.size(); ++i) {
            if (sharing[i] && each < mins[i]) {
                sharing[i] = false;
                available -= mins[i];
                --count;
                changed = true;
            }
        }
    }
    // Nothing expands, or no expanding track could get more than its minimum: the minimums stand,
    // even if their sum is more or less than the length.
    if (count == 0) return out;
    const double each = std::floor(available / static_cast<double>(count));
    double handed = 0.0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < mins.size(); ++i) {
        if (!sharing[i]) continue;
        out[i] = each;
        handed += each;
        last = i;
    }
    // With 100 units for three tracks, each gets 33 and the last 34, so the tracks fill the length
    // exactly.
    out[last] += std::max(0.0, available - handed);
    return out;
}

}  // namespace

void GridContainer::set_columns(int columns) {
    // At least one column, so that measure() never divides by zero when there are children.
    columns = std::max(1, columns);
    if (columns == _columns) return;
    _columns = columns;
    queue_sort();
    update_minimum_size();
}

void GridContainer::set_separation(double horizontal, double vertical) {
    _h_separation = std::max(0.0, horizontal);
    _v_separation = std::max(0.0, vertical);
    queue_sort();
    update_minimum_size();
}

GridContainer::Tracks GridContainer::measure(const std::vector<Control*>& kids) const {
    Tracks t;
    // Two children in a grid of five columns make two tracks, so empty columns take neither width
    // nor separation. Rows round up: seven children in three columns need three.
    const std::size_t cols = std::min<std::size_t>(static_cast<std::size_t>(_columns), kids.size());
    const std::size_t rows = cols == 0 ? 0 : (kids.size() + cols - 1) / cols;
    t.col_min.assign(cols, 0.0);
    t.col_expand.assign(cols, false);
    t.row_min.assign(rows, 0.0);
    t.row_expand.assign(rows, false);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const std::size_t c = i % cols, r = i / cols;
        const Vec2 m = kids[i]->minimum_size();
        t.col_min[c] = std::max(t.col_min[c], m.x);
        t.row_min[r] = std::max(t.row_min[r], m.y);
        if (kids[i]->size_flags_horizontal().expand) t.col_expand[c] = true;
        if (kids[i]->size_flags_vertical().expand) t.row_expand[r] = true;
    }
    return t;
}

Vec2 GridContainer::content_minimum_size() const {
    const Tracks t = measure(layout_children());
    // Without tracks, the unsigned size() - 1 below would wrap around to a huge number.
    if (t.col_min.empty()) return {};
    const double w = std::accumulate(t.col_min.begin(), t.col_min.end(), 0.0) +
                     _h_separation * static_cast<double>(t.col_min.size() - 1);
    const double h = std::accumulate(t.row_min.begin(), t.row_min.end(), 0.0) +
                     _v_separation * static_cast<double>(t.row_min.size() - 1);
    return {w, h};
}

void GridContainer::sort_children() {
    const auto kids = layout_children();
    const Tracks t = measure(kids);
    if (t.col_min.empty()) return;
    // The gaps come off first; a negative rest makes share() fall back to the minimums.
    const double free_w = size().x - _h_separation * static_cast<double>(t.col_min.size() - 1);
    const double free_h = size().y - _v_separation * static_cast<double>(t.row_min.size() - 1);
    const std::vector<double> widths = share(t.col_min, t.col_expand, free_w);
    const std::vector<double> heights = share(t.row_min, t.row_expand, free_h);

    std::vector<double> xs(widths.size()), ys(heights.size());
    for (std::size_t c = 1; c < xs.size(); ++c) xs[c] = xs[c - 1] + widths[c - 1] + _h_separation;
    for (std::size_t r = 1; r < ys.size(); ++r) ys[r] = ys[r - 1] + heights[r - 1] + _v_separation;

    // The count of real tracks, not _columns, so that the indices match those of measure().
    const std::size_t cols = widths.size();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const std::size_t c = i % cols, r = i / cols;
        fit_child_in_rect(*kids[i], Rect(xs[c], ys[r], widths[c], heights[r]));
    }
}

}  // namespace dolvere::ui
