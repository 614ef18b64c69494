/*
 * Runs a golf match in which a swinging meter sets the strength of the shot and a random wind
 * multiplies it. updateMinigolf() drives the meter, the ball's flight and the scripts for the
 * ending, so all of them stand still unless it is called. shoot() starts a flight, and land()
 * judges it, passing a hit to sink(). The match ends in win() or lose(), which wait a little
 * before they leave the screen.
 */
#include "world/golf.hpp"

#include <algorithm>
#include <utility>

#include "abilities/spells/spells.hpp"
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "frame/meters.hpp"
#include "platform/random.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/data.hpp"
#include "services/hint.hpp"

namespace k7 {
namespace {

int drawWind(Random& random) {
    return random.integer(GolfCollector::minForce, GolfCollector::maxForce);
}

}  // namespace

void Golf::initGolf() {
    // The old flight and scripts go first, or they would land a ball or end a match in the new
    // one. A prize still owed is kept.
    minigolfFluxGroup_.clear();
    minigolfTimer_.destroy();
    golfCollector = {.direction = golfCollector.direction, .force = drawWind(m.random)};
}

void Golf::updateMinigolf(double dt) {
    GolfCollector& match = golfCollector;
    if (match.isJump && match.trackMoves > 0) {
        // The clamp stops exactly on 0 or meterMax, which is what makes the equality tests below
        // reliable.
        match.energy = std::clamp(match.energy + match.speed * dt * match.direction, 0.0, meterMax);
    }
    if (match.energy == meterMax) match.direction = -1;
    if (match.energy == 0) match.direction = 1;

    minigolfFluxGroup_.update(dt);
    minigolfTimer_.update(dt);
}

void Golf::shoot() {
    GolfCollector& match = golfCollector;
    if (!match.isJump || match.trackMoves == 0 || match.isWon()) return;
    match.ball_x = match.tee.x;
    match.isJump = false;
    m.audio.playSound("golfkick");
    // With wind 8, an energy of 88 flies 704 pixels, from the tee at 256 to the hole's x of 960.
    minigolfFluxGroup_.to(3, {{match.ball_x, match.tee.x + match.energy * match.force}}).oncomplete([this] { land(); });
}

void Golf::land() {
    GolfCollector& match = golfCollector;
    if (collision(ball.boxAt(match.ball_x, match.tee.y), texture_hole.boxAt(match.hole.x, match.hole.y))) {
        sink();
    } else {
        // Only a miss costs a shot, as sink() refills them. At zero shoot() refuses, so lose()
        // starts once a match.
        --match.trackMoves;
    }
    if (match.ball_x > win_w) {
        call("out of bounds");
        m.audio.playSound("type");
    }
    if (match.trackMoves == 0) minigolfTimer_.script(lose());
    match.isJump = true;
    match.force = drawWind(m.random);
}

void Golf::sink() {
    GolfCollector& match = golfCollector;
    m.audio.playSound("hole");
    m.audio.playSound("clap");
    call("PAR");
    match.trackMoves = 3;
    ++match.track;
    match.speed += 50;
    // Sinking hole 11 raises the track to 12, which counts as won.
    if (match.isWon()) minigolfTimer_.script(win());

    m.game.shove(3, [this, track = match.track] {
        const bool isOnCourse = m.game.gamestate == "minigolf";
        if (isOnCourse && track < GolfCollector::holeCount) m.hint.createHint("track #" + num(track), 60);
    });
}

void Golf::call(const char* text) {
    m.hint.createImageHint(text, m.spells.spellIcons["holeSpell"], 64);
}

void Golf::claimPrize() {
    // The flag is cleared as it is read, so the script and an outside caller cannot both pay out.
    if (!std::exchange(isPrizeOwed_, false)) return;
    if (m.roster.isLocked("golfer")) {
        m.roster.awardCharacter("golfer", "Golfer", "for rich only");
    } else {
        m.spells.createFee();
    }
    m.data.saveData();
}

Script Golf::win() {
    // Set before the first wait, so that the prize can still be claimed if the script is cut off.
    isPrizeOwed_ = true;
    // Read before claimPrize(), which may award the golfer and so change the answer that picks the
    // next screen.
    const bool unlocks = m.roster.isLocked("golfer");
    co_await wait(unlocks ? 1 : 2);
    claimPrize();
    co_await wait(1);
    // A player who has clicked "back" is on the way to the map already.
    if (!m.game.isFullyShown()) co_return;
    const Gamestate goal = unlocks ? Gamestate("rewardScreen") : Gamestate("upgradeScreen");
    m.game.fadeOut(1, [this, goal] { m.game.setState(goal); });
}

Script Golf::lose() {
    co_await wait(1);
    call("game over");
    m.audio.playSound("type");
    co_await wait(1);
    if (!m.game.isFullyShown()) co_return;
    m.game.fadeOutInPlace(1, [this] { m.game.setState("gamemap"); });
}

}  // namespace k7
