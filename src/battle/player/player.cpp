/*
 * Runs the battle avatar: its stats for a run, its lunge and fall, and its drawing. init must come
 * before a run, as it copies the stats from the roster's record or rolls them, and picks the
 * picture and walk for the current character. After that update advances the clocks and draw only
 * reads the state. Health above 0 is what separates the living figure from the falling one in
 * both.
 */
#include "battle/player/player.hpp"

#include <cmath>

#include "abilities/item/item.hpp"
#include "abilities/spells/spellEffects.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/player/buffs.hpp"
#include "battle/player/mutators.hpp"
#include "battle/player/roster.hpp"
#include "frame/effects.hpp"
#include "frame/game.hpp"
#include "frame/meters.hpp"
#include "platform/platform.hpp"
#include "platform/strings.hpp"
#include "services/hint.hpp"
#include "world/hat.hpp"
#include "world/trail.hpp"

namespace k7 {
namespace {

constexpr Vec2 home{150, 300};

}  // namespace

double hurtAlpha(bool hurt, double clock) {
    // The cosine's absolute value repeats every 0.2 seconds: 1 at clock 0, 0 at 0.1, and 1 again
    // at 0.2.
    return hurt ? std::abs(std::cos(5 * clock * pi)) : 1;
}

Player::Player(Modules& modules)
    : Module(modules),
      texture(m.roster.picture("predator")),
      pSystem_(m.texture("characters/particle5"), {.lifetime = {0.2, 2},
                                                   .rate = 5,
                                                   .sizeVariation = 0.3,
                                                   .accelerationX = {-50, 50},
                                                   .accelerationY = {-100, 100},
                                                   .spin = {1, 9}}) {}

void Player::init() {
    // Goes first because ending a buff runs its closing callback, and whatever that does to the
    // stats is overwritten below.
    m.buffs.removeAllBuffs();
    if (m.mutators.isOn("random")) {
        const MutantLimits limits = rollMutantLimits();
        health = totalHealth = limits.health;
        rollMutantDamage(limits.damage);
        spellDamage = m.random(2 * limits.damage, 2 * limits.damage * m.random(3, 4));
    } else {
        const Character& record = m.roster.current();
        health = totalHealth = record.hp;
        minDamage = record.minDamage;
        maxDamage = record.maxDamage;
        // Both the roll and its upper bound are random: with maxDamage 5 the bound lies between 10
        // and 15, and the spell damage between 5 and that bound.
        spellDamage = m.random(maxDamage, maxDamage * m.random(2, 3));
    }

    x = home.x;
    y = home.y;
    canAttack = true;
    hurt = giveup = isDizzy = isDeathFinal = droneUnlock = false;
    isAntidote = isCluster = isWalkietalkie = false;
    alphaDamage = enemyCounter = 1;
    energy = feePerSession = feeMultiplier = cakeChance = 0;
    basicChance = 0.07;
    basicCactusDmg = 0.2;
    alienObserverChance = 0.5;

    texture = m.roster.picture(m.roster.currentCharacter);
    walk_ = m.roster.newWalkAnimation(m.roster.currentCharacter);
    m.platform.print("player initing...");
    // An empty title means that no trail is worn; update and draw then skip the particles too.
    if (!m.trail.title().empty()) pSystem_.texture = m.trail.texture();
}

Player::MutantLimits Player::rollMutantLimits() {
    const Character& record = m.roster.current();
    // For a record with 12 hp and minDamage 1, the health limit falls between 1 and 162 and the
    // damage limit between 2 and 4.
    return {.health = m.random(1, 150 + record.hp), .damage = 2 * m.random(1, 2 * record.minDamage)};
}

void Player::rollMutantDamage(double limit) {
    minDamage = m.random(1, limit);
    maxDamage = m.random(1, 2 * limit);
}

void Player::changeParams() {
    const MutantLimits limits = rollMutantLimits();
    // Rolled before totalHealth, which takes it as its lower bound, so the new health never
    // exceeds the total.
    health = m.random(1, limits.health);
    totalHealth = m.random(health, limits.health);
    rollMutantDamage(limits.damage);
    spellDamage = m.random(limits.damage, 2 * limits.damage * m.random(1, 3));
    m.hint.createImageHint("PARAMS CHANGED", m.buffs.buffIcons["poison"], 35,
                           at({m.random(x, x + w), m.random(y - h, y + h)}));
}

void Player::attack() {
    if (!canAttack) return;
    // The strike's shake and clouds wait for the avatar to arrive at 700, a second after the
    // start. The damage itself is not dealt here.
    Tween lunge = m.game.flux.to(1, {{x, 700}}).oncomplete([this] {
        m.effects.startShake(0.3, 0.1);
        for (const EnemyPtr& enemy : m.enemy.allEnemies) m.effects.createCloud(enemy->box().centre());
    });
    // The way back ends at the fixed home position, not at wherever the lunge began.
    lunge.after(1, {{x, home.x}});
}

void Player::initDeath() {
    // The fall moves this copy, so x and y keep the place where the avatar stood. Health must
    // already be 0 or less, or the next update resets the copy and cancels the fall.
    death_ = {x, y, 0};
    m.game.playerDeathGroup.to(1.3, {{death_.x, 320}, {death_.y, 800}, {death_.r, 4}}).ease(Ease::sinein);
}

void Player::gainHealth(double amount) {
    if (isAlive()) health += amount;
}

bool Player::isWalking() const {
    // The legs also move while the player may not act, even if the table stands still.
    return m.game.shoveTable.shoveParameter_tiles > 0 || !canAttack;
}

void Player::update(double dt) {
    if (isWalking()) walk_.update(dt);
    if (!m.trail.title().empty()) {
        pSystem_.position = box().centre();
        pSystem_.update(dt);
    }
    // An avatar that dies after the victory has no fall, and stays where it stood.
    if (isAlive()) death_ = {x, y, 0};
    angle += dt;
    alphaDamage = hurtAlpha(hurt, m.clock());
}

void Player::draw(double pulse) const {
    // The origin is half of the 128-pixel picture, so the body spins about its centre while it
    // falls.
    if (!isAlive()) return m.graphics.draw(texture, death_.x + 64, death_.y + 64, {.r = death_.r, .ox = 64, .oy = 64});

    if (!m.trail.title().empty()) pSystem_.draw(m.graphics, 0, 0);
    if (m.item.containByTag("greenKibo")) {
        drawMeter(m.graphics, energy, energy == meterMax ? palette::greyGreen : palette::terracotta);
    }
    drawFigure();
    m.roster.drawFinishBadge({x, y});
    m.text.drawBorderTextCentered(num(health) + "/" + num(totalHealth), {x, w}, y - 96, {.maxWidth = 400});
    m.buffs.draw({x + 160, y - 64}, pulse);
}

void Player::drawFigure() const {
    const CharacterName name = m.roster.currentCharacter;
    Look look{.color = white.withAlpha(alphaDamage)};
    if (m.item.containByTag("butterfliesDay")) {
        const double sway = std::sin(m.clock());
        m.graphics.draw(wings_, x + 64, y,
                        {.r = sway / 2, .ox = wings_.w() / 2, .oy = wings_.h() / 2, .color = look.color});
        // Drawn between wings and body, and with the look as it was before the sway, so the shadow
        // stays level.
        m.graphics.draw(m.roster.shadow, x, y + h - 24, look);
        // The hat shares this look and therefore tilts with the body. The origin of 32 instead of
        // 64 lifts the figure 32 pixels above its usual place.
        look = {.r = sway / 7, .ox = w / 2, .oy = h / 2 - 32, .color = look.color};
        m.graphics.draw(texture, x + 64, y, look);
        m.hat.draw(name, x + 64, y, look);
    } else if (isWalking() && m.spellEffects.isAvatarPosing()) {
        // A pose shows the still picture in place of the walk, and no hat is drawn on it.
        m.graphics.draw(texture, x, y, look);
    } else {
        isWalking() ? walk_.draw(m.graphics, x, y, look) : m.graphics.draw(texture, x, y, look);
        m.hat.draw(name, x, y, look);
    }
}

}  // namespace k7
