#pragma once

#include <functional>
#include <vector>

#include "frame/modules.hpp"

namespace k7 {

/// The map's on-screen buttons: what the hands can do, and on Android the four directions.
class MapControls : public Module {
public:
    explicit MapControls(Modules& modules);

    void drawControls() const;
    /// One press on the controls under the point.
    void updateControlsClick(Vec2 point);
    /// While the mouse button is down: the controls steer the avatar, in place of the keys.
    void updateControls();
    /// While it is up.
    void release();

private:
    struct ControlButton {
        std::string_view tag;
        Vec2 at;
        /// It shows, and acts, only while this holds.
        std::function<bool()> applies;
        std::function<void()> press = {};
        Vec2 direction = {};

        Image texture = {};
        double scale = 1;
        Rect box() const { return texture.boxAt(at.x, at.y); }
    };

    void add(ControlButton button);
    void addDirections();
    void addHands();
    void drop();
    void stow();
    void openPrize();
    void eat();

    std::vector<ControlButton> controlButtons_;
};

}  // namespace k7
