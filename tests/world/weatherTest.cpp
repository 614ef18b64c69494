/*
 * Asks for three showers in a row and checks that 321 entries exist, not the 399 requested, and
 * that 170 frames later none is left.
 */
#include "world/weather.hpp"

#include "support/harness.hpp"

namespace k7 {
namespace {

TEST(Weather, AShowerStartsOnlyInAnUncrowdedSkyAndSoonEnds) {
    Harness h;
    Weather& weather = h.m.weather;
    weather.initWeather(239);
    weather.initWeather(80, weather.snow);
    weather.initWeather(80);
    EXPECT_EQ(weather.allWeather.size(), 321u);

    for (int frame = 0; frame < 170; ++frame) weather.updateWeather(Simulation::frameTime);
    EXPECT_TRUE(weather.allWeather.empty());
}

}  // namespace
}  // namespace k7
