/*
 * Shows the splash for three seconds, then fades out and moves on to the menu, or to the language
 * choice on a first launch. update() counts the time and starts the fade, whose callback is
 * leave(). Clicks are ignored, so the splash can't be skipped by one.
 */
#include "battle/player/roster.hpp"
#include "frame/cards.hpp"
#include "frame/game.hpp"
#include "frame/text.hpp"
#include "platform/platform.hpp"
#include "screens/allActions.hpp"
#include "services/audio.hpp"

namespace k7 {
namespace {

/// The studio's splash at the start.
class IntroScreen : public Screen {
public:
    explicit IntroScreen(Modules& modules) : Screen(modules, "intro") {}

    void enter() override { intro_timer = 0; }

    void update(double dt) override {
        intro_timer += dt;
        if (intro_timer < 3) return;
        // Without the reset each following frame would start another fade. The count needs 3 again
        // to get here, while the fade takes 1.
        intro_timer = 0;
        m.cards.showMusicFact();
        m.game.fadeOutInPlace(1, [this] { leave(); });
    }

    void click(Vec2) override {}

    void draw() const override {
        constexpr Band column{80, win_w};
        m.graphics.tile(m.game.bgTiles["plain"], wholeCanvas, {m.game.slideBg_x, 0});
        m.graphics.draw(m.roster.picture("alien observer"), 320, 280);
        m.text.drawBorderTextCentered("Brannoxstudio", column, 280, {.color = palette::terracotta});
        m.text.drawTextCentered("presents", column, 340);
        m.text.drawBorderTextCenteredWithBg("2024 Kavrel7. All rights reserved.", {}, 432,
                                            {.font = Face::hint, .color = palette::greyGreen}, palette::plum);
    }

private:
    void leave() {
        m.platform.print("INTRO END");
        m.audio.playMusic("fragrant", true);
        // The exchange lowers firstLaunch as it reads it, so a return to the intro in the same run
        // goes to mainmenu.
        m.game.setState(std::exchange(m.game.firstLaunch, false) ? Gamestate("langselect") : Gamestate("mainmenu"));
    }

    double intro_timer = 0;
};

}  // namespace

ScreenPtr makeIntroScreen(Modules& m) {
    return std::make_unique<IntroScreen>(m);
}

}  // namespace k7
