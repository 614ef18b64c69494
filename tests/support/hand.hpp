#pragma once

#include <cmath>

#include "platform/geometry.hpp"
#include "platform/random.hpp"

namespace k7 {

/// How many seconds a person's click comes late, or early: normally distributed, with a deviation of 30 ms.
inline double timingError(Random& hand) {
    const double size = std::sqrt(-2 * std::log(1 - hand.uniform()));
    return 0.03 * size * std::cos(2 * pi * hand.uniform());
}

}  // namespace k7
