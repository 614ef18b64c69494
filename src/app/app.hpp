#pragma once

#include <cstdint>
#include <memory>

#include "extras/settings.hpp"
#include "frame/modules.hpp"
#include "platform/platform.hpp"

namespace k7 {

/// The game's window and canvas, with its files wherever they are told to be.
PlatformConfig conf(std::string assetRoot, std::string saveFolder);

/// One whole game: it owns every module and screen, and hands them time and input.
class App : public Program {
public:
    /// Starts up, reads the save and stands on the intro. Throws PlatformError when an asset is missing.
    App(Platform& platform, std::uint64_t seed, const Settings& settings);
    ~App() override;

    Modules& modules();

    void update(double dt) override;
    void draw() override;
    void mousepressed(Vec2 at, int button) override;
    void wheelmoved(double steps) override;
    void keypressed(std::string_view key) override;
    void textinput(std::string_view text) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace k7
