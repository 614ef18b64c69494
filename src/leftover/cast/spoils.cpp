/*
 * Keeps the coins that lie in the arena and the short flashes of hits. Coins stay until the owner
 * takes them out of the list, while a flash removes itself once its animation has ended, which
 * needs update() on each frame.
 */
#include "leftover/cast/spoils.hpp"

#include <algorithm>

#include "leftover/cast/sprites.hpp"

namespace k7::arcade {

Coin::Coin(Graphics& graphics) : texture(loadPicture(graphics, "arcade/coin")) {}

void Coin::createNewCoin(double x, double y) {
    // A bat can be felled before it has quite flown in.
    allCoins.push_back(texture.boxAt(std::clamp(x, arena.x, arena.x + arena.w - texture.w()), y));
}

void Coin::draw(Graphics& graphics) const {
    for (const Rect& coin : allCoins) drawOn(graphics, texture, coin);
}

Splash::Splash(Graphics& graphics) : sheet_(loadPicture(graphics, "arcade/splash")) {}

void Splash::createNewSplash(double x, double y) {
    // The animation plays once and stops; if it looped, hasStopped() could not be relied on to
    // clear the flash away.
    flashes_.push_back({{x, y}, Animation(sheet_, {.size = {64, 64}, .last = 3, .secondsEach = 0.08, .loops = false})});
}

void Splash::update(double dt) {
    for (Flash& flash : flashes_) flash.animation.update(dt);
    // Runs after all have advanced, so a flash that ends in this frame is not drawn again.
    std::erase_if(flashes_, [](const Flash& flash) { return flash.animation.hasStopped(); });
}

void Splash::draw(Graphics& graphics) const {
    for (const Flash& flash : flashes_) flash.animation.draw(graphics, flash.at.x, flash.at.y, {.ox = 10, .oy = 10});
}

}  // namespace k7::arcade
