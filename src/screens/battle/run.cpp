/*
 * Carries a run from its start to one of three endings. init clears what the last run left and
 * sets the modules up, initAfterLoad hands out what the mutators grant, and watchForEnd, called at
 * each update of the battle, picks the ending. The endings are scripts on deathTimer, and each
 * finishes through leave, which fades out, clears up, changes the state and saves.
 */
#include "screens/battle/run.hpp"

#include "abilities/coffeePot.hpp"
#include "abilities/item/item.hpp"
#include "abilities/spells/spells.hpp"
#include "abilities/tutorialManager.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/marker.hpp"
#include "battle/player/mutators.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/cards.hpp"
#include "frame/game.hpp"
#include "frame/timeFormat.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/bio.hpp"
#include "services/data.hpp"
#include "services/hint.hpp"
#include "services/message.hpp"
#include "world/actionBox.hpp"
#include "world/explorer.hpp"

namespace k7 {
void startBattleDay(Modules& m) {
    Character& character = m.roster.current();
    // Without oil the day does not begin: the player lands on the map, and neither day nor charge
    // changes.
    if (character.oilCharge <= 0) {
        m.game.setState("gamemap");
        m.audio.stopAll();
        m.explorer.initExplorer();
        return;
    }
    // The day is raised before it is shown, so a character at day 0 sees "DAY 1". Run::init relies
    // on this when it takes day 1 for the first battle.
    m.hint.createImageHint("DAY " + num(++character.day), m.item.icons["script"], 50);
    --character.oilCharge;
    m.game.setState("gamefield");
    m.audio.stopAll();
    m.audio.playSound("start");
}

Run::Run(Modules& modules) : Module(modules) {
    m.game.speedrunTimer.every(1, [this] {
        // Time spent in the pause menu or the shop does not count, because the state is then not
        // "gamefield".
        if (m.player.isAlive() && m.game.gamestate == "gamefield" && !m.game.endOfGame) ++m.game.speedrunCounter;
    });
}

void Run::init() {
    // Must come before the test for the first day, since it switches isHelper off.
    dropLeftovers();
    if (m.roster.current().day == 1) {
        m.tutorialManager.isHelper = true;
        m.tutorialManager.initSpeech();
    }
    m.marker.pickedMarkers.clear();
    gameover_ = deathTimerBoolean_ = m.game.endOfGame = false;
    m.game.speedrunCounter = 0;

    // The items go before the first enemy comes, so that none of the last run's acts on it.
    m.player.init();
    m.item.init();
    m.enemy.init();
    m.spells.init();
    m.coffee.init();

    enemyFact_.generateFact();
    loseText_ = m.random.pick(loseText);
    m.audio.init();
    m.cards.showMusicFact();
}

void Run::initAfterLoad() {
    if (m.roster.current().day == 1) {
        m.audio.stopAll();
        m.audio.playMusic("frutiger swiss");
        m.tutorialManager.isHelper = true;
    }
    if (const auto active = m.mutators.getActiveMutator()) {
        const MutatorTag card = *active;
        m.message.initMutator(std::string(card->title), card->textIn(m.game.lang),
                              card->image ? m.item.icons[*card->image] : Image());
    }
    if (constexpr MutatorTag cat = "cat"; m.mutators.isOn(cat)) {
        // Each backpack is one life: revive uses up one per death.
        for (int life = 0; life < cat->amount; ++life) grant("backpack");
        m.hint.createImageHint(withFigure(m.bio.locale("+{amount} lives"), "amount", num(cat->amount)), orange_, 80);
    }
    if (constexpr MutatorTag kit = "kitstarter"; m.mutators.isOn(kit)) {
        // The draw runs from 1 to count while at() counts from 0, hence the 1 taken off. The same
        // item may come twice.
        for (int i = 0; i < kit->amount; ++i) grant(ItemTag::at(m.random.integer(1, ItemTag::count) - 1));
        m.hint.createHint("/kit starter +" + num(kit->amount), 70, {.color = palette::greyGreen});
    }
    if (m.mutators.isOn("shocker")) grant("shocker");
}

void Run::grant(ItemTag tag) {
    m.item.createPickedItem(tag);
    m.item.activateItem(tag);
}

void Run::watchForEnd() {
    // Set by the first ending and cleared by init, so a run gets one ending, although the player
    // stays dead through many updates.
    if (deathTimerBoolean_) return;
    Player& player = m.player;
    // The blast brings no next enemy, so nothing may undo its death, not even behind the pause menu's pages.
    if (player.isDeathFinal && m.game.gameTimer.empty()) player.health = 0;

    const auto end = [this](Script ending) {
        deathTimerBoolean_ = true;
        m.game.deathTimer.script(std::move(ending));
    };
    // The order decides: giving up wins over a backpack, and a death wins over a victory in the
    // same update.
    if (player.giveup) {
        end(givingUp());
    } else if (!player.isAlive()) {
        // revive does not set deathTimerBoolean_, so the run goes on and the next death is judged
        // anew.
        m.item.containByTag("backpack") && !player.isDeathFinal ? revive() : end(death());
    } else if (m.game.endOfGame) {
        end(victory());
    }
}

void Run::revive() {
    // Counted before the backpack is removed below, hence the 1 taken off: three in hand leave
    // two.
    const int livesLeft = m.item.countByTag("backpack") - 1;
    m.player.health = ItemTag("backpack")->amount;
    m.hint.createHint("R3BORN", 50, at({m.player.x + 32, m.player.y + 32}, palette::terracotta));
    m.audio.playSound("plick");
    m.item.removePickedItem("backpack");
    if (m.mutators.isOn("cat")) m.hint.createHint(num(livesLeft) + "/" + num(MutatorTag("cat")->amount) + " lives", 50);
}

Script Run::death() {
    m.player.initDeath();
    co_await wait(1);
    m.audio.playSoundPitch("gameover", 0.9);
    co_await wait(1);
    gameover_ = true;
    m.audio.playSound("bull");
    co_await wait(0.5);
    m.audio.playSound("bull");
    enemyFact_.glide();
    m.coffee.dismiss();
    co_await wait(5);
    leave([this] {
        m.audio.stopAll();
        // This call also awards the character, so it is made once and its answer decides the whole
        // branch. A reward goes before the speedrun's result.
        if (rewardConditions()) {
            m.game.setState("rewardScreen");
            m.audio.playSound("prize3", 0.5);
        } else {
            if (m.game.speedrun) {
                m.game.setRewardScreen("Your Time: " + getSpeedrun(m.game.speedrunCounter),
                                       m.roster.picture(m.roster.currentCharacter), "you faster than 100% of players");
            }
            m.game.setState(m.game.speedrun ? Gamestate("rewardScreen") : Gamestate("upgradeScreen"));
            m.audio.playMusic("fragrant", true);
        }
        // One death in ten leaves a gift on the hub.
        if (m.random(1, 10) == 1) m.game.isBonus = true;
        // Only now, since the text above still needs the time.
        m.game.speedrunCounter = 0;
    });
}

Script Run::givingUp() {
    m.player.initDeath();
    // Giving up may come at full health, so the death is made real here.
    m.player.health = 0;
    co_await wait(0.7);
    m.hint.createHint("oh", 80, at({m.player.x, 360}));
    co_await wait(0.1);
    m.hint.createHint("no", 80, at({m.player.x, 360}));
    co_await wait(2.1);
    m.audio.playSound("bull");
    gameover_ = true;
    m.coffee.dismiss();
    m.audio.stopAll();
    m.audio.playSoundPitch("gameover", 0.9);
    co_await wait(2);
    leave([this] {
        // The award, if there is one, is made while the next state is chosen.
        m.game.setState(rewardConditions() ? Gamestate("rewardScreen") : Gamestate("upgradeScreen"));
        m.audio.stopAll();
    });
}

Script Run::victory() {
    m.coffee.dismiss();
    m.player.canAttack = false;
    co_await wait(2);
    m.roster.current().finish = true;
    m.hint.createImageHint(m.game.speedrun ? getSpeedrun(m.game.speedrunCounter) : "bad fuel end",
                           m.roster.oilIndicator, 65);
    co_await wait(3);
    leave([this] {
        m.game.setState("gamemap");
        m.actionBox.startClosingScene();
        m.audio.stopAll();
        double& best = m.roster.current().speedrun;
        // 0 stands for no time yet. The first run of 300 is kept, a later 280 replaces it, and 310
        // changes nothing.
        if (best == 0 || m.game.speedrunCounter < best) best = m.game.speedrunCounter;
    });
}

void Run::leave(std::function<void()> arrive) {
    m.game.fadeOut(1, [this, arrive = std::move(arrive)] {
        // Runs when the fade has ended. The clearing comes first, so that it cannot undo what
        // arrive sets up, and the saving last, so that awards and best times are in it.
        dropLeftovers();
        // Whoever fell together with the last enemy has not won.
        if (gameover_) m.game.endOfGame = false;
        arrive();
        m.data.saveData();
    });
}

void Run::dropLeftovers() {
    Game& game = m.game;
    // speedrunTimer is left out, since its counter is added only once, in the constructor.
    for (Timer* timer : {&game.gameTimer, &game.extraTimer, &game.deathTimer, &game.modEnemyTimer}) timer->destroy();
    game.flux.clear();
    game.timeHold = false;
    game.shoveTable = {};
    game.circ.r = 0;
    game.dialogManager.close();
    m.audio.sceneMute = m.tutorialManager.isHelper = false;
    m.message.closeAll();
    m.enemy.clearArena();
    m.marker.clear();
}

bool Run::rewardConditions() {
    const auto award = [this](bool isEarned, CharacterName name, std::string_view shownName, std::string desc) {
        // A character already unlocked counts as no award, so the chain below goes on to the next
        // one.
        if (!isEarned || !m.roster.isLocked(name)) return false;
        m.roster.awardCharacter(name, shownName, std::move(desc));
        return true;
    };
    // Kept from run to run. The chain below stops at its first award, so whoever earns the
    // observer and the drone together gets the drone at a later ending.
    isDroneEarned_ |= m.player.droneUnlock;
    return award(m.roster.totalEnemyCounter >= 111, "alien observer", "Alien Observer", "that guy from game logo") ||
           award(isDroneEarned_, "drone", "Drone", "for hacking a drone") ||
           award(m.item.unlockedItems.size() >= ItemTag::count, "calendula", "calendula", "fragrant flower");
}

void Run::drawGameover() const {
    if (!gameover_) return;
    const std::string line = m.bio.locale(loseText_);
    m.text.drawBorderTextWithBgHint(line, m.text.centerCalculatorX(line), 296);
    enemyFact_.draw();
}

}  // namespace k7
