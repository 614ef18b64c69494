#pragma once

#include "support/floor.hpp"
#include "support/harness.hpp"
#include "world/collectableTypes.hpp"

namespace k7 {

/// The centres of the map's on-screen controls.
namespace control {
inline constexpr Vec2 action{1084, 248}, carry{1148, 598}, inv{1048, 598}, takeItem{1048, 398}, prize{948, 498},
    food{948, 598}, crate{1148, 398};
}

/// A player on the map, who uses nothing but W, A, S, D and the mouse. He knows of no teleports and no crates, and
/// throws when he finds no way or gets stuck.
class Walker {
public:
    explicit Walker(Harness& harness);

    void walkUntil(const Goal& goal);
    /// To within 48 px on each axis.
    void walkTo(Vec2 point);
    /// Into the nearest action zone with that tag.
    void walkToZone(std::string_view tag);
    /// Walks into the zone and presses the action control.
    void use(std::string_view tag);
    /// Walks to the left of the cell with this corner, and drops the carried thing on it.
    void dropOn(Vec2 cell);
    void takeFrom(Vec2 cell);

    /// The whole errand from anywhere outdoors: crafts a barrel in the yard, and hears the loader out. The bag must
    /// have room, as nothing can be lifted with a full one.
    void refuel();

private:
    void headFor(Vec2 point);
    void setKey(std::string_view name, bool isDown);
    void emptyHands();
    /// Presses a dispenser until it gives the thing.
    void fetch(std::string_view tag, CollectableTag thing);

    Harness& h;
    Floor floor_;
};

}  // namespace k7
