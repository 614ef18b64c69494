/*
 * Plays one exchange of blows as a chain of coroutines on the game timer. A click that passes the
 * guards starts play, which sums the bonus of the rare held items, then awaits the wind-up, the
 * player's strike and, if the target lives and the player has not given up, the enemy's answer.
 * The steps share their state through the modules. timeHold is raised first and released only
 * after a defused enemy has been cleared and the next one created, so clicks are refused in
 * between.
 */
#include "screens/battle/turn.hpp"

#include <algorithm>
#include <cmath>

#include "abilities/item/item.hpp"
#include "abilities/spells/spells.hpp"
#include "abilities/tutorialManager.hpp"
#include "battle/player/buffs.hpp"
#include "battle/player/mutators.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/bio.hpp"
#include "services/hint.hpp"

namespace k7 {

void Turn::click(Vec2 point) {
    const Player& player = m.player;
    if (!player.canAttack || m.game.timeHold || !player.isAlive() || player.giveup || m.tutorialManager.isHelper)
        return;
    if (m.enemy.allEnemies.empty()) return;
    // Only the front enemy can be hit; a click on another one does nothing.
    const EnemyPtr target = m.enemy.allEnemies.front();
    if (collision(point, target->box())) m.game.gameTimer.script(play(target));
}

// The target is passed by value because the coroutine outlives click: a reference to click's local
// variable would dangle after the first wait.
Script Turn::play(EnemyPtr target) {
    m.game.timeHold = true;
    m.player.hurt = false;

    double bonus = 0;
    // Iterates over a copy, since the loop suspends at each wait and the held items could change
    // before it resumes.
    const auto heldItems = m.item.pickedItems;
    for (const auto& held : heldItems) {
        if (!held->rare()) continue;
        // Bonuses add up: rare items with 3 and 4 give the strike 7, and delay it by 0.4 seconds.
        bonus += held->bonus;
        m.audio.playSoundRandom("po", "po2");
        m.item.hop(held);
        m.hint.createHint("+" + num(held->bonus), 35, at(held->box().corner(), palette::purple));
        co_await wait(0.2);
    }

    co_await windUp(target);
    co_await strike(target, bonus);
    // Checked after the strike's waits, so giving up during them also cancels the enemy's answer.
    if (target->isAlive() && !m.player.giveup) co_await counterStrike(target);
    m.enemy.endExchange();
    if (m.enemy.removeDefused()) co_await clearWave();
    m.game.timeHold = false;
    m.game.gameTimer.destroy();
}

Script Turn::windUp(EnemyPtr target) {
    m.player.attack();
    m.player.canAttack = false;
    // A fallen avatar must not be rolled back to life.
    if (m.mutators.isOn("random") && m.player.isAlive()) m.player.changeParams();

    if (m.item.containByTag("shocker")) {
        co_await wait(1);
        m.audio.playSound("shock");
        m.hint.createImageHint("shock", m.item.icons["shocker"], 50, at(m.player.box().corner()));
        co_await wait(0.5);
    }
    if (const int cans = m.item.countByTag("jerrycan"); cans > 0) {
        const double percent = ItemTag("jerrycan")->amount;
        // The cans add their percentages and take them from the present health. With an amount of
        // 10, two cans and 57 health, 11.4 is floored to 11 and 46 is left for the strike.
        target->health -= std::floor(percent / 100 * cans * target->health);
        m.hint.createImageHint("-" + num(percent * cans) + "%", m.item.icons["jerrycan"], 45, at(Enemy::slot.corner()));
        m.audio.playSound("jerrycan");
    }
    if (m.item.containByTag("pin")) {
        m.item.createBullet();
        m.hint.createImageHint("pin testing", m.item.icons["pin"], 50);
    }
    co_await wait(1);
}

Script Turn::strike(EnemyPtr target, double bonus) {
    m.enemy.hurt = true;
    const bool isMiss = m.random(1, 35) == 12;
    // A mutant's range may be upside down.
    const DamageRange range = m.player.damageInForce();
    const double roll = m.random(std::min(range.min, range.max), std::max(range.min, range.max));
    // A miss cancels the roll but not the bonus: with a bonus of 4 the strike still deals 4 and is
    // not reported as missed.
    const double damage = (isMiss ? 0 : roll) + bonus;
    target->health -= damage;

    const HintStyle atAvatar = at(m.player.box().corner());
    // The first matching branch wins, so a blow equal to maxDamage gets this banner even when it
    // kills, and neither shocker nor drain is reached.
    if (damage == m.roster.current().maxDamage) {
        m.hint.createHint("MAX DMG: " + num(damage), 60, {.color = palette::greyGreen});
        m.audio.playSound("defeat");
    } else if (!target->isAlive()) {
        m.hint.createHint(m.bio.locale("crit") + ": -" + num(damage), 60, atAvatar);
        m.audio.playSound("defeat");
        if (m.item.containByTag("shocker")) {
            m.player.gainHealth(damage);
            m.audio.playSound("shock");
            m.hint.createImageHint("+" + num(damage), m.item.icons["shocker"], 50, atAvatar);
            co_await wait(0.5);
        }
        // A kill multiplies the drain by the number of items held, an ordinary hit does not. With
        // 20 damage, a basicChance of 0.25 and two items, a kill gives 10 health and a hit 5.
        drain(damage * m.player.basicChance * m.item.countByTag("kvrplusplus"));
    } else if (damage == 0) {
        m.hint.createHint("MISSED", 60, atAvatar);
        m.audio.playSound("plick2");
    } else {
        drain(damage * m.player.basicChance);
        m.hint.createHint("-" + num(damage), 60, atAvatar);
        m.audio.playSoundRandom("damage", "defeat");
    }
    co_await wait(1);
    m.enemy.hurt = false;
}

/// The vampirism of a held "kvrplusplus".
void Turn::drain(double health) {
    // strike calls this without looking at the inventory, so the check here is what keeps the
    // healing and the hint away from players without the item.
    if (!m.item.containByTag("kvrplusplus")) return;
    m.player.gainHealth(std::floor(health));
    m.hint.createImageHint("VAMPIRISM", m.item.icons["kvrplusplus"], 50);
}

Script Turn::counterStrike(EnemyPtr target) {
    const bool isBoss = target->boss;
    // The boss's special attack replaces the ordinary blow, so it uses up no stronghold. Its own
    // delay is waited out here to keep the turn from ending early.
    if (isBoss && m.random(1, 3) == 2) {
        m.enemy.bossAttack(target);
        co_await wait(m.enemy.bossAttackDelay);
        if (m.player.isAlive()) m.hint.createHint("good!", 65, {.color = palette::terracotta});
        co_return;
    }

    m.enemy.attack();
    co_await wait(1);
    m.player.hurt = true;
    // A boss misses by rolling 0 from its own range; the others start at 1 and miss through the
    // separate missChance roll below.
    double hit = m.random(isBoss ? 0 : 1, target->maxDamage);
    if (!isBoss && m.random(1, m.enemy.missChance) == 2) hit = 0;
    // Comes after the miss roll, so one stronghold is spent on each ordinary blow, even on one
    // that had missed already.
    if (m.item.containByTag("stronghold")) {
        hit = 0;
        m.hint.createImageHint("defense", m.item.icons["stronghold"], 35, at({m.player.x + 64, m.player.y + 32}));
        m.item.removePickedItemWithoutBullet("stronghold");
        m.audio.playSound("stronghold");
    }
    m.enemy.playerDamage(*target, hit);
    // Dizziness and poison do not look at the hit, so they can follow a missed or blocked blow.
    // Milk keeps off the dizziness only.
    if (!isBoss && m.random(1, 5) == 5 && !m.item.containByTag("milk")) makeDizzy();
    if (!isBoss && target->poison) m.item.activateItem("poisonItem");

    m.hint.createHint(hit == 0 ? "missed" : "-" + num(hit), 60, at(target->box().corner()));
    if (hit == 0) m.audio.playSound("plick2");
    co_await wait(1);
}

void Turn::makeDizzy() {
    // The two callbacks are a pair: whatever the first sets, the second must undo. Both capture
    // this, so the Turn must outlive the buff.
    m.buffs.createBuff({.tag = "dizziness",
                        .moves = 2,
                        .callback =
                            [this] {
                                m.audio.playSound("trunk");
                                m.player.isDizzy = true;
                            },
                        .inversedCallback = [this] { m.player.isDizzy = false; }});
}

Script Turn::clearWave() {
    m.game.shove();
    m.audio.playSound("levelup");
    m.hint.createHint("perfect!", 55);
    co_await wait(0.3);
    m.spells.createFee();
    co_await wait(2);
    m.enemy.createNext();
}

}  // namespace k7
