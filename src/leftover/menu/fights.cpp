// The four fights, the boss fight and the endless mode.
//
// They schedule a job anew on every frame for which its condition holds. The first to run wins: it drops the others, or
// leads to the overworld, which does.

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "leftover/cast/sprites.hpp"
#include "leftover/menu/menu.hpp"
#include "platform/strings.hpp"

namespace k7::arcade {
namespace {

// How long the clear or game-over sign stays before the map returns.
constexpr double secondsOfSign = 3;
constexpr Vec2 tallyPlace{412, 148};

}  // namespace

// What sets the four ordinary fights apart; the code that runs them is shared.
struct Menu::Fight {
    State state;
    std::string_view layer;
    // Points at the flag within Progress that a victory sets.
    bool Progress::*done;
    int vamps;
};

const Menu::Fight& Menu::fight() const {
    static constexpr Fight fights[] = {
        {State::level1, "level1", &Progress::lvl1, Vamp::countOfVamps_level1},
        {State::level2, "level2", &Progress::lvl2, Vamp::countOfVamps_level2},
        {State::level5, "level5", &Progress::lvl5, Vamp::countOfVamps_level5},
        {State::level6, "level6", &Progress::lvl6, Vamp::countOfVamps_level6 + 1},
    };
    // The state must already be one of the four when this is called: for another, find() gives the
    // end, which may not be dereferenced.
    return *std::ranges::find(fights, state, &Fight::state);
}

void Menu::readyPlayer() {
    // Jobs left over from an earlier fight would otherwise still run and lead out of this one.
    chronoTimer.destroy();
    sword.removeAllKicks();
    // Read anew at each start, so a shield gives its fourth heart from the next fight on.
    player.health = player.maxHealth();
    player.armorCount = Player::maxArmorCount;
    player.x = player.y = 256;
}

void Menu::startFight() {
    readyPlayer();
    vamp.gamemode = Vamp::Gamemode::normal;
    // The count is what is still to be felled, not how many bats are in the air; fell() lowers it.
    vamp.countOfVamps = fight().vamps + Vamp::handicap;
    vamp.removeAllVamps();
    coin.removeAllCoins();
}

void Menu::startBossFight() {
    readyPlayer();
    bossbullet.removeAllBullets();
    boss1.removeAllBosses1();
    boss1.isAttack = false;
    boss1.createNewBoss1(310, 200);
    audiolib.ost1.stop();
}

// Unlike the other two starts, this one refills the arrows; there they carry over from fight to
// fight.
void Menu::startRoguelike() {
    readyPlayer();
    vamp.gamemode = Vamp::Gamemode::roguelike;
    boss1.isAttack = false;
    bossbullet.time = 0;
    player.currentScore = 0;
    bossbullet.removeAllBullets();
    boss1.removeAllBosses1();
    vamp.removeAllVamps();
    arrow.arrowsCount = Arrow::totalArrowsCount;
}

void Menu::gameover() {
    vamp.countOfVamps = 0;
    coin.removeAllCoins();
    vamp.removeAllVamps();
    sword.removeAllKicks();
}

void Menu::clearSoundTrigger() {
    // Bats still to fell arm the trigger, and the exchange disarms it, so the sound plays once
    // although the count stays at 0 for as long as the sign shows.
    if (vamp.countOfVamps > 0) {
        clearTrigger = true;
    } else if (player.health > 0 && std::exchange(clearTrigger, false)) {
        audiolib.clear_sound.play();
    }
}

void Menu::returnToMapSoon() {
    // Called on each frame while the sign shows. The job from the first of these frames comes due
    // first and sets the time of the return.
    chronoTimer.after(secondsOfSign, [this] { state = State::map; });
}

void Menu::updateFight(double dt) {
    player.updateMovement(dt);
    vamp.update(dt);
    splash.update(dt);

    clearSoundTrigger();
    if (player.health <= 0) {
        gameover();
        returnToMapSoon();
    } else if (vamp.countOfVamps <= 0) {
        // Several bats can fall in one frame, and fell() has no floor, so the count may be below
        // 0, which the tally would show.
        vamp.countOfVamps = 0;
        vamp.removeAllVamps();
        player.progress.*fight().done = true;
        returnToMapSoon();
    }

    // The hits come after the check for the end, so a last bat felled here is noticed on the next
    // frame, which sets the done flag.
    hitsWithVamps();
    if (state != State::level6) {
        playerDamagedByBullets();
        arrowsCollisionWithBoss();
    }
    // The frame of the last hit saves before the done flag is set; the following one sets it and
    // saves again.
    if (player.health <= 0 || vamp.countOfVamps <= 0) data.saveGame();
}

void Menu::updateBossFight(double dt) {
    audiolib.ost2.play();
    if (boss1.isAttack) {
        chronoTimer.after(4, [this] {
            // The jobs of the frames in between are dropped, or the next of them would switch
            // straight back. The boss thus changes between 1 and 2 about every four seconds.
            bossbullet.state = bossbullet.state == 1 ? 2 : 1;
            chronoTimer.destroy();
        });
    }
    // startBossFight() clears the flag, so the boss holds back for the first two seconds. Later
    // runs of this job set what is already set.
    chronoTimer.after(2, [this] { boss1.isAttack = true; });

    player.updateMovement(dt);
    boss1.update(dt);
    splash.update(dt);
    bossbullet.update(dt);

    if (player.health <= 0) {
        gameover();
        chronoTimer.after(secondsOfSign, [this] {
            state = State::map;
            // The bosses go only together with the change of state. An empty list during the fight
            // counts as a victory, so clearing it at the moment of death would set lvl8.
            boss1.removeAllBosses1();
            bossbullet.removeAllBullets();
        });
    }
    if (boss1.allBosses1.empty()) {
        returnToMapSoon();
        player.progress.lvl8 = true;
    }

    hitsWithBosses();
    // The hit tests have already removed fallen bosses; those left take over the shared phase and
    // attack flag.
    for (Boss& boss : boss1.allBosses1) {
        boss.state = bossbullet.state;
        boss.isAttack = boss1.isAttack;
    }
    if (player.health <= 0 || boss1.allBosses1.empty()) data.saveGame();
}

void Menu::updateRoguelike(double dt) {
    splash.update(dt);
    vamp.update(dt);
    hitsWithVamps();
    boss1.update(dt);
    bossbullet.update(dt);
    hitsWithBosses();

    if (player.health <= 0) {
        chronoTimer.after(secondsOfSign, [this] {
            // recordScore has been brought up to date on every frame before this, so the save
            // holds the final score.
            data.saveGame();
            state = State::map;
            boss1.isAttack = false;
        });
    }
    // Bosses join the endless mode only once the boss fight has been won, and one at a time.
    if (player.progress.lvl8 && boss1.allBosses1.empty()) {
        boss1.isAttack = false;
        chronoTimer.after(7, [this] {
            boss1.isAttack = true;
            const double x = random(300, 360), y = random(250, 380);
            boss1.createNewBoss1CustomHp(x, y, random.integer(2, 3));
            // One job was scheduled for each frame of the wait. Without this, each of them would
            // add a boss of its own.
            chronoTimer.destroy();
        });
    }
    player.recordScore = std::max(player.recordScore, player.currentScore);
    player.updateMovement(dt);
}

void Menu::attackKeys(std::string_view key) {
    if (player.health <= 0) return;
    if (key == "return" && player.armorCount > 0) {
        player.attackVisibleMode = true;
        // The kick starts one tile to the right of the gnat. It is taken from armorCount and given
        // back by wearOut(), so kicks in hand and in flight add up to maxArmorCount.
        sword.createSword(std::ceil(player.x) + Player::tileSize, std::ceil(player.y));
        --player.armorCount;
        audiolib.stone2.play();
    } else if (key == "f" && player.bow && arrow.arrowsCount > 0) {
        player.attackVisibleMode = false;
        // The small random drop keeps arrows shot in a row from lying on one line.
        arrow.createNewArrow(player.x + 8, player.y + 24 + random(0, 8));
        audiolib.stone1.play();
        --arrow.arrowsCount;
    }
}

void Menu::drawFight() const {
    Map.drawLayer(graphics, fight().layer);
    player.draw2(graphics);
    vamp.draw(graphics);
    // On level1 the boss lies beneath coins and flashes, on level2 above them, hence the two
    // places.
    if (state == State::level1) boss1.draw(graphics);
    coin.draw(graphics);
    splash.draw(graphics);
    if (state == State::level2) boss1.draw(graphics);

    // Leaves at once, so neither the hearts nor the tally show behind the sign.
    if (player.health <= 0) return graphics.draw(gameoverSign, 0, 0);
    drawUI();
    printSign(num(vamp.countOfVamps), tallyPlace.x, tallyPlace.y);
    if (vamp.countOfVamps <= 0) graphics.draw(clearSign, 0, 0);
}

void Menu::level8() const {
    Map.drawLayer(graphics, "level8");
    player.draw2(graphics);
    boss1.draw(graphics);
    bossbullet.draw(graphics);
    splash.draw(graphics);

    if (player.health > 0) drawUI();
    // Victory is tested first: if the last boss and the player are both gone, the clear sign
    // shows.
    if (boss1.allBosses1.empty()) {
        graphics.draw(clearSign, 0, 0);
    } else if (player.health <= 0) {
        graphics.draw(gameoverSign, 0, 0);
    }
}

void Menu::roguelike() const {
    Map.drawLayer(graphics, "level2");
    player.draw2(graphics);
    vamp.draw(graphics);
    boss1.draw(graphics);
    bossbullet.draw(graphics);
    splash.draw(graphics);
    coin.draw(graphics);

    drawUI();
    printSign(num(player.currentScore), tallyPlace.x, tallyPlace.y);
    if (player.health <= 0) graphics.draw(gameoverSign, 0, 0);
}

/// The weapon and the hearts, which every fight shows.
void Menu::drawUI() const {
    // Without a bow the kicks show whatever the mode says.
    const bool showsKicks = player.attackVisibleMode || !player.bow;
    graphics.draw(showsKicks ? sword.texture : arrow.bow_texture, 12, 412);
    graphics.print(game_font,
                   showsKicks ? fmt::format("{}/{}", player.armorCount, Player::maxArmorCount)
                              : fmt::format("{}/{}", arrow.arrowsCount, Arrow::totalArrowsCount),
                   88, 412);
    // The first heart is at x 352, the fourth at 448. A health of 0 or -1 draws none.
    for (int i = 1; i <= player.health; ++i) graphics.draw(player.heart, 320 + 32 * i, 412);
}

}  // namespace k7::arcade
