#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "abilities/item/itemTypes.hpp"
#include "frame/modules.hpp"
#include "platform/particles.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"

namespace k7 {

class Table;

struct FallingItem {
    ItemTag tag;
    /// Its centre.
    double x, y;
    /// Radians a second.
    double r;
    /// The extra damage of a rare one; 0 for an ordinary one.
    double bonus = 0;

    Rect box() const { return {x - 32, y - 32, 128, 128}; }
};

struct PickedItem {
    ItemTag tag;
    double x, y;
    /// A rare one adds this to every strike; 0 for an ordinary one.
    double bonus = 0;

    bool rare() const { return bonus > 0; }
    Rect box() const { return {x, y, 64, 64}; }
};

/// The items of a run: those that fall, those that are held, and the collection of all ever found.
class Item : public Module {
public:
    static constexpr std::size_t maxHeld = 13;

    explicit Item(Modules& modules);

    /// The start of a run.
    void init();
    void update(double dt);
    void draw() const;
    /// The rings of a held "shocker", under the actors, and of a held "kvrplusplus", over them.
    void drawShockerRings() const;
    void drawVampirismRings() const;
    /// "12/45", in the top right corner.
    void drawCollectionCount() const;

    /// Drops an item: the given one, or one drawn by rarity.
    void createRandom(std::optional<ItemTag> tag = {});
    /// A click in battle: takes the earliest falling item under it, or says why not.
    void clickFalling(Vec2 point);
    /// A click in battle: opens the panel of a held item under it, and counts towards the clicker's prize.
    void clickHeld(Vec2 point);
    /// The item panel's "Throw".
    void throwShownItem();

    /// Puts an item into the row, without its effect and without unlocking it.
    void createPickedItem(ItemTag tag, double bonus = 0);
    /// Runs the effect that the item has when it is picked up.
    void activateItem(ItemTag tag);
    /// Throws the first such item at the enemy, unless a removal is under way.
    void removePickedItem(ItemTag tag);
    /// Lets the first such item drop out of the row, unless a removal is under way.
    void removePickedItemWithoutBullet(ItemTag tag);
    /// Makes a held item jump up and come back, in 0.4 s.
    void hop(const std::shared_ptr<PickedItem>& held);
    /// Fires the pin pet's bullet.
    void createBullet();

    bool containByTag(ItemTag tag) const { return countByTag(tag) > 0; }
    int countByTag(ItemTag tag) const;
    bool isLockedByTag(ItemTag tag) const;

    void save(Table& datafile) const;
    void restore(const Table& datafile);

    const ByName<ItemTag, Image> icons;
    std::vector<FallingItem> allItems;
    /// A script that waits walks a copy of this.
    std::vector<std::shared_ptr<PickedItem>> pickedItems;
    /// Every type ever picked up, in that order.
    std::vector<ItemTag> unlockedItems;

    /// A held item is on its way out.
    bool removeMutex = false;
    int itemCounterPerSession = 0;
    /// Free goods owed by the coffee shop.
    int vouchers = 0;
    /// Falls by 2 radians a second.
    double rotation = 0;

private:
    /// The hidden game of clicking on held items. Only `clicks` starts anew with a run.
    struct Clicker {
        int clicks = 0;
        /// The goals reached so far.
        std::size_t reached = 0;
    };

    void pick(FallingItem falling);
    /// Moves the first such item away and takes it out of the row; `arrived` runs then.
    void sendAway(ItemTag tag, std::optional<double> x, double y, Ease ease, std::function<void()> arrived = {});
    void trimPickedItems();
    void countClick(Vec2 place);

    /// The orbs work only while blows are traded.
    bool isOrbAtWork(ItemTag tag) const;
    void orbPulse();
    void broPulse();
    void updateBullets(double dt);

    void drawIcon(ItemTag tag, Vec2 centre, double turn, bool rare) const;

    /// Pixels a second, for everything that falls until the game is closed.
    const double randomSpeed_ = m.random(100, 200);
    Timer itemTimer_;
    Particles pSystemRare_, petSystem_;
    /// The corners of the pins in flight.
    std::vector<Vec2> allPetBullet_;
    double ringRadius_ = 0;
    Clicker clicker_;
};

/// The extra damage of an item that turns out rare.
double rollRareBonus(const Modules& m);

}  // namespace k7
