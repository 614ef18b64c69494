#pragma once

#include "frame/modules.hpp"

namespace k7 {

/// The exploration map: its tiles, its walls and the camera that looks at it.
class WorldMap : public Module {
public:
    explicit WorldMap(Modules& modules);

    /// Switches the free camera, starting from the avatar, which stands still meanwhile. Gives the new state.
    bool toggleFreeCam();

    double freeCamSpeed = 500;
    bool isMapDebug = false;
};

}  // namespace k7
