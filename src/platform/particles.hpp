#pragma once

#include <optional>
#include <vector>

#include "platform/graphics.hpp"
#include "platform/random.hpp"

namespace k7 {

struct Range {
    double min = 0, max = 0;
};

struct ParticleSettings {
    Range lifetime;
    /// Particles a second.
    double rate = 0;
    /// A particle is born with a size between 1 - sizeVariation and 1.
    double sizeVariation = 0;
    Range accelerationX = {}, accelerationY = {}, tangentialAcceleration = {};
    Color birthColor = white, deathColor = white.withAlpha(0);
    /// The turn at birth, and radians a second.
    Range rotation = {}, spin = {};
    /// The point of the picture about which a particle turns; its centre unless given.
    std::optional<Vec2> offset = {};
};

/// An emitter. It has a generator of its own, so that decoration never changes the game's draws.
class Particles {
public:
    Particles(Image image, ParticleSettings how) : texture(std::move(image)), settings(how) {}

    void update(double dt);
    /// Draws all the particles as one picture.
    void draw(Graphics& graphics, double x, double y, const Look& look = {}) const;

    Image texture;
    ParticleSettings settings;
    /// Where new particles are born; those alive stay where they are.
    Vec2 position;

private:
    struct Particle {
        Vec2 origin, at, velocity, acceleration;
        double tangentialAcceleration, age, lifetime, size, rotation, spin;
    };

    std::vector<Particle> particles_;
    double owed_ = 0;
    Random random_{7};
};

}  // namespace k7
