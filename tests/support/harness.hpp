#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/player/characterTypes.hpp"
#include "drive/simulation.hpp"
#include "frame/gamestate.hpp"

namespace k7 {

/// A folder that is gone again after the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }
    /// Writes a file inside it, with any folders on the way.
    void write(const std::string& name, std::string_view content) const;

private:
    std::string path_;
};

struct HarnessOptions {
    std::uint64_t seed = 1;
    std::string os = "Linux";
    Settings settings = {};
    /// To start again on another game's save; a fresh folder when empty.
    std::string saveFolder = {};
};

/// What must stand before the game starts.
struct HarnessStage {
    explicit HarnessStage(const HarnessOptions& options);

    TempFolder ownFolder;
    Platform platform;
    /// Every sound played and every line printed or warned of, so far.
    std::vector<std::string> sounds, printed, warned;
};

/// The real game, without display or sound card, on a simulated clock.
class Harness : public HarnessStage, public Simulation {
public:
    explicit Harness(const HarnessOptions& options = {});

    /// Another start of the program on this one's save folder, once this one's saves are written.
    std::unique_ptr<Harness> restart() const;

    /// Runs frames until the condition holds, and gives the seconds that took. Fails the test after `limit` seconds.
    double waitUntil(const std::function<bool()>& condition, double limit = 60);
    /// Until that screen is fully shown and nothing moves that would refuse a switch.
    void waitForScreen(Gamestate screen, double limit = 60);
    /// Jumps to a screen, fully shown.
    void show(Gamestate screen);
    /// Clicks a button of the current screen by its English label, or an action caller by its tag.
    void clickButton(std::string_view name);
    /// Unlocks the character and goes from its hub into a battle, past the first day, until the player may strike.
    void startRun(CharacterName character = "predator");

    std::string_view screen() const;
    /// The texts of all live hints.
    std::vector<std::string> hints() const;
    std::vector<std::string> consoleLines() const;

    App app;
    Modules& m;

private:
    HarnessOptions options_;
};

template <const auto& rows>
void PrintTo(Name<rows> name, std::ostream* out) {
    *out << '"' << name.view() << '"';
}

}  // namespace k7
