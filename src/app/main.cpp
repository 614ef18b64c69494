#include <fmt/core.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/app.hpp"
#include "platform/error.hpp"
#include "services/bio.hpp"
#include "services/localization.hpp"

namespace {

constexpr std::string_view help = R"(Usage: kavrel7 [--help | --version]
Plays Kavrel7, a pixel-art arena game. It starts in fullscreen; Escape opens the console, whose command "exit" quits.

  -h, --help  shows this and ends
  --version   shows the version and ends
)";

/// Prints the answer to an option, and fails when it could not be written, as into a full disk, saying why.
int answer(std::string_view option, const std::string& text) {
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    const std::error_code error(errno, std::generic_category());
    fmt::print(stderr, "kavrel7: the answer to {} cannot be written ({})\n", option, error.message());
    return 1;
}

/// Answers the options that are asked before anything starts, and refuses all others: the status to end with, or
/// nothing when the game is to be played.
std::optional<int> answerOptions(int argc, char* argv[]) {
    if (argc < 2) return {};
    const std::string_view option = argv[1];
    if (argc == 2 && (option == "--help" || option == "-h")) return answer(option, std::string(help));
    if (argc == 2 && option == "--version") return answer(option, fmt::format("kavrel7 {}\n", KAVREL7_VERSION));
    k7::tellWhyNotStarted(argc > 2 ? "kavrel7: one option at most; kavrel7 --help lists them"
                                   : fmt::format("kavrel7: unknown option \"{}\"; kavrel7 --help lists them", option));
    return 2;
}

/// A web page's own notices, in every language, so that it can show them in the player's before the game has begun.
void givePageItsTexts() {
    std::vector<k7::PageText> texts;
    for (const k7::Translation& entry : k7::pageTexts()) {
        for (const std::string_view lang : k7::allLanguages) {
            const std::string_view text = entry.in(lang);
            texts.push_back({.name = entry.key, .lang = lang, .text = text.empty() ? entry.eng : text});
        }
    }
    k7::givePageTexts(texts);
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace k7;
    if (const auto status = answerOptions(argc, argv)) return *status;
    givePageItsTexts();
    try {
        const std::string saveFolder = defaultSaveFolder("kavrel7");
        // Two copies would write over each other's progress.
        FolderLock lock;
        if (const auto refused = lock.take(saveFolder)) {
            tellWhyNotStarted(fmt::format("kavrel7: {}", *refused), "saves taken");
            return 1;
        }
        Platform platform(conf(findAssetRoot(), saveFolder));
        const Settings settings = settingsFromEnvironment([&](std::string_view line) { platform.warn(line); });
        App app(platform, std::time(nullptr), settings);
        platform.decodeAssets();
        platform.run(app);
    } catch (const PlatformError& error) {
        tellWhyNotStarted(fmt::format("kavrel7: {}", error.what()));
        return 1;
    }
}
