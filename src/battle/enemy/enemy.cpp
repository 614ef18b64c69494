/*
 * Builds the list of fights, keeps the arena running each frame and clears away the dead. The
 * constructor fills mobBuffer from the built-in table, mods add to it, and init() copies it to
 * mobSequence, through which hierarchyIndex walks for one run. Each update() looks for a dead
 * enemy; removing it books the kill and advances the index, and createNext() then brings the
 * following one. The shared flags canAttack and timeHold keep that from happening in the middle of
 * a turn.
 */
#include "battle/enemy/enemy.hpp"

#include <algorithm>
#include <cmath>

#include "abilities/coffeePot.hpp"
#include "abilities/item/item.hpp"
#include "abilities/spells/spells.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "frame/text.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "world/trailBurst.hpp"

namespace k7 {

Enemy::Enemy(Modules& modules)
    : Module(modules),
      res([&](EnemyName name) { return m.texture("characters/enemies", name->file); }),
      pSystem_(m.texture("trails/particle"), enemyTrail) {
    for (std::size_t step = 0; step < fightSequenceLength; ++step) {
        const EnemyName name = EnemyName::at(step);
        mobBuffer.push_back(
            {name.str(), name->health, name->maxDamage, name->boss, name->poison, name->spin, res[name]});
    }
    mobSequence = mobBuffer;
}

void Enemy::createTypeByMod(EnemyType type) {
    type.isMod = true;
    // Both ends of the range count, so a mod's enemy may come before the first step or after the
    // last. A run under way is untouched, as it walks its own copy.
    mobBuffer.insert(mobBuffer.begin() + m.random.integer(0, std::ssize(mobBuffer)), std::move(type));
}

void Enemy::removeModTypes() {
    std::erase_if(mobBuffer, [](const EnemyType& type) { return type.isMod; });
}

void Enemy::init() {
    clearArena();
    hierarchyIndex = 0;
    missChance = 25;
    bossAttackDelay = 5;
    mobSequence = mobBuffer;
    // Filters only when at least one mod enemy exists, so that the sequence cannot end up empty
    // and createNext() finds a step 0.
    if (m.game.isModOnly && std::ranges::any_of(mobSequence, &EnemyType::isMod)) {
        std::erase_if(mobSequence, [](const EnemyType& type) { return !type.isMod; });
    }
    backdrop.init();
    createNext();
    randomEveryItem_ = m.random.integer(3, 5);
}

void Enemy::clearArena() {
    // The opening goes first, or a pending first strike would go on against an arena that has been
    // emptied.
    dropOpening();
    droneTimer_.destroy();
    bossAttacking = false;
    allDrones.clear();
    allEnemies.clear();
}

bool Enemy::removeDefused() {
    if (std::erase_if(allEnemies, [](const EnemyPtr& enemy) { return !enemy->isAlive(); }) == 0) return false;
    // The enemy may have died before its first strike came; without this enemyAttacks would stay
    // set and keep the turn from the player.
    dropOpening();

    ++m.player.enemyCounter;
    ++m.roster.totalEnemyCounter;
    backdrop.backgroundChanger();
    // The counter already includes this kill: with a roll of 4, items drop at kills 4, 8 and 12.
    if (m.player.enemyCounter % randomEveryItem_ == 0) m.item.createRandom();
    m.coffee.randomizeOccasion();

    // Past the last step the index returns to 0, so it stays valid for mobSequence, and endOfGame
    // stops createNext() from spawning.
    if (++hierarchyIndex >= mobSequence.size()) {
        hierarchyIndex = 0;
        m.game.endOfGame = true;
    }
    return true;
}

/// Catches an enemy that died outside a turn.
void Enemy::autodeathScript() {
    // removeDefused() stands last because it changes the score and the sequence; it may run only
    // when no tween is playing and the player has the turn.
    if (!m.game.flux.empty() || !m.player.canAttack || m.game.timeHold || !removeDefused()) return;
    m.game.timeHold = true;
    m.game.shove(3, [this] {
        // The hold is let go after the spawn, so a first strike that begins here waits for it.
        createNext();
        m.game.timeHold = false;
    });
    m.audio.playSound("levelup");
    m.spells.createFee();
}

void Enemy::update(double dt) {
    firstAttackTimer_.update(dt);
    autodeathScript();
    pSystem_.update(dt);
    for (const EnemyPtr& enemy : allEnemies) enemy->y += 0.1 * std::cos(5 * m.clock());
    if (bossAttacking) updateDrones(dt);
}

void Enemy::draw() const {
    if (bossAttacking) {
        for (const Drone& drone : allDrones) m.graphics.draw(drone.texture, drone.x, drone.y);
    }
    for (const EnemyPtr& enemy : allEnemies) drawEnemy(*enemy);
}

void Enemy::drawEnemy(const LiveEnemy& enemy) const {
    const Color tint = white.withAlpha(hurtAlpha(hurt, m.clock()));
    const Vec2 centre = enemy.box().centre();
    pSystem_.draw(m.graphics, centre.x, centre.y, {.color = tint});
    // The origin is half the size and the position is the centre, so a spinning enemy turns about
    // its middle.
    m.graphics.draw(enemy.texture, centre.x, centre.y,
                    {.r = enemy.spin ? m.clock() : 0, .ox = enemy.w / 2, .oy = enemy.h / 2, .color = tint});

    const Band band{enemy.x, enemy.w};
    constexpr double maxWidth = 480;
    // The killing blow may go past 0, but nobody has less than no health; the hints tell the blow's full size.
    m.text.drawBorderTextCentered(num(std::max(enemy.health, 0.0)) + "/" + num(enemy.totalHealth), band, enemy.y - 64,
                                  {.maxWidth = maxWidth});
    // The final boss shows its health but no name. A plain enemy that shares the name keeps its
    // label, since the boss flag is checked too.
    if (enemy.boss && enemy.name == finalBoss.view()) return;
    const Color color = enemy.boss ? palette::terracotta : enemy.poison ? palette::greyGreen : palette::cream;
    // A mod may give a name far longer than the label can show.
    constexpr std::size_t nameCharacters = 48;
    m.text.drawBorderTextCentered(utf8Prefix(enemy.name, nameCharacters), band, enemy.y + enemy.h,
                                  {.color = color, .maxWidth = maxWidth});
}

}  // namespace k7
