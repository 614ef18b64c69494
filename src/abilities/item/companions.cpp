// The held items that act by themselves: the two orbs and the pet pin.

#include <algorithm>

#include "abilities/item/item.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/marker.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/hint.hpp"

namespace k7 {

// The pulses come from repeating timers that the constructor sets once, so this check at each
// pulse is what keeps an orb still outside the exchange of blows.
bool Item::isOrbAtWork(ItemTag tag) const {
    return containByTag(tag) && !m.player.canAttack && m.player.isAlive() && !m.marker.isOffering() &&
           m.game.gamestate == "gamefield";
}

void Item::orbPulse() {
    if (!isOrbAtWork("orb")) return;
    // Several orbs make one stronger pulse, not several: with an amount of 3, two orbs take 6 from
    // each enemy.
    const double damage = ItemTag("orb")->amount * countByTag("orb");
    for (const auto& enemy : m.enemy.allEnemies) {
        enemy->health -= damage;
        m.audio.playSoundRandom("orb", "orb2");
        m.hint.createImageHint("-" + num(damage), icons["orb"], 25, at({Enemy::slot.x + enemy->w / 2, Enemy::slot.y}));
    }
}

void Item::broPulse() {
    if (!isOrbAtWork("bro")) return;
    const double healed = ItemTag("bro")->amount * countByTag("bro");
    m.audio.playSoundRandom("orb", "orb2");
    m.hint.createImageHint("+" + num(healed), icons["bro"], 25, at({m.player.box().centre().x, m.player.y}));
    m.player.health += healed;
}

void Item::createBullet() {
    allPetBullet_.push_back({320, 132});
}

void Item::updateBullets(double dt) {
    const int pins = countByTag("pin");
    if (pins == 0) return;
    for (const auto& enemy : m.enemy.allEnemies) {
        for (Vec2& bullet : allPetBullet_) bullet = {bullet.x + 750 * dt, bullet.y + 200 * dt};
        // A pin is erased by the hit it makes, so it can't strike again; the count of erased pins
        // then gives each its own loss and hint below.
        auto hits = std::erase_if(allPetBullet_, [&](Vec2 bullet) {
            return collision(icons["pin"].boxAt(bullet.x, bullet.y), enemy->box());
        });
        for (; hits > 0; --hits) {
            // The lower bound of 1 keeps the range from turning over when maxDamage is below 20.
            // At 200 with three pins, a hit takes 3 to 30.
            const double loss = m.random(1, std::max(m.roster.current().maxDamage / 20, 1.0)) * pins;
            enemy->health -= loss;
            m.hint.createHint("-" + num(loss), 35, at(enemy->box().corner(), palette::greyGreen));
            m.audio.playSound("pop");
        }
    }
    std::erase_if(allPetBullet_, [](Vec2 bullet) { return bullet.x > win_w; });
}

}  // namespace k7
