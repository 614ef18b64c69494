/*
 * Builds outlines of points for rectangles, circles and lines in the layer's own coordinates, and
 * hands them to the painter with the layer's transform and tint. Filled shapes need one outline;
 * stroked ones are the band between an inner and an outer outline. How finely a curve is divided
 * depends on its radius and the layer's scale, unless the caller of a circle gives a number of
 * segments.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/detail/graphicsImpl.hpp"

namespace k7 {
namespace {

constexpr int mostSegments = 256;

/// Enough, and a multiple of four, to stay within a twentieth of a pixel of the true circle.
int segmentsFor(double radius, const Transform& place) {
    // At radius 16 and scale 1 this is 2.5 * 4 = 10, which gives 4 * 11 = 44 segments.
    const double quarter = 2.5 * std::sqrt(std::abs(radius) * std::hypot(place.right.x, place.right.y));
    // Testing before the cast keeps huge values out of the int, and a NaN fails the test and gets
    // the maximum. Just below 64 the result is 4 * 64 = 256, so the limit holds on both paths.
    return quarter < mostSegments / 4 ? 4 * (static_cast<int>(quarter) + 1) : mostSegments;
}

std::vector<Vec2> circle(Vec2 centre, double radius, int segments, double turn) {
    // A caller's count of 1 or 2 still gives a triangle.
    std::vector<Vec2> outline(std::clamp(segments, 3, mostSegments));
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const double angle = turn + 2 * pi * static_cast<double>(i) / static_cast<double>(outline.size());
        outline[i] = {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
    }
    return outline;
}

/// A rectangle that is ready to be drawn, with its corners rounded or not.
class Plate {
public:
    Plate(Rect box, double radius, const Transform& place) {
        // Whole pixels make the four corners alike.
        const auto settle = [&](Vec2 corner) {
            if (!place.isUpright()) return corner;
            // Rounding has to happen after the transform, and is then undone back into layer
            // coordinates, because the painter applies `place` again.
            const Vec2 at = place(corner);
            return place.inverse()({snapped(at.x), snapped(at.y)});
        };
        const Vec2 a = settle(box.corner()), b = settle({box.x + box.w, box.y + box.h});
        // A box of negative width or height has its corners swapped here, so the halves that limit
        // the radius below are not negative.
        low_ = {std::min(a.x, b.x), std::min(a.y, b.y)};
        high_ = {std::max(b.x, a.x), std::max(b.y, a.y)};
        // One infinite or NaN coordinate spoils the whole sum, so a single test covers all four.
        isValid_ = std::isfinite(a.x + a.y + b.x + b.y);
        // A box of 10 by 4 with radius 5 gets radius 2, so that opposite corners meet without
        // overlapping.
        radius_ = radius > 0 ? std::min({radius, (high_.x - low_.x) / 2, (high_.y - low_.y) / 2}) : 0;
        steps_ = radius_ > 0 ? segmentsFor(radius_, place) / 4 : 0;
    }

    /// The outline that keeps this distance from the plate, clockwise from the top.
    std::vector<Vec2> outline(double distance) const {
        if (!isValid_) return {};
        const Vec2 low{low_.x + radius_, low_.y + radius_}, high{high_.x - radius_, high_.y - radius_};
        // Top right, bottom right, bottom left, top left: the order in which the angles below pass
        // through the quarters.
        const std::array<Vec2, 4> centres{{{high.x, low.y}, high, {low.x, high.y}, low}};
        std::vector<Vec2> points;
        points.reserve(4 * (steps_ + 1));
        for (int corner = 0; corner < 4; ++corner) {
            for (int step = 0; step <= steps_; ++step) {
                // Corner 0 sweeps from -90 to 0 degrees, which is from the top to the right as y
                // grows downwards. A sharp corner has one point at the middle of its quarter, and
                // the factor of sqrt(2) makes up for the diagonal: distance 4 moves it by 4 along
                // each axis.
                const double angle = (corner - 1 + (steps_ > 0 ? 1.0 * step / steps_ : 0.5)) * pi / 2;
                const double reach = steps_ > 0 ? radius_ + distance : distance * std::sqrt(2);
                points.push_back(
                    {centres[corner].x + reach * std::cos(angle), centres[corner].y + reach * std::sin(angle)});
            }
        }
        return points;
    }

private:
    Vec2 low_, high_;
    double radius_;
    int steps_;
    bool isValid_;
};

}  // namespace

void Graphics::fillRect(Rect box, Color color, double radius) {
    const auto& layer = impl_->layer();
    Painter& painter = impl_->onCanvas();
    if (!painter.canSee(layer.place, box)) return;
    painter.fill(Plate(box, radius, layer.place).outline(0), layer.place, layer.tinted(color));
}

void Graphics::strokeRect(Rect box, Color color, double radius, double width) {
    const auto& layer = impl_->layer();
    // The stroke lies wholly outside the box: 10 by 10 with a width of 2 covers 14 by 14. Both
    // outlines come from one plate, so they have equally many points, at the same angles.
    const Plate plate(box, radius, layer.place);
    impl_->onCanvas().fillBetween(plate.outline(0), plate.outline(width), layer.place, layer.tinted(color));
}

void Graphics::fillCircle(Vec2 centre, double radius, Color color, int segments) {
    const auto& layer = impl_->layer();
    if (segments <= 0) segments = segmentsFor(radius, layer.place);
    impl_->onCanvas().fill(circle(centre, radius, segments, 0), layer.place, layer.tinted(color));
}

void Graphics::strokeCircle(Vec2 centre, double radius, Color color, int segments, double turn, double width) {
    const auto& layer = impl_->layer();
    if (segments <= 0) segments = segmentsFor(radius, layer.place);
    // A polygon's corners lie farther apart than its sides.
    const double half = width / 2 / std::cos(pi / std::max(segments, 3));
    radius = std::abs(radius);
    // With 6 segments and a width of 2, `half` is about 1.15, which makes the sides of the band 2
    // apart. A band wider than the circle allows has its inner outline shrunk to the centre.
    impl_->onCanvas().fillBetween(circle(centre, std::max(radius - half, 0.0), segments, turn),
                                  circle(centre, radius + half, segments, turn), layer.place, layer.tinted(color));
}

void Graphics::line(Vec2 from, Vec2 to, Color color, double width) {
    // Scales the line's direction, turned by a right angle, to half the width. From (0, 0) to (10,
    // 0) with a width of 2, `share` is 0.1 and `side` is (0, 1).
    const double share = width / 2 / std::hypot(to.x - from.x, to.y - from.y);
    const Vec2 side{(from.y - to.y) * share, (to.x - from.x) * share};
    const std::array<Vec2, 4> outline{{{from.x - side.x, from.y - side.y},
                                       {to.x - side.x, to.y - side.y},
                                       {to.x + side.x, to.y + side.y},
                                       {from.x + side.x, from.y + side.y}}};
    impl_->onCanvas().fill(outline, impl_->layer().place, impl_->layer().tinted(color));
}

}  // namespace k7
