#pragma once

#include <string>
#include <utility>

#include "platform/random.hpp"

namespace k7 {

/// One of the two, at even odds.
template <class T>
T trueOrFalse(Random& random, T a, T b) {
    return random.uniform() < 0.5 ? a : b;
}

inline std::string shuffleString(Random& random, std::string text) {
    for (int i = static_cast<int>(text.size()); i >= 2; --i) std::swap(text[i - 1], text[random.integer(1, i) - 1]);
    return text;
}

}  // namespace k7
