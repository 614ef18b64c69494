/*
 * Builds the settings from defaults and environment variables, passing each variable through one
 * reader with its own check. Trailing slashes are cut from the server's address last, so that
 * paths beginning with a slash can be appended to it.
 */
#include "extras/settings.hpp"

#include <fmt/core.h>

#include "extras/ctf.hpp"
#include "platform/http.hpp"
#include "platform/platform.hpp"

namespace k7 {
namespace {

// Both length and alphabet must fit: for 4 digits, "123" and "12a4" are refused.
bool isMadeOf(std::string_view text, std::size_t length, std::string_view alphabet) {
    return text.size() == length && text.find_first_not_of(alphabet) == text.npos;
}

}  // namespace

Settings settingsFromEnvironment(const std::function<void(std::string_view)>& warn) {
    Settings settings{.server = "http://localhost:3030"};
    // An unset variable leaves the default in `value`, and so does a malformed one. The warning
    // names the variable, not what it was set to.
    const auto read = [&](const char* variable, std::string& value, std::string_view form, const auto& isWellFormed) {
        const std::optional<std::string> given = readSetting(variable);
        if (!given) return;
        // Set to nothing, as a web page's host leaves the leaderboard out: then there is none to ask.
        if (given->empty()) return value.clear();
        if (isWellFormed(*given)) {
            value = *given;
        } else {
            warn(fmt::format("{} is ignored: it must be {}", variable, form));
        }
    };
    read("KAVREL7_SERVER", settings.server, "an http:// or https:// address", isBaseAddress);
    read("KAVREL7_AUTOPASS", settings.autopass, "4 digits",
         [](std::string_view text) { return isMadeOf(text, 4, "0123456789"); });
    read("KAVREL7_CTF_KEY", settings.ctfKey, "40 characters from A to Z and 2 to 7",
         [](std::string_view text) { return isMadeOf(text, Ctf::keyLength, Ctf::keyAlphabet); });
    while (settings.server.ends_with('/')) settings.server.pop_back();
    return settings;
}

}  // namespace k7
