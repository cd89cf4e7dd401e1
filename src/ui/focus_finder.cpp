#include "ui/focus_finder.h"

#include <algorithm>
#include <cmath>

namespace dolvere::ui {

namespace {

// Every direction is handled as "right" after turning the plane: x runs
// along the direction, y across it.
Rect turned(const Rect& r, Direction d) {
    switch (d) {
        case Direction::right: return r;
        case Direction::left: return {-r.right(), r.top(), r.size.x, r.size.y};
        case Direction::down: return {r.top(), r.left(), r.size.y, r.size.x};
        case Direction::up: return {-r.bottom(), r.left(), r.size.y, r.size.x};
    }
    return r;
}

constexpr double EPS = 0.5;

// Ahead of the source: its near edge is past the source's near edge and its
// far edge past the source's far edge.
bool is_candidate(const Rect& src, const Rect& dst) {
    return dst.left() > src.left() + EPS && dst.right() > src.right() + EPS;
}

// In line: the two overlap across the direction.
bool in_beam(const Rect& src, const Rect& dst) {
    return dst.top() < src.bottom() - EPS && dst.bottom() > src.top() + EPS;
}

// Entirely past the source's far edge.
bool wholly_ahead(const Rect& src, const Rect& dst) { return dst.left() >= src.right() - EPS; }

double gap_to_near_edge(const Rect& src, const Rect& dst) { return std::max(0.0, dst.left() - src.right()); }
double gap_to_far_edge(const Rect& src, const Rect& dst) { return std::max(1.0, dst.right() - src.right()); }

// True when `a`, in line with the source, should win over `b`, which is not.
// Sideways an aligned control always wins. Up and down, a control in line
// wins unless the other lies wholly nearer: a wide button directly under a
// narrow one must not lose to a far one in its column.
bool beam_beats(const Rect& src, const Rect& a, const Rect& b, bool sideways) {
    if (!in_beam(src, a) || in_beam(src, b)) return false;
    if (!wholly_ahead(src, b)) return true;
    if (sideways) return true;
    return gap_to_near_edge(src, a) < gap_to_far_edge(src, b);
}

// Distance along the direction counts far more than across it, so a control
// straight ahead wins over one a little nearer but off to the side. Across,
// what counts is the gap between the two (none when they overlap): a wide
// button right above is nearer than a small one further up in the column.
double score(const Rect& src, const Rect& dst) {
    const double along = gap_to_near_edge(src, dst);
    const double across = std::max({0.0, dst.top() - src.bottom(), src.top() - dst.bottom()});
    return 13.0 * along * along + across * across;
}

// Between equal scores, the one whose middle is nearer in line.
double offset(const Rect& src, const Rect& dst) { return std::abs(dst.center().y - src.center().y); }

}  // namespace

std::optional<std::size_t> nearest_in_direction(const Rect& from, const std::vector<Rect>& candidates,
                                                Direction direction) {
    const bool sideways = direction == Direction::left || direction == Direction::right;
    const Rect src = turned(from, direction);
    std::optional<std::size_t> best;
    Rect best_rect;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Rect dst = turned(candidates[i], direction);
        if (!is_candidate(src, dst)) continue;
        bool better = !best;
        if (!better) {
            if (beam_beats(src, dst, best_rect, sideways)) {
                better = true;
            } else if (!beam_beats(src, best_rect, dst, sideways)) {
                const double a = score(src, dst), b = score(src, best_rect);
                better = a < b || (a == b && offset(src, dst) < offset(src, best_rect));
            }
        }
        if (better) {
            best = i;
            best_rect = dst;
        }
    }
    return best;
}

}  // namespace dolvere::ui
