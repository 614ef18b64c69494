#pragma once

#include <optional>

#include "battle/player/characterTypes.hpp"
#include "frame/modules.hpp"
#include "platform/animation.hpp"
#include "platform/physics.hpp"
#include "world/collectableTypes.hpp"

namespace k7 {

/// The avatar that walks the map, with what it carries.
class Explorer : public Module {
public:
    static constexpr Vec2 bodySize{128, 160};

    explicit Explorer(Modules& modules);

    /// The arrival on the map from elsewhere: its music starts.
    void initExplorer();
    /// Prices a collectable and puts it into the current character's bag, or says that the bag is full.
    void equipCollectable(CollectableTag tag);

    /// Follows the body, and steers it by the keys.
    void playerColliderUpdate(double dt);
    /// Chooses the picture and the side of a drop by the keys.
    void faceKeys();
    /// The way the held keys point, each axis -1, 0 or 1.
    Vec2 keyDirection() const;
    /// Walks that way at full speed, or stands for no direction.
    void steer(Vec2 direction);
    void moveTo(Vec2 centre);
    void drawExplorer() const;

    bool isCarryByTag(CollectableTag tag) const { return carryTag == tag; }
    void removeCarry() { carryTag.reset(); }

    Vec2 position() const { return {explorerX, explorerY}; }
    /// What zones and lying things are tested against. It starts at the avatar's centre, and the map is laid out for
    /// that.
    Rect testBox() const { return {explorerX, explorerY, 128, 128}; }
    Vec2 dropPoint() const { return {explorerX + 256 * directionCarryX, explorerY}; }

    /// Its centre, in map pixels.
    double explorerX = 0, explorerY = 0;
    /// The player may steer it and use the map's controls.
    bool isMove = true;
    /// What it has in its hands.
    std::optional<CollectableTag> carryTag;
    /// The side on which a drop lands: -1 or 1.
    int directionCarryX = 1;
    /// It shows the still picture instead of the walk.
    bool passiveAnim = true;

private:
    double explorerSpeed() const;

    Collider playerCollider_;
    ByName<CharacterName, Animation> walks_;
};

}  // namespace k7
