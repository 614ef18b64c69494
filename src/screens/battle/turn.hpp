#pragma once

#include "battle/enemy/enemy.hpp"

namespace k7 {

/// One exchange: the player's strike, the enemy's answer, and the next enemy after a kill.
class Turn : public Module {
public:
    using Module::Module;

    /// A click in battle: starts a turn against the enemy under it, if the player may act.
    void click(Vec2 point);

private:
    Script play(EnemyPtr target);
    Script windUp(EnemyPtr target);
    Script strike(EnemyPtr target, double bonus);
    Script counterStrike(EnemyPtr target);
    Script clearWave();

    void drain(double health);
    void makeDizzy();
};

}  // namespace k7
