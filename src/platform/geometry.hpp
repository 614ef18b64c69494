#pragma once

namespace k7 {

inline constexpr double pi = 3.14159265358979323846;

struct Vec2 {
    double x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    constexpr Vec2 corner() const { return {x, y}; }
    constexpr Vec2 centre() const { return {x + w / 2, y + h / 2}; }
    bool operator==(const Rect&) const = default;
};

/// Rectangles that only touch do not overlap.
constexpr bool collision(Rect a, Rect b) {
    return a.x < b.x + b.w && a.x + a.w > b.x && a.y < b.y + b.h && a.y + a.h > b.y;
}

/// What two rectangles share; its width or height is not positive when they do not overlap.
constexpr Rect intersection(Rect a, Rect b) {
    const double x = a.x > b.x ? a.x : b.x, y = a.y > b.y ? a.y : b.y;
    const double right = a.x + a.w < b.x + b.w ? a.x + a.w : b.x + b.w;
    const double bottom = a.y + a.h < b.y + b.h ? a.y + a.h : b.y + b.h;
    return {x, y, right - x, bottom - y};
}

/// A click or the pointer counts as a box of 2 by 2.
constexpr bool collision(Vec2 point, Rect box) {
    return collision(Rect{point.x, point.y, 2, 2}, box);
}

struct Color {
    double r = 1, g = 1, b = 1, a = 1;
    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};

}  // namespace k7
