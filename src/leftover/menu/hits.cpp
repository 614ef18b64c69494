// What happens when two things meet in a fight.

#include "leftover/menu/menu.hpp"

namespace k7::arcade {
namespace {

/// Which of two things is gone after they have been tested against each other.
struct Spent {
    bool shot = false, target = false;
};

/// Puts each shot to each target. What is spent is removed at once, so it acts no more.
template <class Shot, class Target, class Rule>
void forEachPair(std::vector<Shot>& shots, std::vector<Target>& targets, Rule rule) {
    // Neither loop steps forward after a removal, since erase() already returns the element that
    // follows; stepping as well would miss one or run past the end.
    for (auto shot = shots.begin(); shot != shots.end();) {
        Spent spent;
        // Stops as soon as the shot is spent. A kick with armour left goes on and can hit several
        // targets in one frame.
        for (auto target = targets.begin(); target != targets.end() && !spent.shot;) {
            // Overwritten for each target, so only the last answer tells whether the shot goes.
            // Without targets the rule is not asked and the shot stays.
            spent = rule(*shot, *target);
            target = spent.target ? targets.erase(target) : target + 1;
        }
        shot = spent.shot ? shots.erase(shot) : shot + 1;
    }
}

// Keeps the corner but sets both sides to 64, so that the test does not depend on the size of the
// picture.
Rect squareAt(const Rect& box) {
    return {box.x, box.y, 64, 64};
}

}  // namespace

// Kicks and arrows come before the touch, so a bat felled in this frame can no longer hurt the
// player.
void Menu::hitsWithVamps() {
    kicksCollisionWithEnemies();
    arrowsCollisionWithVamps();
    playerCollectedCoins();
    // A bat that hurts the player vanishes without fell(), so it does not count as felled.
    std::erase_if(vamp.allVamps, [this](const Bat& bat) { return damagePlayer(bat); });
}

void Menu::hitsWithBosses() {
    // The player is tested first, so a bullet that already touches the gnat hurts even if a kick
    // reaches it in the same frame.
    playerDamagedByBullets();
    arrowsCollisionWithBoss();
    kicksCollisionWithBossBullets();
    arrowsCollisionWithBossbullets();
}

void Menu::fell(const Bat& bat) {
    --vamp.countOfVamps;
    if (state == State::roguelike) ++player.currentScore;
    audiolib.bossdamage_sound.play();
    splash.createNewSplash(bat.x, bat.y);
}

bool Menu::wearOut(Kick& kick) {
    // With an armour of 2 the first hit leaves 1 and the kick flies on; the second leaves 0, and
    // the kick returns to hand.
    if (--kick.currentArmor >= 1) return false;
    ++player.armorCount;
    return true;
}

void Menu::kicksCollisionWithEnemies() {
    forEachPair(sword.allKicks, vamp.allVamps, [this](Kick& kick, const Bat& bat) -> Spent {
        if (!collision(kick, bat)) return {};
        fell(bat);
        // One bat in ten leaves a coin, and only when kicked: arrowsCollisionWithVamps() drops
        // none.
        if (random.integer(1, 10) == 7) coin.createNewCoin(bat.x, bat.y);
        return {.shot = wearOut(kick), .target = true};
    });
}

void Menu::kicksCollisionWithBossBullets() {
    forEachPair(sword.allKicks, bossbullet.allBossbullets, [this](Kick& kick, const Bullet& bullet) -> Spent {
        if (!collision(kick, bullet)) return {};
        audiolib.block1.play();
        splash.createNewSplash(bullet.x, bullet.y);
        return {.shot = wearOut(kick), .target = true};
    });
}

void Menu::arrowsCollisionWithVamps() {
    forEachPair(arrow.allArrows, vamp.allVamps, [this](const Rect& shot, const Bat& bat) -> Spent {
        // A miss beyond x 600 ends the arrow, but only while there are bats to test it against;
        // otherwise it flies on until Arrow::update() drops it at 700.
        if (!collision(squareAt(shot), squareAt(bat))) return {.shot = shot.x > 600};
        fell(bat);
        return {.shot = true, .target = true};
    });
}

void Menu::arrowsCollisionWithBoss() {
    forEachPair(arrow.allArrows, boss1.allBosses1, [this](const Rect& shot, Boss& boss) -> Spent {
        if (!collision(shot, boss)) return {};
        const double x = boss.x + random(1, 64), y = boss.y + random(1, 64);
        splash.createNewSplash(x, y);
        audiolib.bossdamage_sound.play();
        // A boss with a health of 2 survives the first arrow and is removed by the second.
        return {.shot = true, .target = --boss.health <= 0};
    });
}

void Menu::arrowsCollisionWithBossbullets() {
    forEachPair(arrow.allArrows, bossbullet.allBossbullets, [this](const Rect& shot, const Bullet& bullet) -> Spent {
        if (!collision(shot, bullet)) return {};
        splash.createNewSplash(bullet.x, bullet.y);
        audiolib.block2.play();
        return {.shot = true, .target = true};
    });
}

void Menu::playerCollectedCoins() {
    // The test also raises the purse, so it must run exactly once per coin, as erase_if does.
    std::erase_if(coin.allCoins, [this](const Rect& lying) {
        if (!collision(player, lying)) return false;
        ++player.coins;
        audiolib.coin1.play();
        return true;
    });
}

bool Menu::damagePlayer(const Rect& object) {
    // Once the health is used up nothing touches the player, so a second object in the same frame
    // neither hurts nor disappears.
    if (player.health <= 0 || !collision(player, object)) return false;
    --player.health;
    audiolib.damage_sound.play();
    // Seconds of red tint; Menu::update() counts them down.
    damageBlink = 0.025;
    if (player.health == 0 && state != State::level8) {
        // Everywhere but in level8 the health jumps from 0 to -1, so tests for the end have to use
        // <= 0.
        player.health = -1;
        audiolib.gameover_sound.play();
    }
    return true;
}

void Menu::playerDamagedByBullets() {
    // True from damagePlayer() means that the bullet has struck, and removes it.
    std::erase_if(bossbullet.allBossbullets, [this](const Bullet& bullet) { return damagePlayer(bullet); });
}

}  // namespace k7::arcade
