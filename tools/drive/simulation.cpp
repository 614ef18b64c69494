/*
 * Drives a program by hand: input goes in through the platform's deliver, and time passes through
 * its step. Events sent with no step between them therefore fall between the same two frames. The
 * larger gestures are built from the smaller ones, and a release happens wherever the pointer was
 * last left.
 */
#include "drive/simulation.hpp"

#include <cmath>

#include "platform/strings.hpp"

namespace k7 {

using Kind = InputEvent::Kind;

void Simulation::step(double dt) {
    platform_.step(program_, dt);
}

void Simulation::wait(double seconds) {
    // Rounds to the nearest frame: 0.5 s gives 30 frames, 0.01 s gives 1 and 0.008 s none. A quit
    // ends the wait early.
    for (long frames = std::lround(seconds / frameTime); frames > 0 && !platform_.hasQuit(); --frames) step();
}

void Simulation::moveTo(Vec2 point) {
    platform_.deliver(program_, {Kind::mouseMoved, platform_.fit().toWindow(point)});
}

void Simulation::press(Vec2 point, int button) {
    moveTo(point);
    platform_.deliver(program_, {Kind::mousePressed, platform_.input.pointer(), button});
}

void Simulation::release(int button) {
    platform_.deliver(program_, {Kind::mouseReleased, platform_.input.pointer(), button});
}

void Simulation::click(Vec2 point, int button) {
    press(point, button);
    release(button);
}

void Simulation::wheel(int notches) {
    for (int i = 0; i < std::abs(notches); ++i)
        platform_.deliver(program_, {Kind::wheel, {0, notches > 0 ? 1.0 : -1.0}});
}

void Simulation::keyDown(std::string_view name) {
    platform_.deliver(program_, {.kind = Kind::keyPressed, .text = std::string(name)});
}

void Simulation::keyUp(std::string_view name) {
    platform_.deliver(program_, {.kind = Kind::keyReleased, .text = std::string(name)});
}

void Simulation::key(std::string_view name) {
    // Zero seconds make zero frames, so no step comes between press and release.
    hold(name, 0);
}

void Simulation::hold(std::string_view name, double seconds) {
    keyDown(name);
    wait(seconds);
    keyUp(name);
}

void Simulation::type(std::string_view text) {
    while (!text.empty()) {
        // A character can span several bytes, so the text advances by the prefix's size, not by
        // one.
        const std::string_view character = utf8Prefix(text, 1);
        platform_.deliver(program_, {.kind = Kind::text, .text = std::string(character)});
        text.remove_prefix(character.size());
    }
}

Screenshot Simulation::shot() {
    // Stepping does not draw, so the picture must be brought up to date first.
    program_.draw();
    return platform_.graphics.screenshot();
}

PlatformConfig offscreenConf(std::string saveFolder) {
    PlatformConfig config = conf(findAssetRoot(), std::move(saveFolder));
    config.window.fullscreen = false;
    config.window.offscreen = true;
    config.sound = SoundOutput::silent;
    return config;
}

}  // namespace k7
