// How an enemy arrives: its numbers, its first strike, and the final boss's entrance.

#include <cmath>

#include "abilities/item/item.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/marker.hpp"
#include "battle/player/buffs.hpp"
#include "battle/player/mutators.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/chance.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/hint.hpp"
#include "world/npc.hpp"

namespace k7 {

// Harmless to call with an enemy present: the arena stays as it is and just the turn is worked out
// again.
void Enemy::createNext() {
    if (allEnemies.empty()) {
        hurt = false;
        if (!m.game.endOfGame) spawn();
        payRouterBonus();
    }
    // Comes after spawn(), so that an offer of markers made there already counts against the turn.
    handTurnBack();
}

void Enemy::spawn() {
    const bool isFirstStep = hierarchyIndex == 0;
    // One roll in 24 strikes first, but the opening enemy of a run does not.
    const bool strikesFirst = m.random(1, 24) == 16 && !isFirstStep;
    // With a first strike the offer is put off until counterAttack() ends, as the player could not
    // choose in peace before that.
    if (!strikesFirst) offerMarkersIfDue();

    const EnemyType& type = mobSequence[hierarchyIndex];
    if (m.mutators.isOn("random")) {
        createMutant(type);
    } else {
        createEnemy(type);
        // The entrance wins over a first strike. The isMod check keeps a mod's enemy from setting
        // it off by borrowing the name.
        if (!type.isMod && type.name == finalBoss.view()) {
            firstAttackTimer_.script(finalBossEntrance());
        } else if (strikesFirst) {
            firstAttackTimer_.script(firstStrike());
        }
    }
    if (!isFirstStep) m.audio.playSound("pick");
}

// Centres the picture in the slot, whose centre is (1028, 328): one of 128 by 128 lands at (964,
// 264). Spin and action are left at their defaults for the caller to set. The reference stays good
// while the shared pointer in allEnemies holds the enemy.
LiveEnemy& Enemy::place(const EnemyType& type, const Image& texture, double health) {
    return *allEnemies.emplace_back(std::make_shared<LiveEnemy>(LiveEnemy{.name = type.name,
                                                                          .texture = texture,
                                                                          .x = slot.centre().x - texture.w() / 2,
                                                                          .y = slot.centre().y - texture.h() / 2,
                                                                          .w = texture.w(),
                                                                          .h = texture.h(),
                                                                          .health = health,
                                                                          .totalHealth = health,
                                                                          .maxDamage = type.maxDamage,
                                                                          .boss = type.boss,
                                                                          .poison = type.poison}));
}

void Enemy::createEnemy(const EnemyType& type) {
    // Lets bosses grow with the player: at a total health of 110 the bonus is ceil(93.5) = 94.
    const double bossBonus = type.boss ? std::ceil(0.85 * m.player.totalHealth) : 0;
    LiveEnemy& enemy =
        place(type, type.res, m.random(type.health - std::floor(type.health / 2), type.health) + bossBonus);
    enemy.spin = type.spin;
    enemy.action = type.action;
}

void Enemy::createMutant(const EnemyType& type) {
    // The base is the least a mutant can have: from 65 the result lies between 65 and at most
    // 1065.
    const double health = m.random(type.health, type.health + m.random(1, 1000));
    const double multiplied = type.maxDamage * m.random(2, 5);
    // With a maxDamage of 15 the product is 30 to 75, so the upper bound of this roll is somewhere
    // from 31 to 1075.
    const double damage = m.random(10, multiplied + m.random(1, 1000));

    std::vector<Image> looks;
    for (const EnemyName name : EnemyName::all()) looks.push_back(res[name]);
    // Looks come from mobBuffer and not from the run's own steps, so a mod enemy can lend its
    // picture without being in this run.
    for (const EnemyType& other : mobBuffer) {
        if (other.isMod) looks.push_back(other.res);
    }
    LiveEnemy& mutant = place(type, m.random.pick(looks), health);
    mutant.maxDamage = damage;
    // The suffix shows the player the strongest hit to expect. It also keeps the name from
    // equalling the final boss's, so drawEnemy() labels the mutant even on that step.
    mutant.name = shuffleString(m.random, type.name) + "_" + num(damage);
}

void Enemy::offerMarkersIfDue() {
    // Due at 0, 5, 10 kills and so on. The counter stands still until the enemy dies, so on such a
    // step every completed counter-attack brings a fresh offer.
    if (m.mutators.isOn("ctf") && m.player.enemyCounter % 5 == 0) m.marker.initThree();
}

void Enemy::payRouterBonus() {
    const double bonus = ItemTag("router")->amount * m.item.countByTag("router");
    if (bonus == 0) return;
    // Added to the player for good with each new enemy, so it piles up: an amount of 2 with three
    // held gives 6 more every time.
    m.player.maxDamage += bonus;
    m.hint.createImageHint("+" + num(bonus) + " dmg", m.item.icons["router"], 35);
}

Script Enemy::firstStrike() {
    enemyAttacks = true;
    co_await wait(1);
    m.hint.createImageHint("beware!", m.buffs.buffIcons["poison"], 60);
    m.audio.playSound("beware");
    co_await wait(1);
    // An enemy that was called in the middle of a turn lets that turn end first.
    while (m.game.timeHold) co_await wait(0);
    // Must be cleared before the strike, because handTurnBack() at its end refuses the turn while
    // this is set.
    enemyAttacks = false;
    attackAfterSpells();
}

// Runs for 14.5 s in all, with the dialog open from second 4 to second 11. The player has no turn
// until the end.
Script Enemy::finalBossEntrance() {
    const auto announce = [this](std::string_view text, Color color) {
        m.hint.createHint(std::string(text), 60, {.color = color});
        m.audio.playSound("type");
    };
    const auto rally = [this](std::string_view text, int frames) {
        m.hint.createImageHint(std::string(text), m.roster.oilIndicator, frames);
        m.audio.playSound("type");
    };

    m.audio.stopAll();
    // The two are set together and dropOpening() undoes them together, so an entrance that is cut
    // short does not leave the sound muted.
    m.audio.sceneMute = isFinalBoss = true;
    m.audio.playSound("bull");
    m.audio.playSound("appears", 0.1);
    co_await wait(1);
    announce(m.roster.currentCharacter.view(), palette::cream);
    co_await wait(1);
    announce("vs", palette::cream);
    co_await wait(1);
    announce(finalBoss.view(), palette::terracotta);
    co_await wait(1);
    m.npc.talkOffMap("Kavrel7",
                     "We are the most successful corporation in the world. You cannot kill us, our lawyers checked.");
    co_await wait(7);
    m.game.dialogManager.close();
    m.audio.playSound("glass");
    co_await wait(1);
    rally("the best will win!", 60);
    co_await wait(1);
    rally("for the oil!", 35);
    co_await wait(0.5);
    rally("and the natural gas!", 60);
    co_await wait(1);
    // Clears isFinalBoss, without which the next line would keep the turn from the player.
    dropOpening();
    handTurnBack();
    m.audio.stopAll();
    m.audio.playSound("out");
    m.audio.playMusic("butterflies", true);
}

void Enemy::dropOpening() {
    firstAttackTimer_.destroy();
    enemyAttacks = false;
    // Tests and clears in one step, so repeated calls do nothing more, and the dialog is closed
    // only if the entrance was playing.
    if (!std::exchange(isFinalBoss, false)) return;
    m.audio.sceneMute = false;
    m.game.dialogManager.close();
}

}  // namespace k7
