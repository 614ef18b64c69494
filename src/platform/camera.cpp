/*
 * Eases a camera towards a target and sets the transform for drawing through it; each attach needs
 * a matching detach.
 */
#include "platform/camera.hpp"

#include <algorithm>

namespace k7 {

void Camera::lockPosition(Vec2 target, double dt) {
    // At stiffness 9, a frame of 0.05 seconds covers 0.45 of the way.
    const double share = std::min(stiffness * dt, 1.0);
    position.x += (target.x - position.x) * share;
    position.y += (target.y - position.y) * share;
}

void Camera::attach(Graphics& graphics) const {
    const Vec2 canvas = graphics.canvasSize();
    graphics.push(canvas.x / 2, canvas.y / 2,
                  {.r = rotation, .sx = zoom, .sy = zoom, .ox = position.x, .oy = position.y});
}

void Camera::detach(Graphics& graphics) const {
    graphics.pop();
}

}  // namespace k7
