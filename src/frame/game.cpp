/*
 * Switches screens by tweening the picture out, changing the state while it is hidden, and fading
 * in again. isFadingOut_ covers the gap between the two tweens, when the group may be empty;
 * together with the group it keeps a second switch from starting. The floor's scroll and the wipe
 * circle run in the same group, so they block a switch too.
 */
#include "frame/game.hpp"

#include <cmath>

#include "platform/platform.hpp"

namespace k7 {

Game::Game(Modules& modules, GameHost& host, std::uint64_t seed)
    : Module(modules),
      seed(seed),
      bgTiles([&](TileName tile) { return m.texture(tile == "bgtile3" ? "gftile3" : tile.view()); }),
      backgrounds([&](BackgroundName name) { return m.texture("backgrounds", name.view()); }),
      dialogManager({.font = m.graphics.newFont("assets/fonts/pressstart.ttf", 25),
                     .viewport = {win_w, win_h},
                     .margin = {25, 50},
                     .textColor = palette::cream,
                     .boxColor = palette::plum}),
      host_(host) {
    playtimeTimer.every(1, [this] { ++playtime; });
}

void Game::setState(Gamestate state) {
    previousGamestate = gamestate;
    gamestate = state;
    // Called last, so that the host sees both the new and the previous screen.
    host_.screenEntered();
}

bool Game::screenChange(Gamestate tag, std::function<void()> callback) {
    if (!canChangeScreen()) return false;
    fadeOut(0.7, [this, tag, callback = std::move(callback)] {
        setState(tag);
        host_.screenChanged();
        if (callback) callback();
    });
    return true;
}

void Game::fadeOut(double seconds, std::function<void()> then, double slide) {
    isFadingOut_ = true;
    flux.to(seconds, {{alphaGame, 0}, {slideY, slide}}).oncomplete(std::move(then));
}

void Game::fadeInIfHidden(std::function<void()> then) {
    // A fade that was dropped with its group must not leave the picture half hidden for good.
    const bool wasDropped = flux.empty() && !isFullyShown();
    // Goes on if a fade-out has reached 0, or if no tween is left to finish a half-shown picture.
    // A fade-in under way passes neither test, so calling this again does not restart it.
    if (!(isFadingOut_ && alphaGame == 0) && !wasDropped) return;
    isFadingOut_ = false;
    flux.to(1, {{alphaGame, 1}, {slideY, 0}}).ease(Ease::cubicinout).oncomplete(std::move(then));
}

void Game::shove(double seconds, std::function<void()> then) {
    flux.to(seconds, {{shoveTable.shoveParameter_bg, 1280}, {shoveTable.shoveParameter_tiles, 640}})
        .oncomplete([this, then = std::move(then)] {
            // Put back before `then` runs, so that `then` may start another shove.
            shoveTable = {};
            if (then) then();
        });
}

void Game::wipeCircle(Vec2 centre, double seconds, Ease shrinking) {
    circ.centre = centre;
    // The easing applies to the shrinking half alone, and the whole wipe takes twice `seconds`.
    flux.to(seconds, {{circ.r, 1500}}).after(seconds, {{circ.r, 0}}).ease(shrinking);
}

void Game::setRewardScreen(std::string text, Image texture, std::string desc) {
    rewardText = std::move(text);
    rewardTexture = std::move(texture);
    rewardDesc = std::move(desc);
}

bool Game::isDesktop() const {
    return m.platform.pointer == Pointer::mouse;
}

double Game::wobble() const {
    // Swings between -1.2 and 1.2, once in about 1.26 units of the clock (2π / 5).
    return 1.2 * std::cos(5 * m.clock());
}

}  // namespace k7
