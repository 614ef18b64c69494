#pragma once

#include <vector>

#include "platform/graphics.hpp"

namespace k7::arcade {

struct Kick : Rect {
    /// The hits that it still takes.
    int currentArmor = 2;
    double direction = 1;
};

/// The kicks. One comes back to hand only when it is used up, so it flies to and fro until then.
class Sword {
public:
    explicit Sword(Graphics& graphics);

    void createSword(double x, double y);
    void removeAllKicks() { allKicks.clear(); }
    void update(double dt);
    void draw(Graphics& graphics) const;

    const Image texture;
    std::vector<Kick> allKicks;
};

class Arrow {
public:
    explicit Arrow(Graphics& graphics);

    void createNewArrow(double x, double y);
    void update(double dt);
    void draw(Graphics& graphics) const;

    static constexpr int totalArrowsCount = 20;
    int arrowsCount = totalArrowsCount;
    const Image bow_texture;
    std::vector<Rect> allArrows;

private:
    Image texture_;
};

}  // namespace k7::arcade
