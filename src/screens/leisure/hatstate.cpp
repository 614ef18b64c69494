/*
 * Shows a grid of all hats and lets the player put on an owned one or take off the one worn. The
 * choice lives in the hat module's optional worn, which click changes and draw reads, so the model
 * follows at once. Some characters cannot wear hats; for them the grid stays visible but its cells
 * do not react.
 */
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "screens/leisure/wardrobeScreen.hpp"
#include "services/audio.hpp"
#include "services/clickable.hpp"
#include "world/explorer.hpp"
#include "world/hat.hpp"

namespace k7 {
namespace {

/// The hats, reached from the carousel or from the closet on the map.
class HatstateScreen : public WardrobeScreen {
public:
    explicit HatstateScreen(Modules& modules) : WardrobeScreen(modules, "hatstate") {
        addButton({.text = "map", .at = {1128, 15}, .destination = "gamemap", .callback = [this] {
                       m.explorer.initExplorer();
                   }});
    }

    // Set on each entry, because the screen can be reached from more than one place and "back"
    // must lead to the latest.
    void enter() override { back_.destination = m.game.previousGamestate; }

    void click(Vec2 point) override {
        clickableActivateBackRule(point);
        if (m.hat.worn && collision(point, takeOffBox)) {
            m.hat.worn.reset();
            m.audio.playSound("type");
        }
        // Only owned hats are tested, so a click on a blackened cell has no effect.
        for (const HatTag hat : m.hat.playerEquips) {
            if (!wearsHats() || !collision(point, cell(hat.index()))) continue;
            m.hat.worn = hat;
            m.audio.playSound("menu");
        }
    }

    void draw() const override {
        drawBackdrop(m);
        m.clickable.draw();
        for (const HatTag hat : HatTag::all()) {
            m.hat.drawIcon(hat, drawCell(cell(hat.index())), m.hat.hasEquip(hat) ? white : black);
        }

        const auto worn = m.hat.worn;
        // A hat stays chosen when the character cannot wear it; it is merely not shown, and the
        // "no hat" text takes its place.
        if (worn && wearsHats()) {
            drawTitle(worn->view());
            drawModel();
            m.hat.draw(m.roster.currentCharacter, model.x, model.y + slide());
            if ((*worn)->rare) drawCaption("limited edition", palette::purple);
        } else {
            m.text.drawBorderTextCentered("no hat :(", panel, 256 - slide(), {.maxWidth = panel.w});
        }
        if (!worn) return;
        drawFooter(m.hat.playerEquips.size(), HatTag::count);
    }

private:
    bool wearsHats() const { return m.roster.currentCharacter->wearsHats; }

    void clickableActivateBackRule(Vec2 point) {
        m.clickable.forButtonAt(
            point, [this](const Button& button) { m.game.screenChange(button.destination, button.callback); });
    }

    // This initializer runs before the constructor's body, so the back button is added ahead of
    // "map". The reference stays valid only as long as adding buttons does not move the earlier
    // ones.
    Button& back_ = addBackButton("chselect");
};

}  // namespace

ScreenPtr makeHatstateScreen(Modules& m) {
    return std::make_unique<HatstateScreen>(m);
}

}  // namespace k7
