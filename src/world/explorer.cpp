/*
 * Moves the avatar by the keys, draws it with its hat and its load, and prices what goes into the
 * bag. The physics body owns the position. Each update copies it into explorerX and explorerY,
 * which the test box, the drop point and the drawing read, and then sets the velocity for the next
 * step. What is carried in the hands changes the speed, while the bag belongs to the current
 * character.
 */
#include "world/explorer.hpp"

#include <cmath>

#include "battle/player/roster.hpp"
#include "frame/palette.hpp"
#include "platform/platform.hpp"
#include "platform/random.hpp"
#include "services/audio.hpp"
#include "services/hint.hpp"
#include "world/collectable.hpp"
#include "world/hat.hpp"
#include "world/worldMap.hpp"

namespace k7 {

Explorer::Explorer(Modules& modules)
    : Module(modules),
      playerCollider_(m.map.exploreWorld.newDynamic({0, 0, bodySize.x, bodySize.y})),
      walks_([&](CharacterName name) { return m.roster.newWalkAnimation(name); }) {
    moveTo(m.map.spawn());
}

void Explorer::initExplorer() {
    m.audio.stopAll();
    m.audio.playAmbient("crossing");
}

// A full bag turns the thing away with a hint, and the caller gets no result to tell it so.
void Explorer::equipCollectable(CollectableTag tag) {
    Character& character = m.roster.current();
    if (character.isBagFull()) {
        m.hint.createHint("Inventory is full", 50);
        m.audio.playSound("plick2");
        return;
    }
    // A rarity of 0.5 gives floor(1 + 499 * 0.5) = 250. The random extra comes on top of this
    // base, so the final cost can pass maxCost for the rarest kinds.
    const double basePrice = std::floor(minCost + (maxCost - minCost) * (1 - tag->rarity));
    character.inventory.push_back({.tag = tag, .cost = basePrice + m.random(1, 50)});
    m.audio.playSound("armed1", 0.2);
}

double Explorer::explorerSpeed() const {
    if (isCarryByTag("barrel")) return 550;
    return isCarryByTag("necklace") ? 1111 : 750;
}

void Explorer::playerColliderUpdate(double dt) {
    const Vec2 centre = playerCollider_.position();
    explorerX = centre.x;
    explorerY = centre.y;
    walks_[m.roster.currentCharacter].update(dt);

    // Without leave to move, the body is still steered, with no direction, so that it stops
    // instead of keeping its last velocity.
    steer(isMove ? keyDirection() : Vec2{});
}

Vec2 Explorer::keyDirection() const {
    const Input& input = m.platform.input;
    // The second key wins when both are held, so "s" beats "w". Down is positive.
    const auto axis = [&](std::string_view back, std::string_view forth) {
        return input.isKeyDown(forth) ? 1.0 : input.isKeyDown(back) ? -1.0 : 0.0;
    };
    return {axis("a", "d"), axis("w", "s")};
}

void Explorer::faceKeys() {
    const Input& input = m.platform.input;
    const bool isVertical = input.isKeyDown("w") || input.isKeyDown("s");
    const bool isHorizontal = input.isKeyDown("a") || input.isKeyDown("d");
    passiveAnim = !isMove || !(isVertical || isHorizontal);
    // A drop lands on the side the avatar walks to, also on a slant, and "d" wins over "a" as it does in walking.
    const double sideways = keyDirection().x;
    // Walking straight up or down, or standing, keeps the last side.
    if (isMove && sideways != 0) directionCarryX = sideways > 0 ? 1 : -1;
}

void Explorer::steer(Vec2 direction) {
    // Dividing by the length keeps a slant from being faster: for (1, 1) at speed 750 each axis
    // gets about 530, which is 750 together. A zero length must not reach the division.
    const double length = std::hypot(direction.x, direction.y);
    const double scale = length > 0 ? explorerSpeed() / length : 0;
    playerCollider_.setVelocity({direction.x * scale, direction.y * scale});
}

// Sets the copies along with the body, or drawing and tests would use the old place until the next
// update.
void Explorer::moveTo(Vec2 centre) {
    playerCollider_.setPosition(centre);
    explorerX = centre.x;
    explorerY = centre.y;
}

void Explorer::drawExplorer() const {
    const CharacterName name = m.roster.currentCharacter;
    // Half of bodySize back from the centre, which gives the picture's corner.
    const double x = explorerX - 64, y = explorerY - 80;
    m.graphics.draw(m.roster.shadow, x, explorerY + 128.0 / 3 - 16);
    if (passiveAnim) {
        m.graphics.draw(m.roster.picture(name), x, y);
    } else {
        walks_[name].draw(m.graphics, x, y);
    }
    m.hat.draw(name, x, y);

    if (!carryTag) return;
    m.graphics.draw(m.collectable.images[*carryTag], x, explorerY - 256);
    // Without a rim the dot is lost on sand.
    m.graphics.fillCircle(dropPoint(), 14, palette::plum);
    m.graphics.fillCircle(dropPoint(), 8, white);
}

}  // namespace k7
