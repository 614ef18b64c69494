#pragma once

#include <cmath>
#include <cstdint>
#include <iterator>

namespace k7 {

/// A small generator whose draws depend on nothing but its seed, on every system.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    /// From 0 up to, but not including, 1.
    double uniform() {
        std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
        bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
        bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
        return static_cast<double>((bits ^ (bits >> 31)) >> 11) * 0x1p-53;
    }

    /// From a to b in whole steps, both included. The bounds may be fractional or reversed.
    double operator()(double a, double b) { return a + std::floor(uniform() * (b - a + 1)); }
    int integer(int a, int b) { return static_cast<int>((*this)(a, b)); }
    double between(double a, double b) { return a + uniform() * (b - a); }

    /// One element of a list that is not empty.
    template <class List>
    decltype(auto) pick(List& list) {
        return *std::next(std::begin(list), integer(0, static_cast<int>(std::size(list)) - 1));
    }

private:
    std::uint64_t state_;
};

}  // namespace k7
