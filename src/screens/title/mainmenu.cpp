/*
 * Runs the main menu: four text entries, icons for ranking, language and settings, and a decorated
 * backdrop. update() marks the entry under the pointer, and draw() reads that mark to colour it
 * and put ">" beside it. click() tests the boxes afresh instead of using the mark, so it depends
 * on the click's point alone. Entries, buttons and callers leave through screenChange().
 */
#include "battle/enemy/enemy.hpp"
#include "battle/player/roster.hpp"
#include "extras/rest.hpp"
#include "frame/cards.hpp"
#include "frame/game.hpp"
#include "frame/text.hpp"
#include "frame/timeFormat.hpp"
#include "platform/platform.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "services/audio.hpp"
#include "services/bio.hpp"
#include "services/clickable.hpp"

namespace k7 {
namespace {

class MainmenuScreen : public Screen {
public:
    explicit MainmenuScreen(Modules& modules) : Screen(modules, "mainmenu") {
        // Read once, when the screen is built, so a later change of the flag adds or removes no
        // button.
        if (m.game.isModLoader) {
            addButton({.texture = m.texture("characters/modload"), .at = {1088, 208}, .destination = "modload"});
        }
        addCaller(
            {.tag = "rank", .box = {1088, 424}, .texture = m.texture("characters/leaderboard"), .handler = [this] {
                 m.game.screenChange("toprank");
                 m.rest.createThread();
             }});
        // The address is kept so that enter() can change the picture. It must stay valid while
        // further callers are added, as the settings icon is right after.
        lang_ =
            &addCaller({.tag = "lang", .box = {128, 512}, .texture = m.texture("characters/lang"), .handler = [this] {
                            m.game.screenChange("langselect");
                        }});
        addCaller({.tag = "settings", .box = {1088, 532}, .texture = m.texture("characters/sh"), .handler = [this] {
                       m.game.screenChange("settings");
                       m.cards.showInfoFact("in-game", getPlaytime(m.game.playtime));
                   }});
    }

    // Runs at each entry because the language may have changed since. If the code matches no known
    // language, the icon keeps the picture it had.
    void enter() override {
        if (const auto language = Language::find(m.game.lang)) lang_->texture = m.bio.flags[*language];
    }

    void update(double) override {
        m.rest.update();
        for (MenuButton& button : menuButtons) {
            const bool isOver = collision(m.pointer(), box(button));
            // isSelect still holds the last frame's answer here, so the sound plays as the pointer
            // arrives and not on each frame it stays. It is silent while alphaGame differs from 1,
            // but the mark is updated all the same.
            if (isOver && !button.isSelect && m.game.alphaGame == 1) m.audio.playSound("perc");
            button.isSelect = isOver;
        }
        m.clickable.update();
    }

    void click(Vec2 point) override {
        for (const MenuButton& button : menuButtons) {
            if (collision(point, box(button))) m.game.screenChange(button.tag);
        }
        m.clickable.forButtonAt(point, [this](const Button& button) { m.game.screenChange(button.destination); });
        m.clickable.activateCallers(point);
    }

    void draw() const override {
        drawBackdrop(m, "main", "gftile4");
        drawStrip(m, "mountains");
        for (const MenuButton& button : menuButtons) drawEntry(button);
        m.text.drawBorderText(Game::version, 15, 640);
        drawTitle();
        m.clickable.draw();
        m.clickable.drawActionCaller();
        drawFigures();
        m.cards.drawMusicFact();
        m.cards.drawInfoFact();
    }

private:
    // orig is the untranslated label and is looked up at each use, so the menu follows the
    // language. tag is the screen the entry leads to, and y its height without the slide.
    struct MenuButton {
        std::string_view orig;
        Gamestate tag;
        double y;
        bool isSelect = false;
    };

    // Measured from the translated label, so the clickable width changes with the language and
    // matches the text the player sees.
    Rect box(const MenuButton& button) const {
        const std::string label = m.bio.locale(button.orig);
        return {544, button.y, m.text.calculatorW(label), m.text.calculatorH(label)};
    }

    void drawEntry(const MenuButton& button) const {
        const double y = button.y + 16 * m.game.slideY;
        m.text.drawBorderTextObj(m.bio.locale(button.orig), 544, y,
                                 button.isSelect ? palette::terracotta : palette::cream);
        if (button.isSelect) m.text.drawBorderText(">", 480, y, {.color = palette::terracotta});
    }

    void drawTitle() const {
        m.graphics.fillRect({0, 160, win_w, 32}, palette::plum);
        // The bar is 0.4 pixels wide per percent: 50 gives 20 and a full battery 40. Where no
        // charge is known it is painted full. The logo is drawn after it and so lies on top where
        // they meet.
        m.graphics.fillRect({944, 102, 0.4 * batteryPercent().value_or(100), 32}, palette::terracotta);
        m.graphics.draw(logo_, 640, 180, {.ox = logo_.w() / 2, .oy = logo_.h() / 2});
        m.text.drawBorderText("kavrel7", 492, 148, {.color = palette::greyGreen});
    }

    // Each shadow is painted before its figure, so the figure covers it. Shadows stand still while
    // the figures sway by the same wobble, the last one sideways against the first. The scale of
    // -1 mirrors the drone.
    void drawFigures() const {
        const double wobble = m.game.wobble();
        m.graphics.draw(m.roster.shadow, 300, 540);
        m.graphics.draw(m.roster.picture("alien observer"), 300 + wobble, 440 + wobble, {.r = wobble / 100});
        m.graphics.draw(m.roster.shadow, 120, 420);
        m.graphics.draw(m.enemy.res["drone"], 248, 270 + 4 * wobble, {.r = wobble / 50, .sx = -1});
        m.graphics.draw(m.roster.shadow, 828, 572, {.sx = 2});
        m.graphics.draw(m.enemy.res["btt-d1"], 828 - wobble, 348 + wobble);
    }

    MenuButton menuButtons[4] = {{"arena", "chselect", 280},
                                 {"extras", "itemstore", 360},
                                 {"items", "secrets", 440},
                                 {"credits", "credits", 520}};
    // Points at a caller held by the clickable module; this screen doesn't own it.
    ActionCaller* lang_;
    Image logo_ = m.texture("logo");
};

}  // namespace

ScreenPtr makeMainmenuScreen(Modules& m) {
    return std::make_unique<MainmenuScreen>(m);
}

}  // namespace k7
