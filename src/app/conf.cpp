/*
 * Describes the game to Platform: the window gets the canvas's own size, cut to whole numbers, and
 * the two folders are taken over from the caller.
 */
#include "app/app.hpp"
#include "frame/palette.hpp"

namespace k7 {

PlatformConfig conf(std::string assetRoot, std::string saveFolder) {
    return {.window = {.title = "Kavrel7",
                       .width = static_cast<int>(win_w),
                       .height = static_cast<int>(win_h),
                       .fullscreen = true,
                       .icon = "assets/textures/icon.png"},
            .canvas = {win_w, win_h},
            .assetRoot = std::move(assetRoot),
            .saveFolder = std::move(saveFolder)};
}

}  // namespace k7
