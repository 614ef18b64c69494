#pragma once

#include <string>
#include <vector>

#include "frame/modules.hpp"
#include "platform/physics.hpp"

namespace k7 {

/// The storage boxes that the player sets down. Each holds one thing, which it keeps as its action zone's icon. They
/// are not saved.
class Crates : public Module {
public:
    using Module::Module;

    /// Sets the carried crate down on the cell under the point, unless a wall or a person is in the way.
    void createCrate(Vec2 point);
    /// The avatar stands at an empty crate with empty hands.
    bool canLift() const;
    /// Takes that crate off the map and into the hands.
    void lift();

    void draw() const;
    /// Outlines their zones.
    void drawDebug() const;

private:
    struct Crate {
        std::string title;
        Vec2 at;
        Collider collider;
    };

    void storeOrHandBack(const std::string& title);

    std::vector<Crate> cratesOnMap_;
    int crateCounter_ = 1;
    /// Clear for a moment after a press, so that a double click does not undo itself.
    bool isCanTake_ = true;
};

}  // namespace k7
