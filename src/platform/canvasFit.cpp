/*
 * Picks the largest scale at which the whole canvas fits the window, and centres it between equal
 * bars.
 */
#include "platform/window.hpp"

namespace k7 {

CanvasFit fitCanvas(Vec2 canvas, Vec2 window) {
    if (window.x * canvas.y > canvas.x * window.y) {
        const double scale = window.y / canvas.y;
        return {.scale = scale, .canvasX = (window.x - canvas.x * scale) / 2};
    }
    const double scale = window.x / canvas.x;
    return {.scale = scale, .canvasY = (window.y - canvas.y * scale) / 2};
}

}  // namespace k7
