/*
 * Runs a round at the coffee stand by passing time and clicks on to the shared CoffeeStand and
 * painting what its shift holds. The screen keeps no score or clock of its own. Clicks go to the
 * stand while the round runs and to the screen's buttons once isAgain is set; in between they are
 * dropped. Drawing follows the same two flags, with beanGameOver choosing between the stand and
 * the result and isAgain bringing out the buttons.
 */
#include <algorithm>
#include <cmath>

#include "abilities/coffeePot.hpp"
#include "abilities/item/item.hpp"
#include "battle/player/roster.hpp"
#include "frame/meters.hpp"
#include "frame/timeFormat.hpp"
#include "platform/strings.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "services/audio.hpp"
#include "services/clickable.hpp"
#include "services/hint.hpp"
#include "world/coffeeStand.hpp"
#include "world/collectable.hpp"
#include "world/weather.hpp"

namespace k7 {
namespace {

constexpr TextStyle numberStyle{.color = palette::terracotta};

/// The coffee stand. It cannot be left until the clock has run out and the wages are paid.
class MinicoffeeScreen : public Screen {
public:
    explicit MinicoffeeScreen(Modules& modules) : Screen(modules, "minicoffee") {
        // Neither the map nor the bag ages the wage's hint, so it would hang over them.
        addBackButton("gamemap").callback = [this] { m.hint.allInfoHints.clear(); };
        addCaller({.tag = "again",
                   .box = {m.text.centerCalculatorX("again"), 320, 128, 64},
                   .text = "again",
                   .handler = [this] {
                       // The restart happens on the same screen, so the handler sets up the round
                       // itself, just as enter() does on arrival.
                       stand_.initCoffee();
                       m.audio.playSound("marker");
                   }});
    }

    void enter() override { stand_.initCoffee(); }

    void update(double dt) override {
        m.clickable.update();
        // The weather advances during the round too, although it is drawn with the result.
        m.weather.updateWeather(dt);
        stand_.updateMinicoffee(dt);
        m.hint.update();
    }

    void click(Vec2 point) override {
        // isAgain is tested first, so the buttons win whatever beanGameOver says.
        if (shift_.isAgain) {
            Screen::click(point);
        } else if (!shift_.beanGameOver) {
            stand_.click(point);
        }
    }

    void draw() const override {
        drawArena(m, "gftile", "nuke");
        if (shift_.beanGameOver) {
            drawResult();
        } else {
            drawStand();
        }
        m.hint.draw();
        if (!shift_.isAgain) return;
        m.clickable.draw();
        m.clickable.drawActionCaller();
    }

private:
    // The swing stays between -0.0625 and 0.0625, and repeats after about 1.005 units of the clock
    // (2 * pi * 16 / 100).
    double coffeeJump() const { return std::sin(100 * m.clock() / 16) / 16; }
    // Points are shown a thousandfold: 2 points give 2000.
    std::string score() const { return num(1000.0 * shift_.coffeePoints); }

    void drawStand() const {
        constexpr Rect pot = CoffeeStand::potBox, grinder = CoffeeStand::grinderBox;
        constexpr Rect customer = CoffeeStand::customerBox;
        for (const Vec2 mug : shift_.allMugs) {
            m.graphics.draw(m.item.icons["pairOfCups"], mug.x, mug.y, {.r = coffeeJump()});
        }
        m.graphics.draw(m.coffee.texture, pot.x, pot.y);
        m.graphics.draw(grinder_, grinder.x, grinder.y);
        drawUnder(grinder, num(shift_.coffeeScore) + "/" + num(shift_.beanLimit));
        if (shift_.grinder == CoffeeShift::Grinder::ready) drawPrompt(pot, "Serve");
        if (shift_.canGrind()) drawPrompt(grinder, "Grind");

        // A clock that has run below zero is shown as zero, so -1 reads like 0.
        m.text.drawBorderText(getTime(std::max(shift_.time, 0)), 64, 616);
        m.npc.anims[stand_.currentCustomer].draw(m.graphics, customer.x, customer.y);
        drawMeter(m.graphics, shift_.energy, palette::terracotta);
        for (const CoffeeBean& bean : stand_.allBeans) m.graphics.draw(stand_.bean, bean.x, bean.y);
        if (shift_.coffeePoints > 0) drawUnder(customer, score());
    }

    void drawUnder(Rect box, std::string_view number) const {
        // Only the horizontal band comes from the box. The height is fixed, so the numbers under
        // the grinder and the customer stand on one line.
        m.text.drawBorderTextCentered(number, {box.x, box.w}, 480, numberStyle);
    }

    void drawPrompt(Rect box, std::string_view word) const {
        m.text.drawBorderTextJumping(word, box.centre().x, box.y, Face::main,
                                     {.r = coffeeJump() / 2, .ox = 80, .oy = 64, .color = palette::terracotta});
    }

    void drawResult() const {
        m.text.drawBorderTextCentered("Score: " + score(), {}, 256, numberStyle);
        m.weather.drawWeather();
        if (!shift_.showInventory) return;
        const auto& bag = m.roster.current().inventory;
        for (std::size_t i = 0; i < inventorySize; ++i) {
            Rect cell = inventoryCell(i);
            // The cells keep their usual columns, but this screen puts them at its own height.
            cell.y = 512;
            // The bag can hold fewer entries than there are cells, so the index is checked before
            // the entry is read; an empty cell still gets its frame.
            if (i < bag.size()) m.graphics.draw(m.collectable.images[bag[i].tag], cell.x, cell.y);
            m.graphics.strokeRect(cell, black, 4);
        }
    }

    // stand_ must stay declared before shift_, because members are initialised in that order and
    // shift_ is bound through it.
    CoffeeStand& stand_ = m.coffeeStand;
    const CoffeeShift& shift_ = stand_.shift;
    Image grinder_ = m.texture("coffee/grinder");
};

}  // namespace

ScreenPtr makeMinicoffeeScreen(Modules& m) {
    return std::make_unique<MinicoffeeScreen>(m);
}

}  // namespace k7
