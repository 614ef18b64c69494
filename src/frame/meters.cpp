/*
 * Draws the game's two gauges as plain rectangles and works out a bar's percentage.
 */
#include "frame/meters.hpp"

#include <algorithm>
#include <cmath>

#include "frame/palette.hpp"

namespace k7 {

void drawMeter(Graphics& graphics, double energy, Color fill) {
    graphics.fillRect({32, 184, 40, 400}, palette::plum);
    // Grows upwards from 576: an energy of 384 reaches 192, 8 pixels below the frame's top.
    graphics.fillRect({40, 576 - energy, 24, energy}, fill);
}

void drawBar(Graphics& graphics, Rect frame, double filled) {
    graphics.fillRect(frame, palette::plum);
    graphics.fillRect({frame.x + 16, frame.y + 16, std::clamp(filled, 0.0, frame.w - 32), frame.h - 32},
                      palette::greyGreen);
}

double barPercent(Rect frame, double filled) {
    // A frame 232 wide holds 200 pixels, so 51 filled is 25.5, shown as 26.
    return std::ceil(std::min(filled / (frame.w - 32) * 100, 100.0));
}

}  // namespace k7
