// What a boss does in place of a plain hit, and the drones that it sends.

#include <algorithm>
#include <cmath>

#include "abilities/item/item.hpp"
#include "abilities/spells/spellEffects.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/effects.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/hint.hpp"

namespace k7 {
namespace {

// The fall of a shot drone, in units per second.
constexpr double droneSpeed = 500;

/// `rank` is the drone's place in the swarm, from 1.
void fly(Drone& drone, double rank, double dt) {
    // With a longer frame the sines would turn over, and the drone would hover or fly backwards.
    const double phase = std::min(dt, 1.0 / 60);
    // Asked first, so that a shot drone of the wave falls too instead of flying on.
    if (drone.broken) {
        drone.y += droneSpeed * dt;
    } else if (drone.wave) {
        drone.x -= 11;
    } else {
        // Speed grows with the distance from the edge. At 60 frames a second the second sine is
        // almost 1, so a drone at x 1000 flies left at about 1300 units a second and slows down as
        // x shrinks. The sideways sine is what carries it; the sink is only a few units a second.
        drone.y += 1.3 * std::sin(phase) * (drone.y + rank) * dt;
        drone.x -= 1.3 * std::sin(95 * phase) * (drone.x + rank) * dt;
    }
}

}  // namespace

void Enemy::bossAttack(const EnemyPtr& boss) {
    // The last special may be unfinished: it stands still behind the pause menu's pages, while the turn does not.
    droneTimer_.destroy();
    // The script lives on droneTimer_, so it advances only while updateDrones is called.
    droneTimer_.script(special(boss));
}

// Takes the pointer by value, because the caller's reference may be gone when the script resumes
// after a wait.
Script Enemy::special(EnemyPtr boss) {
    bossAttacking = true;
    // A special that was cut off never reached its own clean-up, so its drones may still be
    // flying.
    clearDrones();
    if (boss->action) {
        co_await wait(1);
        // Asked after the wait, since the boss may have fallen in that second.
        if (boss->isAlive()) boss->action();
        co_await wait(5);
    } else {
        // Two of the five kinds are drone streams, differing only in what is thrown. The wave gets
        // the long delay because it lasts 1 + 2 + 10 × 0.8 + 4 = 15 s.
        const int kind = m.random.integer(1, 5);
        bossAttackDelay = kind == 5 ? 15 : 5;
        Script chosen = kind <= 2   ? droneStream(boss, kind == 2)
                        : kind == 3 ? regeneration(boss)
                        : kind == 4 ? poisonDoses()
                                    : droneWave();
        co_await chosen;
    }
    // A hit by a drone sets hurt and leaves it on, so it is taken back here.
    bossAttacking = m.player.hurt = false;
    clearDrones();
}

Script Enemy::droneStream(EnemyPtr boss, bool throwsItems) {
    m.hint.createHint(throwsItems ? "ITEM ATTACK!" : "DRONE ATTACK!", 60, {.y = 600, .color = palette::terracotta});
    // Where the bobbing ends depends on the boss's height: one of 128 rests 64 below slot.y, one
    // of 512 or more at 64, and those between at slot.y itself.
    const double rest = boss->h <= 128 ? slot.y + boss->h / 2 : boss->h >= 512 ? 64 : slot.y;
    Tween bob = m.game.flux.to(boss, 0.9, {{boss->y, 250}});
    // Five legs of 0.9 s take 4.5 s, so the boss is back at rest before the 6 s of the stream are
    // over.
    for (const double y : {150.0, 250.0, 150.0, rest}) bob = bob.after(0.9, {{boss->y, y}});
    bob.ease(Ease::expoout);

    for (int i = 0; i < 20; ++i) {
        co_await wait(0.2);
        // Skips the drone but not the time: the wait stands above, so the stream keeps its length
        // when the player is down.
        if (!m.player.isAlive()) continue;
        const Image& texture =
            throwsItems ? m.item.icons[ItemTag::at(m.random.integer(1, ItemTag::count) - 1)] : res["drone"];
        createDrone(texture, slot.x, m.random(300, 400));
        m.audio.playSound("boss1");
    }
    co_await wait(2);
}

Script Enemy::regeneration(EnemyPtr boss) {
    const HintStyle style = at({772, 200}, palette::greyGreen);
    m.hint.createHint("regeneration", 60, style);
    m.audio.playSound("spell");
    co_await wait(2);
    for (int i = 0; i < 5; ++i) {
        // A tenth rounded up, five times: a totalHealth of 95 gives steps of 10, up to 50 in all.
        // The cap keeps health from passing the total.
        const double gain = std::ceil(boss->totalHealth / 10);
        boss->health = std::min(boss->health + gain, boss->totalHealth);
        m.audio.playSound("boss1");
        m.hint.createHint("+" + num(gain), 70, style);
        co_await wait(0.5);
    }
    co_await wait(1);
    if (m.random(1, 3) == 1) m.item.createRandom();
}

Script Enemy::poisonDoses() {
    co_await wait(2);
    for (int dose = 1; dose <= 3; ++dose) {
        m.audio.playSound("boss1");
        m.hint.createImageHint("poison (" + num(dose) + ")", m.item.icons["poisonItem"], 50);
        // The harm goes through the item's own activation, so nothing is taken from the player
        // here.
        m.item.activateItem("poisonItem");
        co_await wait(1);
    }
}

Script Enemy::droneWave() {
    co_await wait(1);
    m.hint.createImageHint("waving attack", m.item.icons["poisonItem"], 50);
    m.game.shove(6);
    co_await wait(2);
    for (int column = 0; column < 10; ++column) {
        m.audio.playSound("boss1");
        // Nine rows from y 64 to 576, ten times over, make 90 drones that enter at the right edge.
        for (int row = 1; row <= 9; ++row) createDrone(m.item.icons["bro"], win_w, 64 * row, true);
        co_await wait(0.8);
    }
    co_await wait(4);
}

void Enemy::createDrone(Image texture, double x, double y, bool wave) {
    allDrones.push_back({std::move(texture), x, y, wave});
}

void Enemy::updateDrones(double dt) {
    m.effects.startShake(0.5, 0.1);
    // The script adds and clears drones in here, so it must run before the loop below holds a
    // reference into the list.
    droneTimer_.update(dt);
    for (std::size_t i = 0; i < allDrones.size();) {
        Drone& drone = allDrones[i];
        fly(drone, i + 1, dt);
        // A shot drone can no longer hit and stays listed until clearDrones. The avatar is asked
        // before the spikes, so a drone that has hit the player does not use up a spike as well.
        if (!drone.broken && (hitsPlayer(drone) || m.spellEffects.popSpikeAt(drone.box()))) {
            // The next drone moves into this index, so i must not advance.
            allDrones.erase(allDrones.begin() + i);
        } else {
            ++i;
        }
    }
}

/// True when the drone has spent itself on the avatar.
bool Enemy::hitsPlayer(const Drone& drone) {
    Player& player = m.player;
    if (!collision(drone.box(), player.box())) return false;
    // With a pawn the drone is spent without damage, and this comes before the question whether
    // the player lives.
    if (m.item.containByTag("pawn")) {
        m.hint.createImageHintStack("pawn", "pawn", m.item.icons["pawn"], 100, at({640, 256}));
        m.audio.playSound("pop");
        return true;
    }
    // Drones fly through a dead player and remain in the list.
    if (!player.isAlive()) return false;

    m.spellEffects.initCustom();
    const double damage = m.random(5, 25);
    player.health -= damage;
    player.hurt = true;
    m.hint.createHintStack("bossHint", num(damage), 280, at({player.x + 128, player.y - 64}, palette::terracotta));
    m.audio.playSound("defeat");
    m.effects.createCloud(player.box().centre());
    return true;
}

void Enemy::shootDrones(Vec2 point) {
    if (!bossAttacking || !m.player.isAlive()) return;
    // One point can hit several overlapping drones, and each pays. They are only marked here; fly
    // then lets them drop.
    for (Drone& drone : allDrones) {
        if (!collision(point, drone.box())) continue;
        drone.broken = true;
        // The rare find pays 1000 in place of the usual 1.
        if (m.random(1, 777) == 777) {
            m.hint.createHint("*SCOUT", 50, at(drone.box().corner(), palette::greyGreen));
            m.roster.current().money += 1000;
        } else {
            m.hint.createHint("SCRAP", 50, at(drone.box().corner()));
            m.audio.playSound("pop");
            m.roster.current().money += 1;
        }
    }
}

}  // namespace k7
