/*
 * Wraps a Box2D world so that callers deal only in pixels and upright rectangles. Each collider
 * has a record in a list, and its handle, its body's user data and the contact filter all reach
 * that record by address. An update cuts the time into short steps, and in each of them Box2D
 * calls back to let grazing contacts be dropped.
 */
#include "platform/physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <list>

#include "platform/graphics.hpp"

namespace k7 {
namespace {

constexpr double pixelsPerMetre = 64;
/// Box2D moves a body at most two metres a step, which at this rate is 15360 px a second.
constexpr double longestStep = 1.0 / 120;
/// The gap that Box2D keeps between two bodies at rest. A moving body is made that much smaller, so it stands flush.
constexpr float skin = 2 * b2_polygonRadius - b2_linearSlop;

b2Vec2 toMetres(Vec2 pixels) {
    const auto convert = [](double value) {
        // Not-a-number becomes 0 and huge values stop at 100000 metres, so Box2D gets only finite
        // numbers.
        return std::isnan(value) ? 0.0f : static_cast<float>(std::clamp(value / pixelsPerMetre, -1e5, 1e5));
    };
    return {convert(pixels.x), convert(pixels.y)};
}

Vec2 toPixels(b2Vec2 metres) {
    return {metres.x * pixelsPerMetre, metres.y * pixelsPerMetre};
}

}  // namespace

// Lives in a std::list because its address is handed out and must not change when others are added
// or removed. The size is the one asked for in pixels, not that of the slightly smaller shape of a
// moving body.
struct Collider::Data {
    std::list<Data>* all;
    b2Body* body;
    Vec2 size;

    Rect box() const {
        const Vec2 centre = toPixels(body->GetPosition());
        return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    }
};

Vec2 Collider::position() const {
    return toPixels(data_->body->GetPosition());
}

void Collider::setPosition(Vec2 centre) {
    data_->body->SetTransform(toMetres(centre), 0);
}

Vec2 Collider::velocity() const {
    return toPixels(data_->body->GetLinearVelocity());
}

void Collider::setVelocity(Vec2 velocity) {
    data_->body->SetLinearVelocity(toMetres(velocity));
}

void Collider::destroy() {
    if (!data_) return;
    // The body goes while the record that points to it still exists; after the next line, data_
    // points to nothing usable.
    data_->body->GetWorld()->DestroyBody(data_->body);
    data_->all->remove_if([this](const Data& other) { return &other == data_; });
    data_ = nullptr;
}

struct PhysicsWorld::Impl : b2ContactListener {
    b2World world{{0, 0}};
    std::list<Collider::Data> colliders;

    Impl() {
        world.SetAllowSleeping(false);
        // The world keeps this bare pointer, so an Impl must stay at one address, as it does
        // behind the unique_ptr.
        world.SetContactListener(this);
    }

    Collider add(Rect box, b2BodyType type) {
        b2BodyDef definition;
        definition.type = type;
        definition.position = toMetres(box.centre());
        // With no body ever turned, box() can ignore angles, and PreSolve can read a local normal
        // as a world one.
        definition.fixedRotation = true;
        auto& data =
            colliders.emplace_back(Collider::Data{&colliders, world.CreateBody(&definition), Vec2{box.w, box.h}});
        data.body->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(&data);

        const b2Vec2 half = toMetres({box.w / 2, box.h / 2});
        const float inset = type == b2_dynamicBody ? skin : 0;
        b2PolygonShape shape;
        // The lower bound keeps a tiny or empty box a valid polygon, even after the inset is taken
        // off.
        shape.SetAsBox(std::max(half.x - inset, b2_linearSlop), std::max(half.y - inset, b2_linearSlop));
        // Box2D multiplies the frictions of both bodies under a root, so zero on either side
        // removes it.
        data.body->CreateFixture(&shape, 1)->SetFriction(0);
        return Collider(&data);
    }

    /// A body that slides along a wall meets the corner of the wall's next piece. Such a graze is no contact.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        const auto boxOf = [](b2Fixture* fixture) {
            return reinterpret_cast<const Collider::Data*>(fixture->GetBody()->GetUserData().pointer)->box();
        };
        const Rect a = boxOf(contact->GetFixtureA()), b = boxOf(contact->GetFixtureB());
        const b2Vec2 normal = contact->GetManifold()->localNormal;
        // The length of edge that the two boxes share, measured across the normal. For a sideways
        // hit, boxes spanning 0 to 32 and 31.5 to 63.5 in height share 0.5 px; boxes that miss
        // each other give a negative number.
        const double shared = std::abs(normal.x) > std::abs(normal.y)
                                  ? std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y)
                                  : std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
        // Box2D enables the contact again at the next step, so this is decided anew each time.
        if (shared < skin * pixelsPerMetre) contact->SetEnabled(false);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Collider PhysicsWorld::newStatic(Rect box) {
    return impl_->add(box, b2_staticBody);
}

Collider PhysicsWorld::newDynamic(Rect box) {
    return impl_->add(box, b2_dynamicBody);
}

void PhysicsWorld::update(double dt) {
    // Written as a negation so that not-a-number is turned away too.
    if (!(dt > 0)) return;
    // Time beyond one second is dropped, which bounds the number of steps after a long pause.
    dt = std::min(dt, 1.0);
    // Rounded up, so that no step is longer than the limit: a dt of 0.02 is 2.4 steps' worth and
    // becomes three equal ones.
    const int steps = static_cast<int>(std::ceil(dt / longestStep));
    for (int step = 0; step < steps; ++step) impl_->world.Step(static_cast<float>(dt / steps), 8, 3);
}

void PhysicsWorld::draw(Graphics& graphics) const {
    for (const Collider::Data& collider : impl_->colliders) graphics.strokeRect(collider.box(), white, 0, 2);
}

}  // namespace k7
