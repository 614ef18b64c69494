/*
 * Runs the battle: each update moves the modules on and then lets run_ look for an end, while a
 * click is offered in turn to the messages, the turn, the enemies, the spells, the items and the
 * shop. run_ sets a new run up in two steps, on entering and once the screen has faded in, and
 * plays the endings. The pause menu and the shop are other states, so the battle's update rests
 * while they show.
 */
#include <cmath>

#include "abilities/coffeePot.hpp"
#include "abilities/item/item.hpp"
#include "abilities/spells/spells.hpp"
#include "abilities/tutorialManager.hpp"
#include "battle/marker.hpp"
#include "battle/player/mutators.hpp"
#include "battle/player/player.hpp"
#include "extras/console.hpp"
#include "frame/cards.hpp"
#include "frame/game.hpp"
#include "frame/timeFormat.hpp"
#include "platform/strings.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "screens/battle/run.hpp"
#include "screens/battle/turn.hpp"
#include "services/audio.hpp"
#include "services/clickable.hpp"
#include "services/hint.hpp"
#include "services/message.hpp"
#include "world/coffeeStand.hpp"
#include "world/weather.hpp"

namespace k7 {
namespace {

/// The battle.
class GamefieldScreen : public Screen {
public:
    explicit GamefieldScreen(Modules& modules) : Screen(modules, "gamefield") {
        addCaller({.tag = "pause",
                   .box = {1088, 532},
                   .texture = m.texture("characters/pauseButton"),
                   .handler = [this] { pause(); },
                   .isShown = [this] { return isPausable(); }});
    }

    /// Every other way in returns to the run that is under way.
    void enter() override {
        // init replaces the items and enemies and resets the run's flags, so a return from
        // "pausestate" or "coffeePot" must not reach it.
        if (m.game.previousGamestate == "upgradeScreen") run_.init();
    }
    void fadedIn() override { run_.initAfterLoad(); }
    bool tiltsWhileFading() const override { return true; }

    void update(double dt) override {
        m.weather.updateWeather(dt);
        m.marker.update(dt);
        m.enemy.update(dt);
        m.player.update(dt);
        m.spells.update(dt);
        m.hint.update();
        m.item.update(dt);
        m.coffee.externalUpdate();
        // The mutator clicks at the first enemy in every update. The test for an empty list must
        // come first, since front() on an empty container is undefined.
        if (m.mutators.isOn("botnet") && !m.enemy.allEnemies.empty()) {
            m.game.simulateClick(m.enemy.allEnemies.front()->box().corner());
        }
        applyShocker();
        // Last, so that a death in this same update, the shocker's included, is seen at once.
        run_.watchForEnd();
    }

    /// No test stops the later ones, so one click can do several things.
    void click(Vec2 point) override {
        Message& message = m.message;
        if (m.tutorialManager.isHelper) m.tutorialManager.initSpeech();
        message.closeItem(point);
        message.closeCard(point);
        message.closeSpell(point);

        turn_.click(point);
        m.enemy.shootDrones(point);
        m.spells.click(point);
        m.item.clickFalling(point);
        m.item.clickHeld(point);
        m.coffee.click(point);
        // The shop's own controls must not get the click that opened it.
        if (m.game.gamestate != name()) return;

        // An open item card keeps the click from the buttons: it throws the item if it hits the
        // throw box. An open spell or card also blocks them, so a click that closes nothing cannot
        // pause the game.
        if (message.item.isActivate) {
            if (collision(point, message.throwBox())) m.item.throwShownItem();
        } else if (!message.spell.isActivate && !message.card.isActivate) {
            m.clickable.activateCallers(point);
        }
        m.marker.collision(point);
        // The avatar answers with its stats only while the player may attack.
        if (m.player.canAttack && collision(point, m.player.box())) message.initCard("Stats");
    }

    // The b key empties the health of all enemies, clears them away, brings the next and clicks at
    // each bean on the stand.
    void keypressed(std::string_view key) override {
        if (key != "b") return;
        for (const EnemyPtr& enemy : m.enemy.allEnemies) enemy->health = 0;
        m.enemy.removeDefused();
        m.enemy.createNext();
        for (const CoffeeBean& bean : m.coffeeStand.allBeans) m.game.simulateClick(bean.box().corner());
    }

