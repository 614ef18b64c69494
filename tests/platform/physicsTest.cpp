/*
 * Moves boxes through a PhysicsWorld frame by frame and checks where their centres end up. Both
 * tests go through walk, which sets the velocity again before each update, so speed lost at a
 * contact does not carry over. Expected positions come from box edges: a body 100 wide stops 50
 * short of a wall's near face.
 */
#include "platform/physics.hpp"

#include <gtest/gtest.h>

namespace k7 {
namespace {

void walk(PhysicsWorld& world, Collider body, Vec2 velocity, double seconds, double dt) {
    // Starting half a step in keeps rounding from adding or dropping a frame: one second at 1/8
    // gives 8 updates.
    for (double time = dt / 2; time < seconds; time += dt) {
        body.setVelocity(velocity);
        world.update(dt);
    }
}

TEST(Physics, AFastBodyKeepsItsSpeedInLongFramesAndStopsAtAThinWall) {
    PhysicsWorld world;
    Collider wall = world.newStatic({31500, 0, 2, 500});
    const Collider body = world.newDynamic({29950, 100, 100, 100});
    walk(world, body, {1111, 0}, 1, 1.0 / 8);
    EXPECT_NEAR(body.position().x, 31111, 1);
    walk(world, body, {1111, 0}, 1, 1.0 / 8);
    EXPECT_NEAR(body.position().x, 31450, 1);
    wall.destroy();
    walk(world, body, {1111, 0}, 1, 1.0 / 8);
    EXPECT_NEAR(body.position().x, 32561, 2);
}

TEST(Physics, ABodySlidesAlongAWallOfManyPiecesIntoTheCorner) {
    for (double speed = 40; speed < 1200; speed *= 1.37) {
        PhysicsWorld world;
        for (int piece = 0; piece < 40; ++piece) world.newStatic({20000 + piece * 32.0, 9000, 32, 128});
        world.newStatic({21280, 8000, 128, 1000});
        const Collider body = world.newDynamic({20000, 8890, 100, 100});
        // Whole frames covering at most 1100 units, which ends at least 80 before the corner stop
        // at 21230.
        const double seconds = static_cast<int>(60 * 1100 / speed) / 60.0;
        walk(world, body, {speed, speed}, seconds, 1.0 / 60);
        EXPECT_NEAR(body.position().x, 20050 + speed * seconds, 8) << speed;
        walk(world, body, {speed, speed}, 4, 1.0 / 60);
        EXPECT_NEAR(body.position().x, 21230, 1) << speed;
        EXPECT_NEAR(body.position().y, 8950, 1) << speed;
    }
}

}  // namespace
}  // namespace k7
