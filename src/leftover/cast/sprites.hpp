#pragma once

#include <string>

#include "platform/graphics.hpp"

namespace k7::arcade {

inline constexpr double sizeOfScreen = 512;
/// Where a fight takes place: below the back wall and above the display.
inline constexpr Rect arena{0, 104, sizeOfScreen, 280};

inline Image loadPicture(Graphics& graphics, const std::string& name) {
    return graphics.newImage("assets/textures/" + name + ".png");
}

/// Draws a picture with its centre on the centre of a box, which is often a little smaller.
inline void drawOn(Graphics& graphics, const Image& image, Rect box, Look look = {}) {
    look.ox = image.w() / 2;
    look.oy = image.h() / 2;
    graphics.draw(image, box.centre().x, box.centre().y, look);
}

/// The same for one frame, from 0, of a row of square frames.
inline void drawFrameOn(Graphics& graphics, const Image& sheet, int frame, Rect box) {
    const double side = sheet.h();
    graphics.draw(sheet, {frame * side, 0, side, side}, box.centre().x - side / 2, box.centre().y - side / 2);
}

/// White text standing `rise` pixels above its black shadow, which lies at (x, y).
inline void printRaised(Graphics& graphics, const Font& font, std::string_view text, double x, double y, double rise,
                        Color shadow = black) {
    graphics.print(font, text, x, y, {.color = shadow});
    graphics.print(font, text, x, y - rise);
}

}  // namespace k7::arcade
