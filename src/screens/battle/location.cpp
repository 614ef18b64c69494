/*
 * Shows the name and description of the current place over the floor and landscape of the paused
 * battle. It only reads the game's state, so opening the page changes nothing in the run, and its
 * one button leads back to the pause menu.
 */
#include "frame/game.hpp"
#include "frame/text.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "services/bio.hpp"
#include "services/clickable.hpp"

namespace k7 {
namespace {

/// The pause menu's page about the place of the battle.
class LocationScreen : public Screen {
public:
    explicit LocationScreen(Modules& modules) : Screen(modules, "location") {
        addButton({.text = "back", .at = {15, 640}, .destination = "pausestate"});
    }

    void click(Vec2 point) override { m.clickable.clickableActivateAtOnce(point); }

    void draw() const override {
        const Game& game = m.game;
        // "mountains_sign" shares the name and description of "mountains"; any other place is
        // looked up as it is.
        const BackgroundName place = game.currentLocation == "mountains_sign" ? "mountains" : game.currentLocation;
        drawArena(m, game.currentFloor, game.currentBackground);
        m.text.drawBorderTextCentered(place.view(), {}, 200);
        // A place without a description shows its name alone, without an empty box.
        if (const std::string_view description = Bio::location(place); !description.empty()) {
            m.text.drawTextCenteredHelperWithBg(wrapText(description, 32), {}, 320, {.font = Face::hint},
                                                palette::plum);
        }
        m.clickable.draw();
    }
};

}  // namespace

ScreenPtr makeLocationScreen(Modules& m) {
    return std::make_unique<LocationScreen>(m);
}

}  // namespace k7
