#pragma once

#include "frame/modules.hpp"
#include "platform/animation.hpp"
#include "platform/particles.hpp"

namespace k7 {

struct DamageRange {
    double min = 0, max = 0;
};

/// The numbers of one form of the avatar.
struct FormStats {
    double totalHealth = 0, health = 0, minDamage = 0, maxDamage = 0;
};

/// The opacity of a fighter: it flashes five times a second while it is being hit.
double hurtAlpha(bool hurt, double clock);

/// The battle avatar. Its numbers start each run from the character's record, and never change that.
class Player : public Module {
public:
    explicit Player(Modules& modules);

    /// The start of a run.
    void init();
    void update(double dt);
    /// `pulse` is the opacity of the buff icons.
    void draw(double pulse) const;

    /// The lunge, while the player may act.
    void attack();
    /// Rolls the stats anew, for the "random" mutator.
    void changeParams();
    void initDeath();
    /// Without a cap. It does not raise an avatar that has fallen or given up.
    void gainHealth(double amount);

    bool isAlive() const { return health > 0; }
    /// What a strike deals now: nothing while dizzy. Changes go to `minDamage` and `maxDamage`, dizzy or not.
    DamageRange damageInForce() const { return isDizzy ? DamageRange{} : DamageRange{minDamage, maxDamage}; }
    Rect box() const { return {x, y, w, h}; }

    static constexpr double w = 128, h = 128;
    double x = 150, y = 300;
    Image texture;
    /// Grows by a radian a second.
    double angle = 0;
    double alphaDamage = 1;

    double health = 0, totalHealth = 1;
    double minDamage = 0, maxDamage = 35, spellDamage = 0;
    bool isDizzy = false;
    bool canAttack = true;
    /// It blinks.
    bool hurt = false;
    bool giveup = false;
    /// No backpack helps against this death.
    bool isDeathFinal = false;
    /// The drone was hacked, and is unlocked at the end of a run.
    bool droneUnlock = false;

    /// The number of the enemy being fought.
    int enemyCounter = 0;
    double feePerSession = 0;
    /// The kibo's bar, up to `meterMax`.
    double energy = 0;

    // What items and spells tune.
    double feeMultiplier = 0, basicChance = 0.1, cakeChance = 0, basicCactusDmg = 0.2, alienObserverChance = 0.5;
    bool isAntidote = false, isCluster = false, isWalkietalkie = false;

    // What the kick menu keeps: the pet form, and whatever is put aside.
    bool isPet = false;
    FormStats currentPet, bufferPlayer;
    double minDamageBuffer = 0, maxDamageBuffer = 0;

private:
    struct MutantLimits {
        double health, damage;
    };
    MutantLimits rollMutantLimits();
    void rollMutantDamage(double limit);
    void drawFigure() const;
    bool isWalking() const;

    Animation walk_;
    Particles pSystem_;
    Image wings_ = m.texture("spells/wings");
    struct {
        double x = 200, y = 200, r = 0;
    } death_;
};

}  // namespace k7
