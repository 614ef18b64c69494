#pragma once

#include <vector>

#include "platform/graphics.hpp"
#include "platform/random.hpp"

namespace k7::arcade {

struct Bat : Rect {
    double speed = 0, age = 0;
};

/// The bats. They fly in from the right and lean towards their prey.
class Vamp {
public:
    enum class Gamemode { normal, roguelike };

    Vamp(Graphics& graphics, Random& random, const Rect& prey);

    void removeAllVamps() { allVamps.clear(); }
    void update(double dt);
    void draw(Graphics& graphics) const;

    static constexpr int countOfVamps_level1 = 6, countOfVamps_level2 = 10, countOfVamps_level5 = 14,
                         countOfVamps_level6 = 19, handicap = 2;

    /// Those still to be felled. In the endless mode bats keep coming regardless, and faster.
    int countOfVamps = 0;
    Gamemode gamemode = Gamemode::normal;
    std::vector<Bat> allVamps;

private:
    Random& random_;
    const Rect& prey_;
    Image sheet_;
    double untilNext_ = 0;
};

struct Boss : Rect {
    int health = 0;
    /// How it shoots: 1 at its prey, 2 in a fan.
    int state = 1;
    bool isAttack = false;
    double age = 0;
};

class Boss1 {
public:
    explicit Boss1(Graphics& graphics);

    void createNewBoss1(double x, double y);
    void createNewBoss1CustomHp(double x, double y, int health);
    void removeAllBosses1() { allBosses1.clear(); }
    void update(double dt);
    void draw(Graphics& graphics) const;

    /// New bosses take it over.
    bool isAttack = false;
    std::vector<Boss> allBosses1;

private:
    Image texture_;
};

struct Bullet : Rect {
    Vec2 velocity;
};

class Bossbullet {
public:
    Bossbullet(Graphics& graphics, const Boss1& shooters, const Rect& prey);

    void removeAllBullets() { allBossbullets.clear(); }
    void update(double dt);
    void draw(Graphics& graphics) const;

    /// The pattern of the boss fight: 1 or 2.
    int state = 1;
    /// Since the last volley.
    double time = 0;
    std::vector<Bullet> allBossbullets;

private:
    void shoot(const Boss& boss);

    const Boss1& shooters_;
    const Rect& prey_;
    Image texture_;
};

}  // namespace k7::arcade
