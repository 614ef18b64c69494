/*
 * Moves, ages, removes and adds particles in one update, then draws the living ones under a single
 * pushed transform. Motion, lifetime and size are picked from the settings at birth and belong to
 * the particle, while picture, colours and pivot are read at each draw, so changing those also
 * alters particles already alive.
 */
#include "platform/particles.hpp"

#include <algorithm>
#include <cmath>

namespace k7 {
namespace {

constexpr double mostParticles = 1000;

Color mixed(Color a, Color b, double t) {
    return {std::lerp(a.r, b.r, t), std::lerp(a.g, b.g, t), std::lerp(a.b, b.b, t), std::lerp(a.a, b.a, t)};
}

}  // namespace

void Particles::update(double dt) {
    for (Particle& p : particles_) {
        const Vec2 away{p.at.x - p.origin.x, p.at.y - p.origin.y};
        const double distance = std::hypot(away.x, away.y);
        // Turns the offset from the birthplace into a sideways push of constant strength. With an
        // offset of (3, 4) and an acceleration of 10, swirl is 2 and the push is (-8, 6), again 10
        // long. A newborn has distance 0 and so no direction.
        const double swirl = distance > 0 ? p.tangentialAcceleration / distance : 0;
        p.velocity.x += (p.acceleration.x - away.y * swirl) * dt;
        p.velocity.y += (p.acceleration.y + away.x * swirl) * dt;
        p.at.x += p.velocity.x * dt;
        p.at.y += p.velocity.y * dt;
        p.rotation += p.spin * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    const auto within = [this](Range range) { return random_.between(range.min, range.max); };
    // Fractions carry over: a rate of 50 and a dt of 0.03 owe 1.5, so one is born and 0.5 waits.
    // Births beyond the cap are dropped, not saved up.
    owed_ = std::min(owed_ + settings.rate * dt, mostParticles - static_cast<double>(particles_.size()));
    for (; owed_ >= 1; --owed_) {
        // A braced list is evaluated in order, so moving these fields changes which random number
        // each one gets.
        particles_.push_back({.origin = position,
                              .at = position,
                              .velocity = {},
                              .acceleration = {within(settings.accelerationX), within(settings.accelerationY)},
                              .tangentialAcceleration = within(settings.tangentialAcceleration),
                              .age = 0,
                              .lifetime = within(settings.lifetime),
                              .size = within({1 - settings.sizeVariation, 1}),
                              .rotation = within(settings.rotation),
                              .spin = within(settings.spin)});
    }
}

void Particles::draw(Graphics& graphics, double x, double y, const Look& look) const {
    const Vec2 pivot = settings.offset.value_or(texture.boxAt(0, 0).centre());
    graphics.push(x, y, look);
    for (const Particle& p : particles_) {
        const Color color = mixed(settings.birthColor, settings.deathColor, p.age / p.lifetime);
        graphics.draw(texture, p.at.x, p.at.y,
                      {.r = p.rotation, .sx = p.size, .sy = p.size, .ox = pivot.x, .oy = pivot.y, .color = color});
    }
    graphics.pop();
}

}  // namespace k7
