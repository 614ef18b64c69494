/*
 * Plays the ending as a timed script: a farewell naming the current character, that character's
 * closing line, then a fade to the next screen. enter() chooses the script by m.game.endOfGame,
 * and update() drives the timer it runs on. Clicks are swallowed, so the script alone sets the
 * pace.
 */
#include <fmt/core.h>

#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "screens/allActions.hpp"
#include "services/audio.hpp"
#include "services/data.hpp"

namespace k7 {
namespace {

/// The ending: a farewell, and the character's last word.
class EndOfGameScreen : public Screen {
public:
    explicit EndOfGameScreen(Modules& modules) : Screen(modules, "endOfGame") {}

    void enter() override {
        // Clears what an earlier visit may have left, so that two scripts don't run side by side.
        endOfGameTimer.destroy();
        // The exchange also lowers the flag, so the ending plays once for a win and a later visit
        // takes leaveForHub().
        endOfGameTimer.script(std::exchange(m.game.endOfGame, false) ? playEnding() : leaveForHub());
    }

    void update(double dt) override { endOfGameTimer.update(dt); }
    void click(Vec2) override {}

    void draw() const override {
        m.graphics.draw(m.game.backgrounds["endOfGame"], 0, 0);
        m.game.dialogManager.draw(m.graphics);
    }

private:
    Script playEnding() {
        Gamestate destination = "profile";
        if (m.roster.isLocked("architector")) {
            destination = "rewardScreen";
            // The award and the save come before the waits, which add up to 21, so quitting during
            // the text doesn't lose the character.
            m.roster.awardCharacter("architector", "Architector", "kavrel7 kill award");
            m.data.saveData();
        }

        const CharacterName name = m.roster.currentCharacter;
        DialogBox& dialog = m.game.dialogManager;
        co_await wait(1);
        dialog.show(
            {.text = fmt::format("And so Kavrel7 is beaten, at least until the next quarter. The rigs fall quiet, "
                                 "the coffee is free, and the {} drives off into the sunset with the last of "
                                 "the oil, saying...",
                                 name.view())});
        co_await wait(11);
        dialog.show({.text = std::string(name->closingLine), .image = m.roster.picture(name)});
        co_await wait(8);
        dialog.close();
        co_await wait(1);
        // destination is captured by value, as the script's locals may be gone when the fade ends.
        m.game.fadeOut(1, [this, destination] {
            m.game.setState(destination);
            m.audio.playMusic("butterflies", true);
        });
    }

    /// Without a won campaign there is nothing to tell.
    Script leaveForHub() {
        co_await wait(2);
        m.game.fadeOut(1, [this] { m.game.setState("upgradeScreen"); });
    }

    Timer endOfGameTimer;
};

}  // namespace

ScreenPtr makeEndOfGameScreen(Modules& m) {
    return std::make_unique<EndOfGameScreen>(m);
}

}  // namespace k7
