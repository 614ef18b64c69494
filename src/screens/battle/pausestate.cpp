/*
 * Offers the ways out of a paused battle as a column of buttons, each leading to another state.
 * The run itself is left alone, except by "leave battle", which only marks the player as giving
 * up.
 */
#include "battle/player/player.hpp"
#include "frame/game.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "services/clickable.hpp"

namespace k7 {
namespace {

/// The pause menu. The battle stands still behind it, but its turn goes on behind the pages that the menu opens.
class PausestateScreen : public Screen {
public:
    explicit PausestateScreen(Modules& modules) : Screen(modules, "pausestate") {
        addButton({.text = "return", .at = {480, 174}, .destination = "gamefield"});
        addButton({.text = "location", .at = {480, 238}, .destination = "location"});
        addButton({.text = "items", .at = {480, 302}, .destination = "tutorial"});
        addButton({.text = "settings", .at = {480, 366}, .destination = "settings"});
        addButton({.text = "language", .at = {480, 430}, .destination = "langselect"});
        // The destination is the battle again and not the hub: the run's watchForEnd finds giveup
        // there and plays the farewell. extraTimer is emptied first, so that nothing still pending
        // on it breaks in.
        addButton({.text = "leave battle", .at = {480, 494}, .destination = "gamefield", .callback = [this] {
                       m.game.extraTimer.destroy();
                       m.player.giveup = true;
                   }});
    }

    void click(Vec2 point) override { m.clickable.clickableActivateAtOnce(point); }

    void draw() const override {
        drawPauseBackdrop(m);
        m.clickable.draw();
    }
};

}  // namespace

ScreenPtr makePausestateScreen(Modules& m) {
    return std::make_unique<PausestateScreen>(m);
}

}  // namespace k7
