#pragma once

#include <optional>

#include "frame/modules.hpp"
#include "world/collectableTypes.hpp"

namespace k7 {

/// The avatar that walks the map, with what it carries.
class Explorer : public Module {
public:
    explicit Explorer(Modules& modules);

    /// The arrival on the map from elsewhere: its music starts.
    void initExplorer();
    /// Prices a collectable and puts it into the current character's bag, or says that the bag is full.
    void equipCollectable(CollectableTag tag);

    /// Its centre, in map pixels.
    double explorerX = 1864, explorerY = 1280;
    /// The player may steer it and use the map's controls.
    bool isMove = true;
    /// What it has in its hands.
    std::optional<CollectableTag> carryTag;
};

}  // namespace k7
