#pragma once

#include <string>
#include <string_view>

#include "app/app.hpp"

namespace k7 {

/// A program on a simulated clock, with a hand on the mouse and the keys. It draws only when asked for a picture.
class Simulation {
public:
    static constexpr double frameTime = 1.0 / 60;

    Simulation(Platform& platform, Program& program) : platform_(platform), program_(program) {}

    void step(double dt = frameTime);
    void wait(double seconds);

    /// Points are canvas points. A click presses and releases between two frames.
    void moveTo(Vec2 point);
    void press(Vec2 point, int button = leftButton);
    void release(int button = leftButton);
    void click(Vec2 point, int button = leftButton);
    /// One notch at a time; above 0 away from the player.
    void wheel(int notches);
    void keyDown(std::string_view name);
    void keyUp(std::string_view name);
    void key(std::string_view name);
    void hold(std::string_view name, double seconds);
    /// Text input only, a character at a time, without the key presses that would go with it.
    void type(std::string_view text);

    /// The window's picture.
    Screenshot shot();

private:
    Platform& platform_;
    Program& program_;
};

/// The game's platform without a display or a sound card.
PlatformConfig offscreenConf(std::string saveFolder);

}  // namespace k7
