#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/enemy/enemyTypes.hpp"
#include "frame/modules.hpp"

namespace k7 {

struct EnemyType {
    std::string name;
    double health, maxDamage;
    bool boss = false, poison = false, spin = false;
    Image res;
    bool isMod = false;
    /// A mod's own boss special, if it has one.
    std::function<void()> action = {};
};

struct LiveEnemy {
    std::string name;
    Image texture;
    double x, y, w, h;
    double health, totalHealth, maxDamage;
    bool boss = false, poison = false, spin = false;
    std::function<void()> action = {};

    Rect box() const { return {x, y, w, h}; }
};

/// A projectile of a boss special.
struct Drone {
    Image texture;
    double x, y;
    /// It flies straight to the left.
    bool wave = false;
    /// It was shot, and falls.
    bool broken = false;

    Rect box() const { return texture.boxAt(x, y); }
};

/// The enemy's side of the arena.
class Enemy : public Module {
public:
    /// Where an enemy stands. Whatever aims at "the enemy" aims at this.
    static constexpr Rect slot{900, 200, 256, 256};

    explicit Enemy(Modules& modules);

    /// The start of a run.
    void init();
    void update(double dt);
    void draw() const;

    /// Brings the enemy of the current step, unless one is there.
    void createNext();
    /// Takes a dead enemy away, books the kill and moves the sequence on. True when there was one.
    bool removeDefused();
    /// The counter-attack after a spell or a first strike, on `gameTimer`; it hands the turn back at its end.
    void attackAfterSpells();

    void createDrone(Image texture, double x, double y, bool wave = false);
    void clearDrones() { allDrones.clear(); }

    /// Puts a mod's enemy at a random step of the sequence.
    void createTypeByMod(EnemyType type);
    /// Forgets every mod's enemy; safe in the middle of a run.
    void removeModTypes();

    /// None or one. A script that waits walks a copy of this.
    std::vector<std::shared_ptr<LiveEnemy>> allEnemies;
    std::vector<Drone> allDrones;
    const ByName<EnemyName, Image> res;

    /// It blinks.
    bool hurt = false;
    /// A plain enemy misses one hit in this many.
    int missChance = 25;
};

}  // namespace k7
