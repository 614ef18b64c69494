/*
 * Moves, spawns and draws the bats, the bosses and the bosses' bullets. `Vamp` and `Bossbullet`
 * hold a reference to the prey's box and read its current place on each update, and `Bossbullet`
 * also goes through the living bosses of `Boss1` to fire for them. Those objects must therefore
 * outlive their users. Speeds are per second and scaled by `dt`.
 */
#include "leftover/cast/foes.hpp"

#include <algorithm>
#include <cmath>

#include "leftover/cast/sprites.hpp"

namespace k7::arcade {
namespace {

constexpr double batSide = 44, batLean = 24;
constexpr int bossHealth = 8;
constexpr double bossSpeed = 70, bossPerch = 376;
constexpr double bulletSpeed = 170, secondsBetweenVolleys = 1.2, fanAngle = 0.45;

/// The step, of at most `most`, that leads from one value towards another.
double stepTowards(double from, double to, double most) {
    return std::clamp(to - from, -most, most);
}

}  // namespace

Vamp::Vamp(Graphics& graphics, Random& random, const Rect& prey)
    : random_(random), prey_(prey), sheet_(loadPicture(graphics, "arcade/bat")) {}

void Vamp::update(double dt) {
    for (Bat& bat : allVamps) {
        bat.age += dt;
        bat.x -= bat.speed * dt;
        // A bat leans only while it is to the right of its prey; once past, it flies straight on.
        if (bat.x > prey_.x) bat.y += stepTowards(bat.y, prey_.y, batLean * dt);
    }
    // Dropped when its right edge is more than a full width beyond the arena's left edge.
    std::erase_if(allVamps, [](const Bat& bat) { return bat.x + 2 * bat.w < arena.x; });

    const bool isEndless = gamemode == Gamemode::roguelike;
    untilNext_ = std::max(untilNext_ - dt, 0.0);
    // In the normal mode no more bats fly at once than are still to be felled. While that holds
    // the spawning back, `untilNext_` rests at 0, so a new bat comes as soon as there is room.
    if (untilNext_ > 0 || (!isEndless && std::ssize(allVamps) >= countOfVamps)) return;
    untilNext_ = isEndless ? random_.between(0.4, 1) : random_.between(0.7, 1.4);
    const Rect box{arena.x + arena.w + batSide, random_.between(arena.y, arena.y + arena.h - batSide), batSide,
                   batSide};
    allVamps.push_back({box, random_.between(90, isEndless ? 190 : 140)});
}

void Vamp::draw(Graphics& graphics) const {
    for (const Bat& bat : allVamps) drawFrameOn(graphics, sheet_, static_cast<int>(bat.age * 6) % 2, bat);
}

Boss1::Boss1(Graphics& graphics) : texture_(loadPicture(graphics, "arcade/distressor")) {}

void Boss1::createNewBoss1(double x, double y) {
    createNewBoss1CustomHp(x, y, bossHealth);
}

void Boss1::createNewBoss1CustomHp(double x, double y, int health) {
    // `isAttack` is copied here, so changing it later does not affect bosses already made.
    allBosses1.push_back({texture_.boxAt(x, y), health, 1, isAttack});
}

void Boss1::update(double dt) {
    for (Boss& boss : allBosses1) {
        boss.age += dt;
        // The sine sweeps the boss between the arena's top and bottom, starting from the middle at
        // age 0. It is only a goal: the boss follows at `bossSpeed` at most.
        const double height = arena.y + (arena.h - boss.h) * (1 + std::sin(boss.age * 0.8)) / 2;
        boss.x += stepTowards(boss.x, bossPerch, bossSpeed * dt);
        boss.y += stepTowards(boss.y, height, bossSpeed * dt);
    }
}

void Boss1::draw(Graphics& graphics) const {
    for (const Boss& boss : allBosses1) drawOn(graphics, texture_, boss);
}

Bossbullet::Bossbullet(Graphics& graphics, const Boss1& shooters, const Rect& prey)
    : shooters_(shooters), prey_(prey), texture_(loadPicture(graphics, "arcade/bullet")) {}

void Bossbullet::shoot(const Boss& boss) {
    const Vec2 from = boss.centre();
    const auto fire = [&](double angle) {
        allBossbullets.push_back({texture_.boxAt(from.x - texture_.w() / 2, from.y),
                                  {bulletSpeed * std::cos(angle), bulletSpeed * std::sin(angle)}});
    };
    if (boss.state == 1) {
        // A bullet's top starts at `from.y`, so it is aimed at the prey's top; sideways, middle is
        // aimed at middle.
        fire(std::atan2(prey_.y - from.y, prey_.centre().x - from.x));
    } else {
        // The angle `pi` points straight left; the other two shots go off by 0.45 to either side,
        // about 74 pixels a second up or down.
        for (const double angle : {pi - fanAngle, pi, pi + fanAngle}) fire(angle);
    }
}

void Bossbullet::update(double dt) {
    for (Bullet& bullet : allBossbullets) {
        bullet.x += bullet.velocity.x * dt;
        bullet.y += bullet.velocity.y * dt;
    }
    std::erase_if(allBossbullets, [](const Bullet& bullet) { return !collision(bullet, arena); });

    // One timer serves all bosses, so those that attack fire together. It also runs and restarts
    // while none does.
    time += dt;
    if (time < secondsBetweenVolleys) return;
    time = 0;
    for (const Boss& boss : shooters_.allBosses1) {
        if (boss.isAttack) shoot(boss);
    }
}

void Bossbullet::draw(Graphics& graphics) const {
    for (const Bullet& bullet : allBossbullets) drawOn(graphics, texture_, bullet);
}

}  // namespace k7::arcade
