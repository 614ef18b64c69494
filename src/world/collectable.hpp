#pragma once

#include <optional>
#include <vector>

#include "frame/modules.hpp"
#include "world/collectableTypes.hpp"
#include "world/crates.hpp"
#include "world/mapDelay.hpp"

namespace k7 {

class Table;

/// The bounds of the price that a collectable's rarity gives it.
inline constexpr double minCost = 1, maxCost = 500;

struct MapCollectable {
    CollectableTag tag;
    /// The corner of its cell.
    Vec2 at;
};

/// The things that lie on the map, and what is crafted from them.
class Collectable : public Module {
public:
    explicit Collectable(Modules& modules);

    /// Drops a thing on the cell under the point, where it is crafted with what lies there, and empties the hands.
    /// Walls and people refuse it, though people accept a few gifts.
    void createCollectable(CollectableTag tag, Vec2 point);
    /// No wall and no person is in the way of a drop.
    bool isFreeCell(Rect cell) const;
    /// The index of the lying thing that the avatar can take now.
    std::optional<std::size_t> collectableTakeId() const;
    /// Lifts that thing into the hands.
    void take(std::size_t index);
    /// Puts a thing into the bag, and lets its picture float up beside the avatar.
    void pick(CollectableTag tag);
    /// Any kind but the rarest; the bandit remembers it.
    CollectableTag getRandomCollectable();

    /// A thing of that kind lies on a fuel cell, no matter which.
    bool isFuel(CollectableTag tag) const;
    void removeFuelFromCell(CollectableTag tag);

    const std::vector<MapCollectable>& getAllCollectables() const { return allCollectables_; }
    void draw() const;

    void save(Table& datafile) const;
    void restore(const Table& datafile);

    const ByName<CollectableTag, Image> images;
    Crates crates{m};
    MapDelay collectableTimer{m};
    /// What James wishes for, and what the router made last. Neither is saved.
    std::optional<CollectableTag> jamesDesire, routerGood;

private:
    void npcConnect(CollectableTag tag, Rect cell);
    CollectableTag craftOn(Vec2 corner, CollectableTag tag);
    bool liesAsFuel(const MapCollectable& item, CollectableTag tag) const;
    Rect box(const MapCollectable& item) const { return images[item.tag].boxAt(item.at.x, item.at.y); }

    std::vector<MapCollectable> allCollectables_;
};

}  // namespace k7
