#pragma once

#include "platform/graphics.hpp"

namespace k7 {

/// Shows its point at the centre of the canvas, zoomed and turned about that centre.
struct Camera {
    Vec2 position;
    double zoom = 1, rotation = 0;
    /// `lockPosition` covers this many times the frame's length of the remaining way, and never overshoots.
    double stiffness = 9;

    void lockPosition(Vec2 target, double dt);
    void attach(Graphics& graphics) const;
    void detach(Graphics& graphics) const;
};

}  // namespace k7
