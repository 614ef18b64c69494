/*
 * Turns a count of seconds into texts for display. The three formatters share `split`, so they all
 * drop fractions of a second in the same way; `getClock` reads the system's time instead.
 */
#include "frame/timeFormat.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <ctime>

namespace k7 {
namespace {

struct Split {
    long long hours, minutes, seconds;
};

Split split(double counter) {
    // A negative count becomes 0, and the upper bound keeps the cast within the range of `long
    // long`. 3725.9 gives 1 hour, 2 minutes and 5 seconds.
    const auto whole = static_cast<long long>(std::clamp(counter, 0.0, 1e15));
    return {whole / 3600, whole % 3600 / 60, whole % 60};
}

}  // namespace

std::string getSpeedrun(double counter) {
    const auto [hours, minutes, seconds] = split(counter);
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

std::string getPlaytime(double counter) {
    const Split time = split(counter);
    // Whole hours go without a decimal: 7200 gives "2 hours", 5400 gives "1.5 hours".
    if (time.minutes == 0) return fmt::format("{} hours", time.hours);
    return fmt::format("{:.1f} hours", time.hours + time.minutes / 60.0);
}

std::string getTime(double counter) {
    const Split time = split(counter);
    return fmt::format("{:02}:{:02}", time.minutes, time.seconds);
}

std::string getClock() {
    const std::time_t now = std::time(nullptr);
    const std::tm local = *std::localtime(&now);
    return fmt::format("{:02}:{:02}", local.tm_hour, local.tm_min);
}

}  // namespace k7
