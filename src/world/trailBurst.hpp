#pragma once

#include "platform/particles.hpp"

namespace k7 {

/// A trail that flies apart in all directions from a figure who stands still.
constexpr ParticleSettings trailBurst(double longestLife, double rate, double push = 700, double swirl = 20) {
    return {.lifetime = {0.2, longestLife},
            .rate = rate,
            .sizeVariation = 0.3,
            .accelerationX = {-push, push},
            .accelerationY = {-push, push},
            .tangentialAcceleration = {5, swirl},
            .rotation = {0.3, 2 * pi},
            .spin = {1, 2},
            .offset = Vec2{128, 128}};
}

inline constexpr ParticleSettings enemyTrail = trailBurst(1, 5);
/// The chosen trail of a character who is on show.
inline constexpr ParticleSettings trailPreview = trailBurst(5, 7);
/// That of a player on the leaderboard.
inline constexpr ParticleSettings viewTrail = trailBurst(1, 1, 400, 10);

}  // namespace k7
