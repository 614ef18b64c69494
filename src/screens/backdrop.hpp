#pragma once

#include "frame/modules.hpp"
#include "frame/scenery.hpp"

namespace k7 {

/// A full-screen background, with a band of slowly scrolling tiles across it from y 64 to 640. While the screen
/// fades, the background moves left by `slide` times `slideY`.
void drawBackdrop(const Modules& m, BackgroundName background = "upgradeScreen", TileName tile = "flower_tile",
                  double slide = 0);
/// A strip of landscape near the top, scrolling with the tiles.
void drawStrip(const Modules& m, BackgroundName strip);
/// What the pause menu and its pages stand on.
void drawPauseBackdrop(const Modules& m);
/// A floor under a landscape, both moved by the shove.
void drawArena(const Modules& m, TileName floor, BackgroundName background);
/// Where a headline's dark band and its two lines stand; each screen has its own.
struct Headline {
    double bandY, bandH, titleY, subtitleY;
};
/// A dark band across the screen, with a title and a smaller line. Both are translated.
void drawHeadline(const Modules& m, const Headline& at, std::string_view title, std::string_view subtitle);

}  // namespace k7
