/*
 * Each effect is started by one call, then advanced and drawn by others. Clouds and the shake move
 * with the `dt` they are given, while the ripple is a tween of the shared interface group.
 */
#include "frame/effects.hpp"

#include "frame/game.hpp"

namespace k7 {

void Effects::createCloud(Vec2 centre) {
    const Frames frames{
        .size = {128, 128}, .row = m.random.integer(1, 2), .last = 6, .secondsEach = 0.1, .loops = false};
    allClouds_.push_back({centre, {cloudSheet_, frames}});
}

void Effects::updateCloud(double dt) {
    for (auto cloud = allClouds_.begin(); cloud != allClouds_.end(); ++cloud) {
        if (cloud->animation.hasStopped()) {
            // Erasing invalidates the iterator, so the pass ends here.
            allClouds_.erase(cloud);
            return;
        }
        cloud->animation.update(dt);
    }
}

void Effects::drawCloud() const {
    // Half the frame's 128 pixels, to put its middle on the centre.
    for (const auto& [centre, animation] : allClouds_) animation.draw(m.graphics, centre.x - 64, centre.y - 64);
}

void Effects::startShake(double duration, double magnitude) {
    t_ = 0;
    shakeDuration_ = duration;
    shakeMagnitude_ = magnitude;
}

void Effects::updateShake(double dt) {
    if (isShaking()) t_ += dt;
}

Vec2 Effects::nextShakeOffset() {
    if (!isShaking()) return {};
    // Drawn from a generator of its own, so a shake does not shift the sequence of m.random.
    return {shakeRandom_.between(-shakeMagnitude_, shakeMagnitude_),
            shakeRandom_.between(-shakeMagnitude_, shakeMagnitude_)};
}

void Effects::startTap(Vec2 point) {
    // isTap means ready for a tap; it comes back when the ripple's tween completes.
    if (!tap_.isTap) return;
    tap_ = {.centre = point, .r = 0, .a = 1, .isTap = false};
    m.game.uiFluxGroup.to(0.3, {{tap_.r, 85}, {tap_.a, 0}}).oncomplete([this] { tap_.isTap = true; });
}

void Effects::drawTap() const {
    if (tap_.a > 0) m.graphics.fillCircle(tap_.centre, tap_.r, palette::cream.withAlpha(tap_.a));
}

}  // namespace k7
