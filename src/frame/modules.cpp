/*
 * Forwards a module's common requests to the graphics and the platform; nothing is kept here, so
 * each call to `texture` asks the graphics for the picture again.
 */
#include "frame/modules.hpp"

#include <fmt/core.h>

#include "platform/platform.hpp"

namespace k7 {

Image Modules::texture(std::string_view folder, std::string_view name) const {
    return texture(fmt::format("{}/{}", folder, name));
}

Image Modules::texture(std::string_view name) const {
    return graphics.newImage(fmt::format("assets/textures/{}.png", name));
}

double Modules::clock() const {
    return platform.time();
}

Vec2 Modules::pointer() const {
    return platform.fit().toCanvas(platform.input.pointer());
}

}  // namespace k7
