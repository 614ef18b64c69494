#pragma once

#include "frame/modules.hpp"

namespace k7 {

/// The coffee pot that turns up in a fight, and the goods that it sells.
class CoffeePot : public Module {
public:
    explicit CoffeePot(Modules& modules);

    /// The start of a run.
    void init();
    /// The pot in the battle.
    void externalUpdate();
    void draw() const;
    /// A click in battle: opens the shop when it hits the pot.
    void click(Vec2 point);
    /// Its chance to turn up after a kill.
    void randomizeOccasion();

    const Image texture = m.texture("coffeePot");
    /// It has been summoned.
    bool occasion = false;
    /// It is shown, and can be clicked.
    bool access = false;
};

}  // namespace k7
