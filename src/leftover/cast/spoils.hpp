/*
 * Declares the coins, whose open list is tested and thinned out from outside, and the flashes,
 * whose list is private because they end by themselves.
 */
#pragma once

#include <vector>

#include "platform/animation.hpp"

namespace k7::arcade {

class Coin {
public:
    explicit Coin(Graphics& graphics);

    void createNewCoin(double x, double y);
    void removeAllCoins() { allCoins.clear(); }
    void draw(Graphics& graphics) const;

    const Image texture;
    // The boxes serve both for drawing and for the test against the player.
    std::vector<Rect> allCoins;
};

/// The flash where something was hit.
class Splash {
public:
    explicit Splash(Graphics& graphics);

    void createNewSplash(double x, double y);
    void update(double dt);
    void draw(Graphics& graphics) const;

private:
    struct Flash {
        Vec2 at;
        Animation animation;
    };

    Image sheet_;
    std::vector<Flash> flashes_;
};

}  // namespace k7::arcade
