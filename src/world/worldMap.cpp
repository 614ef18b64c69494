/*
 * Loads the exploration map, gives its walls bodies and steers the camera over it. Each frame the
 * camera follows the avatar or the free camera, with the view clamped to the map, and the
 * antenna's focus then overrides its zoom and rotation.
 */
#include "world/worldMap.hpp"

#include <algorithm>
#include <cmath>

#include "frame/text.hpp"
#include "platform/platform.hpp"
#include "world/collectable.hpp"
#include "world/explorer.hpp"

namespace k7 {
namespace {

constexpr double cameraZoom = 0.5;
/// The swirl's phase speed, per second.
constexpr double camS = 0.1;
constexpr double barHeight = 80;

}  // namespace

Rect cellUnder(Vec2 point) {
    // Rounding down keeps negative points in the right cell: x = 300 gives 256, and x = -1 gives
    // -128, where truncation would give 0.
    return squareAt({std::floor(point.x / cellSize) * cellSize, std::floor(point.y / cellSize) * cellSize});
}

// The camera's start needs the map's size and spawn objects, so exploreMap must stay declared
// before camera.
WorldMap::WorldMap(Modules& modules)
    : Module(modules),
      exploreMap(m.graphics, m.platform.assetRoot, "assets/map/location.lua"),
      camera{.position = clampView(spawn()), .zoom = cameraZoom} {
    for (const MapObject& wall : exploreMap.objects("walls")) exploreWorld.newStatic(wall.box);
}

Vec2 WorldMap::spawn() const {
    const auto spawns = exploreMap.objects("spawn");
    return spawns.empty() ? Vec2{1864, 1280} : spawns.back().box.corner();
}

bool WorldMap::touchesWall(Rect box) const {
    return std::ranges::any_of(exploreMap.objects("walls"),
                               [box](const MapObject& wall) { return collision(box, wall.box); });
}

bool WorldMap::toggleFreeCam() {
    freeCam_ = m.explorer.position();
    isFreeCam_ = !isFreeCam_;
    // Called after the flag has changed, because it reads isFreeCam.
    m.collectable.collectableTimer.holdOrReleaseAvatar();
    return isFreeCam_;
}

Vec2 WorldMap::clampView(Vec2 point) const {
    constexpr Vec2 half{win_w / 2 / cameraZoom, win_h / 2 / cameraZoom};
    const Vec2 size = exploreMap.size();
    // The upper limit is applied last, so it wins on a map smaller than the view.
    return {std::min(std::max(point.x, half.x), size.x - half.x), std::min(std::max(point.y, half.y), size.y - half.y)};
}

void WorldMap::moveFreeCam(double dt) {
    const Input& input = m.platform.input;
    const double step = freeCamSpeed * dt;
    // Opposite keys cancel out. Clamping the stored point keeps a key held at the edge from
    // building up distance.
    freeCam_ = clampView({freeCam_.x + step * (input.isKeyDown("d") - input.isKeyDown("a")),
                          freeCam_.y + step * (input.isKeyDown("s") - input.isKeyDown("w"))});
}

void WorldMap::updateCamera(double dt) {
    if (isFreeCam_) moveFreeCam(dt);
    camera.lockPosition(isFreeCam_ ? freeCam_ : clampView(m.explorer.position()), dt);

    if (focus_ == Focus::antenna) {
        camT_ += dt * camS;
        // The value goes from 1 at phase 0 through 0.75 at 0.5 to 0.5 at phase 1, reached after 10
        // seconds, where the zoom equals cameraZoom.
        camera.rotation = camera.zoom = 0.75 + 0.25 * std::cos(pi * camT_);
    } else {
        camera.rotation = 0;
        camera.zoom = cameraZoom;
    }
}

void WorldMap::startFocus(Focus kind, std::string text) {
    focus_ = kind;
    antennaText_ = std::move(text);
    camT_ = 0;
}

void WorldMap::drawBanner() const {
    if (focus_ == Focus::none) return;
    m.text.drawTextCenteredHelperWithBg(antennaText_, {}, 484, {}, palette::plum);
    m.graphics.fillRect({0, 0, win_w, barHeight}, palette::plum);
    m.graphics.fillRect({0, win_h - barHeight, win_w, barHeight}, palette::plum);
}

}  // namespace k7
