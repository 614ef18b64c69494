/*
 * Fills the settings page with tick boxes and passes clicks and drawing on to Clickable, which
 * keeps the boxes. Each box holds two closures: one reads the state afresh at each drawing, the
 * other changes it and makes a sound. The state itself lives in other modules, so a change made
 * elsewhere shows here too.
 */
#include "extras/console.hpp"
#include "frame/cards.hpp"
#include "platform/platform.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "screens/title/optionsScreen.hpp"
#include "services/audio.hpp"

namespace k7 {
namespace {

/// Switches that hold until the game is closed.
class SettingsScreen : public OptionsScreen {
public:
    explicit SettingsScreen(Modules& modules) : OptionsScreen(modules, "settings") {
        // These flags mean muted, so a tick stands for false.
        addSwitch("music", m.audio.mute_music, false);
        addSwitch("sounds", m.audio.mute_sounds, false);
        // Without this row the later ones move up: "console" is then the third box, at height 300,
        // instead of the fourth, at 370.
        if (m.game.isDesktop()) {
            m.clickable.createCheckBox({"fullscreen", [this] { return m.platform.window.isFullscreen(); },
                                        [this] {
                                            m.console.cmd_fullscreen();
                                            clickSound();
                                        }});
        }
        addSwitch("console", m.game.isConsoleUnlock);
        m.clickable.createCheckBox({"greenmode", [this] { return m.game.isGreenMode; },
                                    [this] {
                                        m.game.isGreenMode = !m.game.isGreenMode;
                                        // The flag is read after the flip, so "nv" marks switching
                                        // on.
                                        m.game.isGreenMode ? m.audio.playSound("nv") : clickSound();
                                    }});
        addSwitch("timer", m.game.speedrun);
    }

    void click(Vec2 point) override {
        m.clickable.activateCheckBoxes(point);
        clickBack(point);
    }

    void draw() const override {
        drawPauseBackdrop(m);
        m.clickable.draw();
        m.cards.drawInfoFact();
    }

private:
    /// The box is ticked while the flag equals `tickedWhen`.
    void addSwitch(std::string tag, bool& flag, bool tickedWhen = true) {
        // Both closures refer to the flag itself, which must outlive the box.
        m.clickable.createCheckBox({std::move(tag), [&flag, tickedWhen] { return flag == tickedWhen; },
                                    [this, &flag] {
                                        flag = !flag;
                                        // Comes after the flip, so turning sounds on is heard and
                                        // turning them off is silent.
                                        clickSound();
                                    }});
    }

    void clickSound() { m.audio.playSoundRandom("po", "po2"); }
};

}  // namespace

ScreenPtr makeSettingsScreen(Modules& m) {
    return std::make_unique<SettingsScreen>(m);
}

}  // namespace k7
