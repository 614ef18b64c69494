#pragma once

#include "frame/modules.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"

namespace k7 {

/// A match of golf.
struct GolfCollector {
    static constexpr int holeCount = 11;
    static constexpr int minForce = 2, maxForce = 8;
    static constexpr Vec2 tee{256, 412}, hole{960, 320};

    bool isWon() const { return track > holeCount; }

    /// The meter, which goes up (1) and down (-1) by `speed` units a second.
    double energy = 0, direction = 1, speed = 400;
    double ball_x = tee.x;
    /// The wind, which multiplies the shot.
    int force = minForce;
    /// The shots left on this hole.
    int trackMoves = 3;
    /// The hole's number, from 1.
    int track = 1;
    /// The ball is at rest.
    bool isJump = true;
};

/// The golf minigame.
class Golf : public Module {
public:
    using Module::Module;

    /// A new match.
    void initGolf();
    void updateMinigolf(double dt);
    /// Hits the ball, if it is at rest and the match is not over.
    void shoot();
    /// Gives the prize of a won match, once: the golfer, or the reward when the golfer is unlocked already.
    void claimPrize();

    const Image ball = m.texture("spells/golf_ball");
    GolfCollector golfCollector;

private:
    void land();
    void sink();
    void call(const char* text);
    Script win();
    Script lose();

    Image texture_hole = m.texture("flags/minigolf_hole");
    bool isPrizeOwed_ = false;
    TweenGroup minigolfFluxGroup_;
    Timer minigolfTimer_;
};

}  // namespace k7
