/*
 * Sets the window up and passes frames from the platform to the menu. Each update is cut to a
 * longest step, and each draw goes through the canvas: the menu first, the dialogue box over it if
 * it is asked for, then the canvas fitted to the window.
 */
#include "leftover/host.hpp"

#include <algorithm>

#include "leftover/cast/sprites.hpp"

namespace k7::arcade {
namespace {

/// In a longer frame an arrow could pass through a bullet.
constexpr double longestFrame = 1.0 / 15;

}  // namespace

PlatformConfig platformConfig(std::string assetRoot, std::string saveFolder) {
    constexpr int side = static_cast<int>(sizeOfScreen);
    return {.window = {.title = "Kavrel7 arcade", .width = side, .height = side, .icon = "assets/textures/blue/1.png"},
            .canvas = {sizeOfScreen, sizeOfScreen},
            .assetRoot = std::move(assetRoot),
            .saveFolder = std::move(saveFolder)};
}

// The menu keeps the dialogue box that is passed to it, so dialogManager has to be declared, and
// thereby built, before menu.
Host::Host(Platform& platform, std::uint64_t seed)
    : dialogManager({.font = platform.graphics.newFont("assets/fonts/pressstart.ttf", 16),
                     .viewport = {sizeOfScreen, sizeOfScreen},
                     .margin = {20, 24},
                     .textColor = {0.96, 0.91, 0.74},
                     .boxColor = {0.12, 0.09, 0.14}}),
      menu(platform, dialogManager, seed),
      platform_(platform) {}

void Host::update(double dt) {
    // At 1/15 s an arrow moves 32 pixels. After a longer frame the game runs slower instead of
    // taking a larger step.
    menu.update(std::min(dt, longestFrame));
}

void Host::draw() {
    Graphics& graphics = platform_.graphics;
    graphics.beginFrame();
    menu.draw();
    if (menu.collectable.isVisibleDialog) dialogManager.draw(graphics);
    const CanvasFit fit = platform_.fit();
    graphics.present({.x = fit.canvasX, .y = fit.canvasY, .scale = fit.scale});
}

}  // namespace k7::arcade
