#pragma once

#include <string>
#include <vector>

#include "leftover/cast/weapons.hpp"
#include "platform/input.hpp"
#include "platform/physics.hpp"

namespace k7::arcade {

/// The steps into the overworld's corner that lead to peace.
inline constexpr int peaceSteps = 36259;

/// Which locations are done.
struct Progress {
    bool lvl1 = false, lvl2 = false, lvl3 = false, lvl4 = false, lvl5 = false, lvl6 = false, lvl7 = false, lvl8 = false;
};

struct InventoryEntry {
    double x, y;
    std::string tag, desc;
};

/// The gnat. Its rectangle is where it stands in the fights, the shop and the secret room.
class Player : public Rect {
public:
    Player(Graphics& graphics, const Input& input, Sword& sword, Arrow& arrow, PhysicsWorld& world,
           PhysicsWorld& secretWorld);

    /// On the overworld.
    void update(double dt);
    /// In a fight, together with the kicks and arrows.
    void updateMovement(double dt);
    void updateWf(double dt) { steer(collider, dt); }
    void updateWfSecret(double dt) { steer(secretCollider, dt); }
    /// Moves the rectangle to where the body is.
    void follow(const Collider& body);

    void draw(Graphics& graphics) const;
    void draw2(Graphics& graphics) const;
    void drawWf(Graphics& graphics) const;

    /// Appends an inventory entry; goods are of use at once.
    void receive(std::string tag, std::string desc);
    int maxHealth() const { return shield ? 4 : 3; }

    static constexpr int tileSize = 64, maxArmorCount = 3, inventorySize = 4;

    int grid_x = 128, grid_y = 64;
    int health = 3, armorCount = maxArmorCount;
    /// The display shows the kicks rather than the bow.
    bool attackVisibleMode = true;
    bool bow = false, shield = false, audioBox = false, doorKey = false;
    int coins = 0, recordScore = 0, currentScore = 0;
    std::vector<InventoryEntry> inventory;
    Progress progress;
    int alternativeCounter = 0;
    bool alternativeEnding = false, peaceEnd = false, eegg = false;
    /// The scare picture shows.
    bool scr = false;
    int warn = 0;
    const Image heart;
    Collider collider, secretCollider;

private:
    /// Where the held keys point; never longer than 1.
    Vec2 heading() const;
    void steer(Collider& body, double dt);
    void drawIn(Graphics& graphics, Rect box, double facing) const;

    const Input& input_;
    Sword& sword_;
    Arrow& arrow_;
    Image wingsUp_, wingsDown_;
    double time_ = 0, facing_ = 1;
};

}  // namespace k7::arcade
