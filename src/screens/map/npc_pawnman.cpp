/*
 * Runs the pawn shop over the current character's bag. A click on an entry selects it, opens a
 * dialogue with an offer and marks the entry as graded; "sell" then swaps it for money. An offer
 * stands only while there is both a selection and an open dialogue, and the button's visibility
 * and the sale itself use that same test.
 */
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "screens/allActions.hpp"
#include "screens/map/bagScreen.hpp"
#include "services/audio.hpp"
#include "services/clickable.hpp"
#include "services/hint.hpp"
#include "world/collectable.hpp"

namespace k7 {
namespace {

// A cost of 49 gets the first answer and 50 no longer does; a cost of exactly maxCost already
// counts as rare.
std::string offerFor(double cost) {
    const std::string price = "$" + num(cost);
    if (cost < 50) return "That's really cheap! I won't give you more than " + price + " for it";
    if (cost >= maxCost) return "This is truly a rare item. I'm willing to pay " + price + " for it";
    return "It is worth about " + price + ". Do you want to sell it?";
}

/// The pawn shop: a click on a thing gets an offer, and "sell" takes it.
class NpcPawnmanScreen : public BagScreen {
public:
    explicit NpcPawnmanScreen(Modules& modules) : BagScreen(modules, "npc_pawnman") {
        addBackButton("gamemap");
        addCaller({.tag = "npc_pawnman_sell",
                   .box = {563, 402, 128, 64},
                   .text = "sell",
                   .handler = [this] { sell(); },
                   .isShown = [this] { return hasOffer(); }});
    }

    void update(double dt) override {
        m.hint.update();
        Screen::update(dt);
    }

    void click(Vec2 point) override {
        // The buttons go first, so "sell" works on the entry chosen earlier. The bag is searched
        // afterwards, with any sold entry already gone.
        Screen::click(point);
        if (const auto index = selectAt(point)) appraise(bag()[*index]);
    }

    void draw() const override {
        m.graphics.draw(m.game.backgrounds["npc_pawnman"], 0, 0);
        if (bag().empty()) {
            m.text.drawBorderTextCentered("inventory is empty now", {}, 112, {.maxWidth = 1240});
        } else {
            m.text.drawBorderTextCentered("All you can sell", {}, 112,
                                          {.color = palette::terracotta, .maxWidth = 1240});
            drawCells(1);
        }
        m.game.dialogManager.draw(m.graphics);
        m.clickable.draw();
        m.clickable.drawActionCaller();
        m.hint.draw();
    }

private:
    // Closing the dialogue withdraws the offer even though the entry stays selected.
    bool hasOffer() const { return hasSelection() && m.game.dialogManager.isOpen(); }

    void appraise(HeldCollectable& entry) {
        m.game.dialogManager.show({.text = offerFor(entry.cost), .image = m.collectable.images[entry.tag]});
        entry.grade = true;
    }

    void sell() {
        // removeSelected() needs a selection, so the test guards it here as well as on the button.
        if (!hasOffer()) return;
        m.game.dialogManager.close();
        // The cost is read from the removed copy. The full amount is paid, so a thing that costs
        // 40 adds 40 to the money and the hint names the same sum.
        const double cost = removeSelected().cost;
        m.roster.current().money += cost;
        m.hint.createHint("+ $" + num(cost), 50);
        m.audio.playSound("checkout");
    }
};

}  // namespace

ScreenPtr makeNpcPawnmanScreen(Modules& m) {
    return std::make_unique<NpcPawnmanScreen>(m);
}

}  // namespace k7
