/*
 * Builds the platform and then the host, whose constructor asks for the pictures, decodes the
 * assets and runs the game; a PlatformError ends it with status 1.
 */
#include <cstdio>
#include <random>

#include "leftover/host.hpp"
#include "platform/error.hpp"

int main() {
    using namespace k7;
    try {
        Platform platform(arcade::platformConfig(findAssetRoot(), defaultSaveFolder("kavrel7")));
        arcade::Host host(platform, std::random_device()());
        platform.decodeAssets();
        platform.run(host);
    } catch (const PlatformError& error) {
        std::fprintf(stderr, "kavrel7-arcade: %s\n", error.what());
        return 1;
    }
}
