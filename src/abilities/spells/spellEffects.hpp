#pragma once

#include "frame/modules.hpp"

namespace k7 {

/// What spells and items put into the arena: their shows, projectiles, orbiters and cacti.
class SpellEffects : public Module {
public:
    /// It also starts the job on `wwTimer` with which the orbiters wound.
    explicit SpellEffects(Modules& modules);

    /// The velvet burst; nothing unless a "velvet" is held.
    void initCustom();
    /// One more orbiter, for a "weatherWarfare" that is held already.
    void initWw();
    void removeOneWw();
    /// Removes the first cactus that overlaps the box. True when there was one.
    bool popSpikeAt(Rect box);

    /// A golf spell is playing, and the avatar shows its still picture without a hat.
    bool isAvatarPosing() const;
};

}  // namespace k7
