#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "frame/modules.hpp"

namespace k7 {

/// A condition on the avatar's centre.
using Goal = std::function<bool(Vec2)>;

/// The avatar answers to the zone, or can take the thing, that has this box.
Goal touching(Rect box);

/// The points of the map, 32 px apart, at which the avatar's body fits between the walls, people and fuel cells.
class Floor {
public:
    /// `clearance` is kept free all around the body.
    Floor(const Modules& m, double clearance);

    bool isFree(Vec2 point) const { return isFree_[nodeAt(point)]; }
    /// Every point to which one can walk.
    std::vector<Vec2> flood(Vec2 from) const;
    /// The points along the way to the nearest that meets the goal; none when there is no way.
    std::vector<Vec2> path(Vec2 from, const Goal& goal) const;

private:
    struct Search {
        std::vector<int> order, cameFrom;
        std::optional<int> found;
    };

    Search search(Vec2 from, const Goal& goal) const;
    int nodeAt(Vec2 point) const;
    Vec2 pointOf(int node) const;

    int columns_, rows_;
    std::vector<bool> isFree_;
};

}  // namespace k7
