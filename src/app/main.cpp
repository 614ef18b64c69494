#include <fmt/core.h>

#include <ctime>

#include "app/app.hpp"
#include "platform/error.hpp"

int main() {
    using namespace k7;
    try {
        const std::string saveFolder = defaultSaveFolder("kavrel7");
        // Two copies would write over each other's progress.
        FolderLock lock;
        if (const auto refused = lock.take(saveFolder)) {
            tellWhyNotStarted(fmt::format("kavrel7: {}", *refused));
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
