#pragma once

#include "platform/random.hpp"
#include "support/harness.hpp"

namespace k7 {

/// Clicks, presses and types at random, mostly at things that answer, with uneven frame times.
class RandomPlayer {
public:
    RandomPlayer(Harness& harness, std::uint64_t seed) : h(harness), random(seed) {}

    /// Gives the save strong characters, full bags and a random mutator, so that play reaches far.
    void giveHeadStart();
    void play(double seconds);
    /// Goes back to the main menu as a person would. Throws when that cannot be done.
    void leadHome();

private:
    bool chance(double share) { return random.uniform() < share; }
    void act();
    void actInBattle();
    void actOnMap();
    void clickAControl();
    void runConsoleLine();
    void pass(double seconds);
    void stepHome();
    void leaveBattle();

    Harness& h;
    Random random;
};

}  // namespace k7
