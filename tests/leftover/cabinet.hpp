#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "leftover/host.hpp"
#include "platform/scratch.hpp"

namespace k7::arcade {

/// The arcade game, offscreen and on a simulated clock, with a player's hands on its keys.
class Cabinet : public testing::Test {
protected:
    Cabinet() { restart(); }

    void restart() {
        host.reset();
        PlatformConfig config = platformConfig(findAssetRoot(), scratch.path);
        config.window.offscreen = true;
        config.sound = SoundOutput::silent;
        platform = std::make_unique<Platform>(config);
        platform->mixer.onPlay = [this](std::string_view name, const Playback&) { sounds.emplace_back(name); };
        platform->onWarn = [this](std::string_view line) { warnings.emplace_back(line); };
        host = std::make_unique<Host>(*platform, 7);
    }

    Menu& menu() { return host->menu; }
    Player& player() { return host->menu.player; }
    bool hasSave() const { return platform->saves.exists("gnatSave.lua"); }
    long heard(std::string_view name) const { return std::ranges::count(sounds, name); }

    void frame() { platform->step(*host, 1.0 / 60); }
    void wait(double seconds) {
        for (int frames = 0; frames < seconds * 60; ++frames) frame();
    }
    /// Gives the seconds that it took.
    double waitFor(State state) {
        int frames = 0;
        for (; menu().state != state && frames < 60 * 120; ++frames) frame();
        EXPECT_EQ(menu().state, state);
        return frames / 60.0;
    }

    void setKey(const std::string& key, bool isDown) {
        using enum InputEvent::Kind;
        if (platform->input.isKeyDown(key) == isDown) return;
        platform->deliver(*host, {.kind = isDown ? keyPressed : keyReleased, .text = key});
    }
    void press(const std::string& key) {
        setKey(key, true);
        setKey(key, false);
        frame();
    }
    /// Presses one key for each letter.
    void walk(std::string_view letters) {
        for (const char letter : letters) press({letter});
    }
    void type(std::string_view text) {
        for (const char letter : text) platform->deliver(*host, {.kind = InputEvent::Kind::text, .text = {letter}});
    }

    /// Holds the keys that lead towards a point; none once the gnat's centre is there.
    bool steerTo(Vec2 goal) {
        const Vec2 way{goal.x - player().centre().x, goal.y - player().centre().y};
        setKey("a", way.x < -6);
        setKey("d", way.x > 6);
        setKey("w", way.y < -6);
        setKey("s", way.y > 6);
        return std::abs(way.x) > 6 || std::abs(way.y) > 6;
    }
    void letGo() { steerTo(player().centre()); }
    void flyTo(Vec2 goal) {
        const State room = menu().state;
        for (int frames = 0; frames < 600 && menu().state == room && steerTo(goal); ++frames) frame();
        letGo();
    }

    /// From the main menu, whichever entry is selected.
    void choose(int entry) {
        walk("wwww" + std::string(entry - 1, 's'));
        press("return");
    }
    /// Enters the location on a cell without walking there.
    void enter(int x, int y) {
        menu().state = State::map;
        player().grid_x = x;
        player().grid_y = y;
        press("return");
    }

    Screenshot look() {
        host->draw();
        return platform->graphics.screenshot();
    }

    Scratch scratch;
    std::vector<std::string> sounds, warnings;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Host> host;
};

}  // namespace k7::arcade
