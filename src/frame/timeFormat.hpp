#pragma once

#include <string>

namespace k7 {

/// "01:02:05", from whole seconds.
std::string getSpeedrun(double counter);
/// "1.5 hours".
std::string getPlaytime(double counter);
/// "02:05": the minutes within the hour, and the seconds.
std::string getTime(double counter);
/// The local time of day, "17:45".
std::string getClock();

}  // namespace k7
