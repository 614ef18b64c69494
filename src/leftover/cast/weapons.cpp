/*
 * Moves and draws what the player throws. A kick turns round at the arena's sides and stays in its
 * list until its armour is used up elsewhere; an arrow flies right and is dropped beyond its
 * range. The lists are open so that the hit tests can remove entries.
 */
#include "leftover/cast/weapons.hpp"

#include "leftover/cast/sprites.hpp"

namespace k7::arcade {
namespace {

constexpr double kickSpeed = 300, arrowSpeed = 480;
/// Well beyond the edge, since an arrow can still meet a bat that is about to fly in.
constexpr double arrowRange = 700;

}  // namespace

Sword::Sword(Graphics& graphics) : texture(loadPicture(graphics, "arcade/kick")) {}

void Sword::createSword(double x, double y) {
    allKicks.push_back({texture.boxAt(x, y)});
}

void Sword::update(double dt) {
    for (Kick& kick : allKicks) {
        // The direction is set, not flipped, so a kick that is still past the edge on the next
        // frame does not turn back out. One thrown from x 464 starts at 528, beyond 512, and heads
        // inwards at once.
        if (kick.x + kick.w >= arena.x + arena.w) kick.direction = -1;
        if (kick.x <= arena.x) kick.direction = 1;
        kick.x += kick.direction * kickSpeed * dt;
    }
}

void Sword::draw(Graphics& graphics) const {
    // The angle follows the place, so the kick rolls back when it turns round.
    for (const Kick& kick : allKicks) drawOn(graphics, texture, kick, {.r = kick.x / 32});
}

Arrow::Arrow(Graphics& graphics)
    : bow_texture(loadPicture(graphics, "arcade/bow")), texture_(loadPicture(graphics, "arcade/arrow")) {}

void Arrow::createNewArrow(double x, double y) {
    allArrows.push_back(texture_.boxAt(x, y));
}

void Arrow::update(double dt) {
    for (Rect& arrow : allArrows) arrow.x += arrowSpeed * dt;
    std::erase_if(allArrows, [](const Rect& arrow) { return arrow.x > arrowRange; });
}

void Arrow::draw(Graphics& graphics) const {
    for (const Rect& arrow : allArrows) drawOn(graphics, texture_, arrow);
}

}  // namespace k7::arcade
