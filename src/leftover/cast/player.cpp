/*
 * Moves and draws the gnat in two ways. In fights the keys shift its rectangle directly, within
 * the arena; in the shop and the secret room they steer a physics body, and follow() must then
 * copy the body's place into the rectangle that drawWf() uses. Both ways take their direction from
 * heading(). The clock that flaps the wings advances in update(), updateMovement() and steer(), so
 * one of them should run per frame.
 */
#include "leftover/cast/player.hpp"

#include <algorithm>
#include <cmath>

#include "leftover/cast/sprites.hpp"

namespace k7::arcade {
namespace {

constexpr double side = 48, speed = 240;
/// In the rooms the gnat glides: each second it makes up this many times the way to the speed that the keys ask for.
constexpr double grip = 10;
constexpr Rect shopStart{232, 400, side, side}, secretStart{136, 136, side, side};

}  // namespace

Player::Player(Graphics& graphics, const Input& input, Sword& sword, Arrow& arrow, PhysicsWorld& world,
               PhysicsWorld& secretWorld)
    : Rect{0, 0, side, side},
      heart(loadPicture(graphics, "arcade/heart")),
      collider(world.newDynamic(shopStart)),
      secretCollider(secretWorld.newDynamic(secretStart)),
      input_(input),
      sword_(sword),
      arrow_(arrow),
      wingsUp_(loadPicture(graphics, "blue/1")),
      wingsDown_(loadPicture(graphics, "arcade/gnatFlap")) {}

void Player::update(double dt) {
    time_ += dt;
    // The flag is only ever raised here; a later drop of the counter would not clear it.
    if (alternativeCounter >= peaceSteps) alternativeEnding = true;
}

Vec2 Player::heading() const {
    const double right = input_.isKeyDown("d") - input_.isKeyDown("a");
    const double down = input_.isKeyDown("s") - input_.isKeyDown("w");
    // The lower bound of 1 avoids dividing by zero when no key is held. Two keys give 1.41, so a
    // diagonal becomes 0.71 each way and is no faster than a straight line.
    const double length = std::max(std::hypot(right, down), 1.0);
    return {right / length, down / length};
}

void Player::updateMovement(double dt) {
    time_ += dt;
    if (health > 0) {
        x = std::clamp(x + heading().x * speed * dt, arena.x, arena.x + arena.w - w);
        y = std::clamp(y + heading().y * speed * dt, arena.y, arena.y + arena.h - h);
    }
    // Outside the health check, so kicks and arrows fly on after the gnat has fallen.
    sword_.update(dt);
    arrow_.update(dt);
}

void Player::steer(Collider& body, double dt) {
    time_ += dt;
    const Vec2 wanted = heading(), now = body.velocity();
    // Without a sideways key the gnat keeps facing the way it last went.
    if (wanted.x != 0) facing_ = wanted.x > 0 ? 1 : -1;
    // At 1/60 s the share is 1/6, so from rest the speed goes from 0 to 40 of 240. The cap keeps a
    // frame longer than 0.1 s from overshooting.
    const double share = std::min(grip * dt, 1.0);
    body.setVelocity({std::lerp(now.x, wanted.x * speed, share), std::lerp(now.y, wanted.y * speed, share)});
}

void Player::follow(const Collider& body) {
    // A body's position is its centre, a rectangle's its upper left corner.
    x = body.position().x - w / 2;
    y = body.position().y - h / 2;
}

void Player::receive(std::string tag, std::string desc) {
    // Or-ing keeps what is already owned when another tag arrives.
    bow |= tag == "bow";
    shield |= tag == "shield";
    audioBox |= tag == "audioBox";
    // The size is read before the entry is added: the first lies at y 128, the second at 192.
    inventory.push_back({32, 128 + 64.0 * static_cast<double>(inventory.size()), std::move(tag), std::move(desc)});
}

void Player::drawIn(Graphics& graphics, Rect box, double facing) const {
    drawOn(graphics, std::fmod(time_, 0.2) < 0.1 ? wingsUp_ : wingsDown_, box, {.sx = facing});
}

void Player::draw(Graphics& graphics) const {
    drawIn(graphics, {1.0 * grid_x, 1.0 * grid_y, tileSize, tileSize}, 1);
}

void Player::draw2(Graphics& graphics) const {
    drawIn(graphics, *this, 1);
    sword_.draw(graphics);
    arrow_.draw(graphics);
}

void Player::drawWf(Graphics& graphics) const {
    drawIn(graphics, *this, facing_);
}

}  // namespace k7::arcade
