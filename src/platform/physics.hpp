#pragma once

#include <memory>

#include "platform/geometry.hpp"

namespace k7 {

class Graphics;

/// A handle to a rectangle of a `PhysicsWorld`, which must outlive it. All lengths are pixels.
class Collider {
public:
    struct Data;

    Collider() = default;
    explicit Collider(Data* data) : data_(data) {}

    /// Its centre.
    Vec2 position() const;
    void setPosition(Vec2 centre);
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    /// Takes it out of its world. Copies of the handle must not be used afterwards.
    void destroy();

private:
    Data* data_ = nullptr;
};

/// A world without gravity, whose bodies do not turn and slide along each other without friction or catching.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    Collider newStatic(Rect box);
    Collider newDynamic(Rect box);
    void update(double dt);
    /// Outlines every collider.
    void draw(Graphics& graphics) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace k7
