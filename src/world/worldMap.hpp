#pragma once

#include <string>

#include "frame/modules.hpp"
#include "platform/camera.hpp"
#include "platform/physics.hpp"
#include "platform/tileMap.hpp"

namespace k7 {

inline constexpr double cellSize = 128;

/// A square as large as a cell, anywhere.
constexpr Rect squareAt(Vec2 corner) {
    return {corner.x, corner.y, cellSize, cellSize};
}

/// The cell of the map's grid in which a point lies.
Rect cellUnder(Vec2 point);

/// The exploration map: its tiles, its walls and the camera that looks at it.
class WorldMap : public Module {
public:
    /// A banner between two bars; at the ending the camera swirls as well.
    enum class Focus { none, bought, antenna };

    explicit WorldMap(Modules& modules);

    /// Switches the free camera, starting from the avatar, which stands still meanwhile. Gives the new state.
    bool toggleFreeCam();
    bool isFreeCam() const { return isFreeCam_; }
    void updateCamera(double dt);

    void startFocus(Focus kind, std::string text);
    void endFocus() { focus_ = Focus::none; }
    Focus focus() const { return focus_; }
    void drawBanner() const;

    /// Where the avatar's centre starts.
    Vec2 spawn() const;
    bool touchesWall(Rect box) const;

    const TileMap exploreMap;
    PhysicsWorld exploreWorld;
    Camera camera;
    double freeCamSpeed = 500;
    bool isMapDebug = false;

private:
    /// The nearest point from which the view stays inside the map.
    Vec2 clampView(Vec2 point) const;
    void moveFreeCam(double dt);

    bool isFreeCam_ = false;
    Vec2 freeCam_;
    Focus focus_ = Focus::none;
    std::string antennaText_;
    /// The swirl's phase, from 0 to 1.
    double camT_ = 0;
};

}  // namespace k7
