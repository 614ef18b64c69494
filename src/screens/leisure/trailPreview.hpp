#pragma once

#include "platform/particles.hpp"

namespace k7 {

/// How the chosen trail streams from a character who is on show.
inline constexpr ParticleSettings trailPreview{.lifetime = {0.2, 5},
                                               .rate = 7,
                                               .sizeVariation = 0.3,
                                               .accelerationX = {-700, 700},
                                               .accelerationY = {-700, 700},
                                               .tangentialAcceleration = {5, 20},
                                               .rotation = {0.3, 2 * pi},
                                               .spin = {1, 2},
                                               .offset = Vec2{128, 128}};

}  // namespace k7
