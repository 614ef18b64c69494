#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace k7 {

/// What the player sets through environment variables.
struct Settings {
    /// The leaderboard service's base address; empty for no service at all.
    std::string server;
    /// Four digits; empty when not set.
    std::string autopass = {};
    /// The puzzle's answer; empty to have one drawn at start.
    std::string ctfKey = {};
};

/// Reads KAVREL7_SERVER, KAVREL7_AUTOPASS and KAVREL7_CTF_KEY (readSetting). A malformed one gets a warning, and its
/// default.
Settings settingsFromEnvironment(const std::function<void(std::string_view)>& warn);

}  // namespace k7
