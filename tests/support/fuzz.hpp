#pragma once

#include <cstdlib>

namespace k7 {

/// How often a random test goes round: a few times, or KAVREL7_FUZZ_ROUNDS times for a long run.
inline int fuzzRounds(int few) {
    const char* rounds = std::getenv("KAVREL7_FUZZ_ROUNDS");
    return rounds ? std::atoi(rounds) : few;
}

/// The seed of its first round: 1, or KAVREL7_FUZZ_SEED.
inline int firstFuzzSeed() {
    const char* seed = std::getenv("KAVREL7_FUZZ_SEED");
    return seed ? std::atoi(seed) : 1;
}

}  // namespace k7
