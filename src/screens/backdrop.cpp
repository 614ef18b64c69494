/*
 * Draws the backgrounds that several screens share, as tiled bands that differ in what moves them:
 * the fade, the steady scroll or the shove. Nothing is kept here: the offsets are read from m.game
 * at each call.
 */
#include "screens/backdrop.hpp"

#include "frame/game.hpp"
#include "frame/text.hpp"

namespace k7 {

void drawBackdrop(const Modules& m, BackgroundName background, TileName tile, double slide) {
    // With slide 0.5 and slideY 200 the background stands 100 to the left. Both bands below get
    // this same anchor, so they move as one.
    const Vec2 anchor{-slide * m.game.slideY, 0};
    m.graphics.tile(m.game.backgrounds[background], {0, 0, win_w, 64}, anchor);
    m.graphics.tile(m.game.backgrounds[background], {0, 640, win_w, win_h - 640}, anchor);
    m.graphics.tile(m.game.bgTiles[tile], {0, 64, win_w, 576}, {m.game.slideBg_x, 0});
}

void drawStrip(const Modules& m, BackgroundName strip) {
    const Image& image = m.game.backgrounds[strip];
    m.graphics.tile(image, {0, 16, win_w, image.h()}, {m.game.slideBg_x, 16});
}

void drawPauseBackdrop(const Modules& m) {
    drawBackdrop(m, "main", "gftile4");
    drawStrip(m, "mountains_sign");
}

void drawArena(const Modules& m, TileName floor, BackgroundName background) {
    const Image& image = m.game.backgrounds[background];
    const auto [shoveBackground, shoveFloor] = m.game.shoveTable;
    // The floor begins at the landscape's lower edge, so a landscape of any height leaves no gap
    // above it.
    m.graphics.tile(m.game.bgTiles[floor], {0, image.h(), win_w, win_h - image.h()}, {-shoveFloor, 0});
    m.graphics.tile(image, {0, 0, win_w, image.h()}, {-shoveBackground, 0});
}

void drawHeadline(const Modules& m, const Headline& at, std::string_view title, std::string_view subtitle) {
    m.graphics.fillRect({0, at.bandY, win_w, at.bandH}, palette::plum);
    m.text.drawBorderTextCentered(title, {}, at.titleY, {.maxWidth = 1240});
    m.text.drawBorderTextCentered(subtitle, {}, at.subtitleY,
                                  {.font = Face::hint, .color = palette::terracotta, .maxWidth = 1240});
}

}  // namespace k7
