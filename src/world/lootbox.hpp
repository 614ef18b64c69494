#pragma once

#include "frame/modules.hpp"

namespace k7 {

/// The opening of a case.
class Lootbox : public Module {
public:
    explicit Lootbox(Modules& modules);

    /// Prepares a closed case, just before the switch to its screen.
    void init();
};

}  // namespace k7
