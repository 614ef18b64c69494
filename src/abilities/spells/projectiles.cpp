// The half of SpellEffects that hits things: bullets, orbiters, the jar, shurikens and cacti.

#include <algorithm>
#include <cmath>

#include "abilities/item/item.hpp"
#include "abilities/spells/spellEffects.hpp"
#include "abilities/spells/spells.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/player/player.hpp"
#include "frame/effects.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/hint.hpp"

namespace k7 {
namespace {

/// In pixels a second.
constexpr double uziBulletSpeed = 1800, customBulletSpeed = 800, shurikenSpeed = 1000;

/// A body that waits to be carried off is no target: it would soak up bullets, cacti and the jar's blows.
LiveEnemy* enemyTouching(const Modules& m, Rect box) {
    // The first match in list order wins where bodies overlap. The pointer is borrowed from the
    // list, so it should not be kept beyond the current step.
    for (const auto& enemy : m.enemy.allEnemies) {
        if (enemy->isAlive() && collision(box, enemy->box())) return enemy.get();
    }
    return nullptr;
}

}  // namespace

void SpellEffects::createUziBullet() {
    const Player& player = m.player;
    // A spell damage of 40 draws from 8 to 10, rounds up and doubles, for 16 to 20 a bullet.
    uziBullets.push_back({.x = player.x + Player::w / 2,
                          .y = player.y + Player::h / 3 + m.random(10, 30),
                          .dmg = 2 * std::ceil(m.random(player.spellDamage / 5, player.spellDamage / 4))});
}

void SpellEffects::updateUziBullets(double dt) {
    for (Bullet& bullet : uziBullets) bullet.x += uziBulletSpeed * dt;
    // Bullets are tested against the fixed slot, not a living enemy, and take no health here: hits
    // add up in `volleyDamage`. One that has not hit stays in the list until `stopAllAttacks`.
    std::erase_if(uziBullets, [this](const Bullet& bullet) {
        if (!collision(uziBullet_.boxAt(bullet.x, bullet.y), Enemy::slot)) return false;
        m.audio.playSound("damage");
        m.hint.createImageHintStack("uzi", num(bullet.dmg), m.spells.spellIcons["uzi"], 80, at(Enemy::slot.corner()));
        volleyDamage += bullet.dmg;
        m.effects.startShake(0.3, 0.5);
        return true;
    });
}

void SpellEffects::initCustom() {
    const double velvets = m.item.countByTag("velvet");
    if (velvets == 0) return;
    // A double, so that `i / n` below keeps its fraction. One velvet gives n = 16 and, as the loop
    // includes both ends, 17 bullets set pi/4 apart over two full turns, each with a damage of 1.
    const double n = 8 + 8 * velvets;
    for (int i = 0; i <= n; ++i) {
        customBullets.push_back({.x = m.player.x + Player::w / 4,
                                 .y = m.player.y + Player::h / 4,
                                 .dmg = velvets,
                                 .angle = i / n * 4 * pi});
    }
}

void SpellEffects::updateCustomBullets(double dt) {
    for (Bullet& bullet : customBullets) {
        bullet.x += std::cos(bullet.angle) * customBulletSpeed * dt;
        bullet.y += std::sin(bullet.angle) * customBulletSpeed * dt;
    }
    std::erase_if(customBullets, [this](const Bullet& bullet) {
        const Image& velvet = m.item.icons["velvet"];
        LiveEnemy* enemy = enemyTouching(m, velvet.boxAt(bullet.x, bullet.y));
        // A bullet that touches nobody goes only once it has left the canvas.
        if (!enemy) return bullet.x < 0 || bullet.x > win_w || bullet.y < 0 || bullet.y > win_h;
        m.audio.playSound("trunk");
        enemy->health -= bullet.dmg;
        m.hint.createImageHintStack("vlvt", "-" + num(bullet.dmg), velvet, 35, at({bullet.x, bullet.y}));
        return true;
    });
}

void SpellEffects::initWw() {
    // At least 1, which keeps the division below valid. With three held, the new orbiter starts at
    // 4/3 pi and deals 3 a hit, while earlier ones keep the damage they were made with.
    const double held = std::max(1, m.item.countByTag("weatherWarfare"));
    allWws.push_back({.angle = 1 / held * 4 * pi, .dmg = held});
}

void SpellEffects::removeOneWw() {
    if (!allWws.empty()) allWws.pop_back();
}

// Shared by the hit test and the drawing, so what the player sees is what wounds. At angle 0 the
// box's corner lies 168 to the right of the player's centre and 32 above it.
Rect SpellEffects::orbiterBox(const Orbiter& orbiter) const {
    const auto [x, y] = m.player.box().centre();
    return orbiter_.boxAt(x - 32 + 200 * std::cos(orbiter.angle), y - 32 + 200 * std::sin(orbiter.angle));
}

// Runs from a timer every 0.11 seconds, not from `update`, so an orbiter that stays on an enemy
// hits about nine times a second whatever the frame rate.
void SpellEffects::woundByOrbiters() {
    // The timer runs on other screens too, where an orbiter would stand still inside the enemy.
    if (m.game.gamestate != "gamefield" || m.player.canAttack || !m.item.containByTag("weatherWarfare")) return;
    for (const Orbiter& orbiter : allWws) {
        LiveEnemy* enemy = enemyTouching(m, orbiterBox(orbiter));
        if (!enemy) continue;
        enemy->health -= orbiter.dmg;
        m.hint.createImageHintStack("ww", num(orbiter.dmg), m.item.icons["weatherWarfare"], 80,
                                    at(Enemy::slot.corner()));
        m.audio.playSound("trunk");
    }
}

void SpellEffects::updateGemini() {
    constexpr int framesBetweenHits = 3;
    const auto [x, y] = sprites.geminiSpell;
    LiveEnemy* enemy = enemyTouching(m, m.spells.spellIcons["geminiSpell"].boxAt(x, y));
    // The counter goes up even with nobody in reach, so after a gap of three frames or more the
    // first touch hits at once. The increment must stay on the left of `||`, where it runs every
    // time.
    if (++geminiTimer_ < framesBetweenHits || !enemy) return;

    // Two plus one per cent, rounded down: 250 health loses 2 + 2 = 4.
    const double damage = 2 + std::floor(enemy->health * 0.01);
    m.hint.createImageHintStack("gmn", num(damage), m.item.icons["jar"], 100, at({m.random(900, 1156), 200}));
    enemy->health -= damage;
    m.audio.playSoundRandom("pop", "pop2");
    geminiTimer_ = 0;
}

void SpellEffects::updateShurikens(double dt) {
    for (Shuriken& shuriken : allShurikens) {
        // A shuriken hangs still until its trigger is set. The heading is then worked out anew
        // each frame from where it is.
        if (!shuriken.trigger) continue;
        const Vec2 from = shuriken_.boxAt(shuriken.x, shuriken.y).centre(), to = Enemy::slot.centre();
        const double heading = std::atan2(to.y - from.y, to.x - from.x);
        shuriken.x += std::cos(heading) * shurikenSpeed * dt;
        shuriken.y += std::sin(heading) * shurikenSpeed * dt;
        if (!collision(shuriken_.boxAt(shuriken.x, shuriken.y), Enemy::slot)) continue;

        // Spent shurikens are hidden and not erased, so the loop can go on safely.
        // `stopAllAttacks` empties the list.
        shuriken.trigger = shuriken.isVisible = false;
        const Vec2 place{Enemy::slot.x + m.random(1, 192), Enemy::slot.y + m.random(1, 192)};
        m.hint.createImageHintStack("shuriken", num(shuriken.dmg), shuriken_, 320, at(place));
        volleyDamage += shuriken.dmg;
        m.audio.playSound("trunk");
    }
}

void SpellEffects::updateSpikes() {
    for (auto spike = allSpikes.begin(); spike != allSpikes.end();) {
        LiveEnemy* enemy = enemyTouching(m, spike_.boxAt(spike->x, spike->y));
        // A spike with 2 hp pricks on two touching frames and is erased on the third. `erase`
        // returns the next spike, hence the `continue` past the increment.
        if (enemy && spike->hp == 0) {
            m.audio.playSound("pop");
            spike = allSpikes.erase(spike);
            continue;
        }
        if (enemy) {
            --spike->hp;
            // A cactus can't kill: at 1 health or less the enemy loses nothing, though the spike
            // has still spent a point.
            if (enemy->health > 1) {
                --enemy->health;
                m.hint.createHintStack("cactus", "-1", 60, at(enemy->box().corner()));
            } else {
                m.hint.createHint("nope.", 60, at(enemy->box().corner(), palette::greyGreen));
            }
        }
        ++spike;
    }
}

// Removes at most one spike, the first that overlaps the box, and tells the caller whether there
// was one.
bool SpellEffects::popSpikeAt(Rect box) {
    const auto found = std::ranges::find_if(
        allSpikes, [&](const Spike& spike) { return collision(spike_.boxAt(spike.x, spike.y), box); });
    if (found == allSpikes.end()) return false;
    allSpikes.erase(found);
    return true;
}

}  // namespace k7
