/*
 * Draws the falling and held items, the pins in flight, the rings and the collection count from
 * state that the rest of Item moves on. Turning and ring shapes are worked out from the clock, the
 * player's angle or stored radii at each call, so drawing more or less often does not change the
 * run.
 */
#include <fmt/core.h>

#include <algorithm>

#include "abilities/item/item.hpp"
#include "battle/player/player.hpp"
#include "frame/game.hpp"
#include "frame/text.hpp"

namespace k7 {
namespace {

constexpr double lineWidth = 2;
/// With this many sides a ring looks round.
constexpr double mostSegments = 64;

}  // namespace

void Item::drawIcon(ItemTag tag, Vec2 centre, double turn, bool rare) const {
    // The glow goes first, so that the icon lies on top of it.
    if (rare) pSystemRare_.draw(m.graphics, centre.x, centre.y);
    m.graphics.draw(icons[tag], centre.x, centre.y,
                    {.r = turn, .ox = 32, .oy = 32, .color = rare ? palette::purple : white});
}

void Item::draw() const {
    for (const FallingItem& falling : allItems) {
        drawIcon(falling.tag, {falling.x, falling.y}, m.clock() * falling.r, falling.bonus > 0);
    }
    for (const auto& held : pickedItems) {
        m.graphics.strokeRect(held->box(), m.game.colorInverse, 5, lineWidth);
        drawIcon(held->tag, held->box().centre(), 0, held->rare());
    }
    if (!containByTag("pin") || !m.player.isAlive()) return;
    petSystem_.draw(m.graphics, 352, 180, {.r = rotation});
    for (const Vec2 bullet : allPetBullet_) m.graphics.draw(icons["pin"], bullet.x, bullet.y);
}

void Item::drawShockerRings() const {
    if (!containByTag("shocker") || !m.player.isAlive()) return;
    // A generator of its own: how often the picture is drawn must not change the game.
    Random flicker(static_cast<std::uint64_t>(m.clock() * 1000));
    for (int i = 1; i <= 7; ++i) {
        // The rings gain a side each second, from at least a triangle: 10.5 seconds in, the first
        // has 11 and the seventh 17. From 63 seconds on, all have 64.
        const int segments = static_cast<int>(std::clamp(i + m.clock(), 3.0, mostSegments));
        m.graphics.strokeCircle(m.player.box().centre(), 180 + 2 * i, paletteColor(flicker.integer(1, 5)), segments, 0,
                                lineWidth);
    }
}

void Item::drawVampirismRings() const {
    if (!containByTag("kvrplusplus") || !m.player.isAlive()) return;
    for (int i = 1; i <= 11; ++i) {
        // Three sides make these triangles, which turn at twice the player's angle. At the full
        // ringRadius_ of 150 they reach from 160 to 260.
        m.graphics.strokeCircle(m.player.box().centre(), ringRadius_ + 10 * i, m.game.colorInverse, 3,
                                2 * m.player.angle);
    }
}

void Item::drawCollectionCount() const {
    m.text.drawBorderText(fmt::format("{}/{}", unlockedItems.size(), ItemTag::count), 1016, 15);
}

}  // namespace k7
