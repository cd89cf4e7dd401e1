/*
 * Double-precision value types for 2D layout and drawing. Vec2 supplies componentwise arithmetic,
 * Rect is a corner and a size built from two of them, and Transform maps points and displacements
 * from one coordinate space to another. The methods return new values, apart from the compound
 * assignments of Vec2, which change it in place. Equality compares doubles exactly, so two routes
 * to the same point can differ in the last bit and compare unequal.
 */
#pragma once

#include <cmath>

namespace dolvere {

struct Vec2 {
    double x = 0.0;
    double y = 0.0;

    constexpr Vec2() = default;
    constexpr Vec2(double x_, double y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(double k) const { return {x * k, y * k}; }
    // No check for zero: k must be non-zero for a finite result.
    constexpr Vec2 operator/(double k) const { return {x / k, y / k}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(double k) {
        x *= k;
        y *= k;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    // hypot avoids the overflow that squaring very large components by hand could cause.
    double length() const { return std::hypot(x, y); }
};

// Axis-aligned rectangle: position is the top-left corner, y grows downward.
struct Rect {
    Vec2 position;
    Vec2 size;

    constexpr Rect() = default;
    constexpr Rect(Vec2 position_, Vec2 size_) : position(position_), size(size_) {}
    constexpr Rect(double x, double y, double w, double h) : position(x, y), size(w, h) {}

    constexpr double left() const { return position.x; }
    constexpr double top() const { return position.y; }
    constexpr double right() const { return position.x + size.x; }
    constexpr double bottom() const { return position.y + size.y; }
    constexpr Vec2 end() const { return position + size; }
    constexpr Vec2 center() const { return position + size * 0.5; }

    // Half-open: Rect(0, 0, 10, 10) holds (0, 0) but not (10, 5), so two rectangles that share an
    // edge do not both claim a point on it. A zero or negative size holds nothing.
    constexpr bool contains(Vec2 p) const { return p.x >= left() && p.x < right() && p.y >= top() && p.y < bottom(); }
    constexpr Rect moved(Vec2 d) const { return {position + d, size}; }
    // The centre stays put: (10, 10, 20, 20) grown by 2 is (8, 8, 24, 24). A negative amount
    // shrinks, and nothing stops the size from going below zero.
    constexpr Rect grown(double by) const { return {position - Vec2(by, by), size + Vec2(2 * by, 2 * by)}; }
    constexpr bool operator==(const Rect&) const = default;
};

// Affine map p -> (xx*x + xy*y + x0, yx*x + yy*y + y0), the same layout as
// cairo_matrix_t so backends convert without shuffling.
struct Transform {
    // Declared column by column, so brace initialisers must list xx, yx before xy, yy.
    double xx = 1.0, yx = 0.0, xy = 0.0, yy = 1.0, x0 = 0.0, y0 = 0.0;

    static constexpr Transform identity() { return {}; }
    static constexpr Transform translation(Vec2 d) { return {1, 0, 0, 1, d.x, d.y}; }
    static constexpr Transform scaling(Vec2 k) { return {k.x, 0, 0, k.y, 0, 0}; }
    // With y pointing down, a positive angle turns clockwise on screen: a quarter turn takes (1,
    // 0) to about (0, 1).
    static Transform rotation(double radians) {
        const double c = std::cos(radians), s = std::sin(radians);
        return {c, s, -s, c, 0, 0};
    }

    constexpr Vec2 apply(Vec2 p) const { return {xx * p.x + xy * p.y + x0, yx * p.x + yy * p.y + y0}; }
    // Leaves out x0 and y0, because a displacement does not change when the origin moves.
    constexpr Vec2 apply_vector(Vec2 v) const { return {xx * v.x + xy * v.y, yx * v.x + yy * v.y}; }

    // (*this * o).apply(p) == this->apply(o.apply(p)).
    constexpr Transform operator*(const Transform& o) const {
        // The right operand acts first: translation (10, 0) times scaling (2, 2) takes (1, 1) to
        // (12, 2), while the opposite order gives (22, 2).
        return {xx * o.xx + xy * o.yx, yx * o.xx + yy * o.yx,      xx * o.xy + xy * o.yy,
                yx * o.xy + yy * o.yy, xx * o.x0 + xy * o.y0 + x0, yx * o.x0 + yy * o.y0 + y0};
    }
    constexpr double determinant() const { return xx * yy - xy * yx; }
    constexpr bool invertible() const { return determinant() != 0.0; }
    // Call only when invertible() holds, since this divides by the determinant. The offset is the
    // old one sent through the inverted linear part and negated: x -> 2x + 10 becomes x -> 0.5x -
    // 5.
    constexpr Transform inverse() const {
        const double d = determinant();
        const double ixx = yy / d, ixy = -xy / d, iyx = -yx / d, iyy = xx / d;
        return {ixx, iyx, ixy, iyy, -(ixx * x0 + ixy * y0), -(iyx * x0 + iyy * y0)};
    }
    // The factor by which lengths grow on average; used to pick a raster size.
    double scale_factor() const { return std::sqrt(std::abs(determinant())); }
    constexpr bool operator==(const Transform&) const = default;
};

}  // namespace dolvere
