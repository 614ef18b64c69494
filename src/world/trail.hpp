#pragma once

#include <string_view>

#include "frame/modules.hpp"
#include "world/trailTypes.hpp"
#include "world/wardrobe.hpp"

namespace k7 {

class Table;

/// The trails: which are owned, and which one follows the avatar.
class Trail : public Module, public Wardrobe<TrailTag> {
public:
    explicit Trail(Modules& modules);

    /// The chosen trail's picture; empty for none.
    Image texture() const;
    /// The picture of the trail with a title from outside; a placeholder for an unknown one.
    Image getTextureByTitle(std::string_view title) const;

    void save(Table& datafile) const;
    void restore(const Table& datafile);

    const ByName<TrailTag, Image> textures;

private:
    Image trail_debug = m.texture("trails/debug");
};

}  // namespace k7
