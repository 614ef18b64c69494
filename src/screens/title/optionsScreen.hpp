#pragma once

#include "frame/game.hpp"
#include "screens/screen.hpp"
#include "services/clickable.hpp"

namespace k7 {

/// A page that both the main menu and the pause menu open, and whose "back" returns to whichever did.
class OptionsScreen : public Screen {
public:
    OptionsScreen(Modules& modules, Gamestate name) : Screen(modules, name) { addBackButton("mainmenu"); }

protected:
    void clickBack(Vec2 point) {
        m.clickable.forButtonAt(point, [this](const Button& back) {
            if (m.game.previousGamestate == "pausestate") {
                m.game.setState("pausestate");
            } else {
                m.game.screenChange(back.destination);
            }
        });
    }
};

}  // namespace k7
