/*
 * Lists the mutators as cards and switches them by a click. Until some character has finished the
 * game, the cards show question marks and clicks on them do nothing; click() and draw() ask the
 * roster the same question. A row's number serves as the mutator's index in both. A toggle is
 * announced, applied to the others and saved at once.
 */
#include "battle/player/mutators.hpp"
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "platform/random.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "screens/listScreen.hpp"
#include "services/audio.hpp"
#include "services/bio.hpp"
#include "services/clickable.hpp"
#include "services/data.hpp"
#include "services/hint.hpp"

namespace k7 {
namespace {

/// The extras: the mutators, which open once somebody has won.
class ItemstoreScreen : public ListScreen {
public:
    explicit ItemstoreScreen(Modules& modules) : ListScreen(modules, "itemstore", "mutator") {
        addBackButton("mainmenu");
        addButton({.text = "go", .at = {1128, 15}, .destination = "upgradeScreen"});
    }

    void update(double) override {
        m.clickable.update();
        m.hint.update();
    }

    void click(Vec2 point) override {
        m.clickable.clickableActivate(point);
        for (int row = firstRow(); row < endRow(); ++row) {
            // The hit box is 125 wide and starts at the row's left edge, so a click further right
            // on the card toggles nothing.
            if (m.roster.isFinishedByAnyCharacter() && collision(point, {116, rowY(row), 125, 128})) {
                toggle(MutatorTag::at(row));
            }
        }
        m.clickable.activateCallers(point);
    }

    void draw() const override {
        drawBackdrop(m, "upgradeScreen", "flower_tile", 11);
        drawStrip(m, "mountains");
        m.clickable.draw();
        for (int row = firstRow(); row < endRow(); ++row) {
            const MutatorTag mutator = MutatorTag::at(row);
            const double y = rowY(row) + 16 * m.game.slideY;
            if (m.roster.isFinishedByAnyCharacter()) {
                // A mutator that is off is given an empty image, so the logo marks the active one.
                drawCard(y, m.mutators.isOn(mutator) ? mod_logo : Image(), mutator->title,
                         mutator->textIn(m.game.lang));
            } else {
                drawCard(y, {}, "???", "??? ?????? ??");
            }
        }
        drawArrows();
        m.hint.draw();
    }

private:
    // Must not exceed the number of mutator tags, since the rows are passed to MutatorTag::at().
    int rowCount() const override { return mutatorCardCount; }

    // The save comes last so that it records the state after the other mutators were switched off
    // too. The hint appears at a random height, which makes quick toggles less likely to cover
    // each other's text.
    void toggle(MutatorTag mutator) {
        const bool isOn = m.mutators.toggle(mutator);
        m.hint.createHint(m.bio.locale(mutator->title) + m.bio.locale(isOn ? " is enabled" : " is disabled"), 45,
                          at({116, m.random(1, win_h)}, isOn ? palette::greyGreen : palette::terracotta));
        m.mutators.disableAllMutatorsExcept(mutator);
        m.audio.playSound("mut");
        m.data.saveData();
    }

    Image mod_logo = m.texture("extra");
};

}  // namespace

ScreenPtr makeItemstoreScreen(Modules& m) {
    return std::make_unique<ItemstoreScreen>(m);
}

}  // namespace k7
