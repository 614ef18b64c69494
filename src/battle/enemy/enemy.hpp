#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/enemy/backdropChanger.hpp"
#include "battle/enemy/enemyTypes.hpp"
#include "frame/modules.hpp"
#include "platform/particles.hpp"
#include "platform/timer.hpp"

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
    bool isAlive() const { return health > 0; }
};
using EnemyPtr = std::shared_ptr<LiveEnemy>;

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
///
/// Whoever plays a turn holds `timeHold` until it is over. An enemy's opening, which is its first strike or the final
/// boss's entrance, runs beside that on a timer of its own, and ends with the enemy.
class Enemy : public Module {
public:
    /// Where an enemy stands. Whatever aims at "the enemy" aims at this.
    static constexpr Rect slot{900, 200, 256, 256};

    explicit Enemy(Modules& modules);

    /// The start of a run.
    void init();
    /// Empties the arena, and drops whatever was going on in it.
    void clearArena();
    void update(double dt);
    void draw() const;

    /// Brings the enemy of the current step, unless one is there.
    void createNext();
    /// Takes a dead enemy away, books the kill and moves the sequence on. True when there was one.
    bool removeDefused();

    /// The lunge; it reaches the avatar after 1 s.
    void attack();
    /// One hit on the avatar, which held price tags return in part.
    void playerDamage(LiveEnemy& attacker, double damage);
    /// The counter-attack after a spell or a first strike, on `gameTimer`; it hands the turn back at its end.
    void attackAfterSpells();
    /// What every exchange ends with: the turn goes back, and buffs and cooldowns tick.
    void endExchange();
    /// Lets the player act, unless an opening, an offer of markers or the victory forbids it.
    void handTurnBack();

    /// Starts a boss special, after which the turn waits `bossAttackDelay` seconds.
    void bossAttack(const EnemyPtr& boss);
    void createDrone(Image texture, double x, double y, bool wave = false);
    void clearDrones() { allDrones.clear(); }
    /// A click in battle: shoots down the drones under it.
    void shootDrones(Vec2 point);

    /// Puts a mod's enemy at a random step of the sequence, from the next run on.
    void createTypeByMod(EnemyType type);
    /// Forgets every mod's enemy. A run that is under way keeps those that it started with.
    void removeModTypes();

    /// None or one. A script that waits walks a copy of this.
    std::vector<EnemyPtr> allEnemies;
    std::vector<Drone> allDrones;
    const ByName<EnemyName, Image> res;
    BackdropChanger backdrop{m};

    /// The whole fight sequence; the steps of this run; and the current one of those, from 0.
    std::vector<EnemyType> mobBuffer, mobSequence;
    std::size_t hierarchyIndex = 0;

    /// It blinks.
    bool hurt = false;
    /// A plain enemy misses one hit in this many.
    int missChance = 25;
    /// A first strike is coming.
    bool enemyAttacks = false;
    /// The final boss's entrance is playing.
    bool isFinalBoss = false;
    /// A boss special is playing.
    bool bossAttacking = false;
    double bossAttackDelay = 5;

private:
    void autodeathScript();
    void drawEnemy(const LiveEnemy& enemy) const;

    void spawn();
    void createEnemy(const EnemyType& type);
    void createMutant(const EnemyType& type);
    LiveEnemy& place(const EnemyType& type, const Image& texture, double health);
    void offerMarkersIfDue();
    void payRouterBonus();
    Script firstStrike();
    Script finalBossEntrance();
    void dropOpening();

    Script counterAttack(EnemyPtr enemy);

    Script special(EnemyPtr boss);
    Script droneStream(EnemyPtr boss, bool throwsItems);
    Script regeneration(EnemyPtr boss);
    Script poisonDoses();
    Script droneWave();
    void updateDrones(double dt);
    bool hitsPlayer(const Drone& drone);

    Timer firstAttackTimer_, droneTimer_;
    Particles pSystem_;
    /// An item drops whenever the number of the next enemy is a multiple of this.
    int randomEveryItem_ = 2;
};

}  // namespace k7