    // Later calls paint over earlier ones: the weather covers the fighters and the corner text,
    // and the game-over line covers the weather.
    void draw() const override {
        // Falls from 1 to 0 and rises again once per unit of the clock: 1 at 0, 0 at 0.5, 1 at 1.
        // The avatar and the turn pointer share it and so blink together.
        const double alphaPointer = std::abs(std::cos(m.clock() * pi));
        drawScenery();
        m.item.drawShockerRings();
        m.enemy.draw();
        m.coffee.draw();
        m.spells.draw();
        m.player.draw(alphaPointer);
        m.item.draw();
        m.clickable.drawActionCaller();
        drawTurnPointer(alphaPointer);
        m.hint.draw();
        if (m.player.isAlive() && !isOverlaid()) drawCornerText();
        m.weather.drawWeather();
        run_.drawGameover();
        m.cards.drawMusicFact();
        m.game.dialogManager.draw(m.graphics);
        m.item.drawVampirismRings();
        m.marker.draw();
        m.message.drawMutator();
    }

private:
    bool isOverlaid() const { return m.tutorialManager.isHelper || m.console.isOpen; }
    /// A fallen avatar or a won run has nothing left to pause, so the button goes.
    bool isPausable() const { return m.player.isAlive() && !m.game.endOfGame && !isOverlaid(); }

    void pause() {
        // The pause menu would freeze a fade, and with it its own picture.
        if (!m.game.isFullyShown() || run_.isEnding()) return;
        if (isPausable()) m.game.setState("pausestate");
    }

    /// Whoever holds the shocker dies of any wound.
    void applyShocker() {
        Player& player = m.player;
        // Full health is spared: with a total of 100, the holder lives at 100 and dies at 99.
        if (!m.item.containByTag("shocker") || !player.isAlive() || player.health >= player.totalHealth) return;
        player.health = 0;
        m.audio.playSound("shock");
        m.hint.createImageHint("shocked", m.item.icons["shocker"], 50, at(player.box().corner()));
    }

    void drawScenery() const {
        // The final boss stands before flat bands that ignore the shove.
        if (m.enemy.isFinalBoss) {
            m.graphics.fillRect(wholeCanvas, palette::cream);
            m.graphics.fillRect({0, 128, win_w, 256}, palette::greyGreen);
            m.graphics.fillRect({0, 512, win_w, 64}, palette::greyGreen);
        } else {
            drawArena(m, m.game.currentFloor, m.game.currentBackground);
            m.enemy.backdrop.drawWipe();
        }
    }

    void drawTurnPointer(double alpha) const {
        const Look look{.color = white.withAlpha(alpha)};
        // The early return leaves the pointer with the player alone; otherwise it marks every
        // enemy, also after the player's death.
        if (m.player.canAttack && m.player.isAlive()) {
            return m.graphics.draw(m.game.movePointer, m.player.x + 32, 432, look);
        }
        for (const EnemyPtr& enemy : m.enemy.allEnemies) {
            m.graphics.draw(m.game.movePointer, Enemy::slot.x + 96, enemy->y + enemy->h + 64, look);
        }
    }

    void drawCornerText() const {
        // The level shows only while the floor is being shoved, and then takes the place of the
        // speedrun's time, since both stand in the same corner.
        if (m.game.shoveTable.shoveParameter_tiles > 0) {
            m.graphics.fillRect({16, 16, 256, 64}, palette::plum);
            m.text.drawBorderText("lvl: " + num(m.player.enemyCounter), 32, 16);
        } else if (m.game.speedrun) {
            m.text.drawBorderText(getSpeedrun(m.game.speedrunCounter), 32, 16);
        }
    }

    // Made with the screen and not with each run, so the timer that its constructor adds to
    // speedrunTimer is added once.
    Run run_{m};
    Turn turn_{m};
};

}  // namespace

ScreenPtr makeGamefieldScreen(Modules& m) {
    return std::make_unique<GamefieldScreen>(m);
}

}  // namespace k7
