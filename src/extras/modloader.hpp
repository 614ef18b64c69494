#pragma once

#include "frame/modules.hpp"

namespace k7 {

/// Finds the mods and registers their enemies.
class Modloader : public Module {
public:
    explicit Modloader(Modules& modules);

    /// Replaces whatever an earlier load registered.
    void load();
};

}  // namespace k7
