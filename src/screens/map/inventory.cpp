/*
 * Shows the bag with a description of the clicked entry and lets one thing at a time pass into the
 * avatar's hands. A click selects through BagScreen, the "use" button moves to the chosen cell,
 * and the hints show the name, price and text. Using an entry removes it from the bag and sets the
 * explorer's carryTag.
 */
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "screens/allActions.hpp"
#include "screens/map/bagScreen.hpp"
#include "services/audio.hpp"
#include "services/clickable.hpp"
#include "services/hint.hpp"
#include "world/collectable.hpp"
#include "world/explorer.hpp"

namespace k7 {
namespace {

/// The bag: what each thing is and, once appraised, what it is worth. "use" takes one into the hands.
class InventoryScreen : public BagScreen {
public:
    explicit InventoryScreen(Modules& modules) : BagScreen(modules, "inventory") {
        addCaller({.tag = "inv_back", .box = {15, 15, 128, 64}, .text = "back", .handler = [this] {
                       m.game.setState("gamemap");
                       m.audio.playSound("out");
                   }});
    }

    void update(double dt) override {
        m.hint.staticUpdate();
        Screen::update(dt);
    }

    void click(Vec2 point) override {
        // The buttons act before the selection changes, so "use" takes the entry chosen by an
        // earlier click.
        m.clickable.activateCallers(point);
        if (const auto index = selectAt(point)) {
            // Only x follows the cell; the button's height stays as registered.
            useButton.box.x = inventoryCell(*index).x + 16;
            describe(bag()[*index]);
        }
    }

    void draw() const override {
        m.graphics.draw(m.game.backgrounds["upgradeScreen"], 0, 0);
        m.clickable.drawActionCaller();
        if (bag().empty()) {
            m.text.drawBorderTextCentered("no items", {}, 232, {.color = palette::greyGreen});
        } else {
            drawCells(5);
        }
        m.hint.draw();
    }

private:
    // Full hands block the button, so what is already carried is not overwritten.
    bool canUse() const { return hasSelection() && !m.explorer.carryTag; }

    void use() {
        if (!canUse()) return;
        // Only the tag passes into the hands. The entry's cost and grade are dropped with it.
        m.explorer.carryTag = removeSelected().tag;
        m.audio.playSound("armed1", 0.2);
    }

    // If the most is 600, a cost up to 300 is terracotta, one above 300 and up to 500 is
    // grey-green, and one above 500 is cream. An entry without a grade gets terracotta, so the
    // colour does not give its price away.
    Color priceColor(const HeldCollectable& entry) const {
        const double most = maxCost + m.roster.current().reward;
        if (!entry.grade || entry.cost <= most / 2) return palette::terracotta;
        return entry.cost > most / 2 + most / 3 ? palette::cream : palette::greyGreen;
    }

    void describe(const HeldCollectable& entry) {
        const std::string price = entry.grade ? "$" + num(entry.cost) : "???";
        // The previous description goes first, or the two would overlap at the same height.
        m.hint.removeAll();
        m.hint.createHint(entry.tag.str() + ", " + price, 300, {.y = 540, .color = priceColor(entry)});
        m.hint.createHintPlainText(std::string(entry.tag->text), 250, {.y = 604, .font = Face::hint});
    }

    // The caller is registered before the constructor's body adds "inv_back", and click() moves it
    // through this reference, so it must keep its address as more callers are added.
    ActionCaller& useButton = addCaller({.tag = "take_collectable",
                                         .box = {563, 402, 128, 64},
                                         .text = "use",
                                         .color = palette::greyGreen,
                                         .handler = [this] { use(); },
                                         .isShown = [this] { return canUse(); }});
};

}  // namespace

ScreenPtr makeInventoryScreen(Modules& m) {
    return std::make_unique<InventoryScreen>(m);
}

}  // namespace k7
