#pragma once

#include "frame/modules.hpp"

namespace k7 {

/// The golf minigame.
class Golf : public Module {
public:
    explicit Golf(Modules& modules);

    /// A new match.
    void initGolf();
};

}  // namespace k7
