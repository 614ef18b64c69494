#pragma once

#include "leftover/menu/menu.hpp"
#include "platform/platform.hpp"

namespace k7::arcade {

/// The arcade game's window and canvas.
PlatformConfig platformConfig(std::string assetRoot, std::string saveFolder);

/// Runs the arcade game on a platform.
class Host : public Program {
public:
    Host(Platform& platform, std::uint64_t seed);

    void update(double dt) override;
    void draw() override;
    void keypressed(std::string_view key) override { menu.keypressed(key); }
    void textinput(std::string_view text) override { menu.textinput(text); }

    DialogBox dialogManager;
    Menu menu;

private:
    Platform& platform_;
};

}  // namespace k7::arcade
