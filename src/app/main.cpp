#include <fmt/core.h>

#include <ctime>

#include "app/app.hpp"
#include "platform/error.hpp"

int main() {
    using namespace k7;
    try {
        Platform platform(conf(findAssetRoot(), defaultSaveFolder("kavrel7")));
        const Settings settings = settingsFromEnvironment([&](std::string_view line) { platform.warn(line); });
        App app(platform, std::time(nullptr), settings);
        platform.decodeAssets();
        platform.run(app);
    } catch (const PlatformError& error) {
        fmt::print(stderr, "kavrel7: {}\n", error.what());
        return 1;
    }
}
