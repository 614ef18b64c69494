/*
 * Shows the coffee shop and passes its clicks on: the goods, their prices and the rolling of new
 * ones belong to m.coffee, while this screen adds the frame, the money and the animation. Drawing
 * changes no state, so the pulse of the icons comes from a time that update adds up.
 */
#include "abilities/coffeePot.hpp"

#include <algorithm>
#include <cmath>

#include "abilities/item/item.hpp"
#include "battle/player/roster.hpp"
#include "platform/strings.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "services/bio.hpp"
#include "services/clickable.hpp"
#include "services/hint.hpp"

namespace k7 {
namespace {

/// The shop inside the coffee pot.
class CoffeePotScreen : public Screen {
public:
    explicit CoffeePotScreen(Modules& modules) : Screen(modules, "coffeePot") {
        // Leaving by the back button also dismisses the shop, besides the change of state.
        addBackButton("gamefield").callback = [this] { m.coffee.dismiss(); };
        addCaller({.tag = "roll", .box = {576, 484, 128, 64}, .text = "roll", .handler = [this] { m.coffee.roll(); }});
    }

    void update(double dt) override {
        elapsedTime_ += dt;
        m.hint.update();
        m.clickable.update();
    }

    void click(Vec2 point) override {
        // The goods, the roll button and the back button are all offered the same point; none of
        // them stops the others.
        m.coffee.clickGoods(point);
        m.clickable.activateCallers(point);
        m.clickable.clickableActivateAtOnce(point);
    }

    void draw() const override {
        drawBackdrop(m, "coffeeScreen", "coffee_tile");
        drawHeadline(m, {.bandY = 128, .bandH = 80, .titleY = 104, .subtitleY = 164}, "Coffee Store!",
                     "Serving Smiles in Every Cup Only for $5");
        m.clickable.draw();
        m.clickable.drawActionCaller();
        m.graphics.draw(m.coffee.texture, 64, 96);
        m.text.drawBorderText(m.bio.locale("$") + num(m.roster.current().money), 64, 576);
        for (const CoffeeGood& good : m.coffee.coffeeLine) {
            drawGood(good);
            drawPrice(good);
        }
        m.hint.draw();
    }

private:
    void drawGood(const CoffeeGood& good) const {
        // The sine counts only where 1.3 times it exceeds 1, so an icon rests at its own size and
        // swells briefly: at an elapsed time of about 0.52 the sine is 1 and the scale 1.3.
        const double scale = std::max(1.0, 1.3 * std::sin(3 * elapsedTime_));
        const Look lively{.r = m.coffee.jump(), .sx = scale, .sy = scale, .ox = 32, .oy = 32};
        const Look outOfReach{.ox = 32, .oy = 32, .color = black};
        const auto [x, y] = good.box.centre();
        // A good that the player cannot afford is tinted black and neither jumps nor swells.
        m.graphics.draw(m.item.icons[good.tag], x, y, m.coffee.canAfford(good) ? lively : outOfReach);
        m.graphics.strokeRect(good.box, palette::plum, 8, 2);
    }

    void drawPrice(const CoffeeGood& good) const {
        const double y = good.box.y + 96;
        // A cost of zero falls through to the jumping label below instead of showing "$0".
        if (good.cost != 0) {
            return m.text.drawBorderTextCenteredWithBg(
                "$" + num(good.cost), {good.box.x, good.box.w}, y,
                {.font = Face::hint, .color = palette::greyGreen, .maxWidth = 144}, palette::plum);
        }
        constexpr std::string_view label = "FREE";
        // The label turns and grows about its middle, so its half height is added to y again: at
        // scale 1 its top stands at y, like that of a price.
        const double w = m.text.calculatorW(label, Face::hint), h = m.text.calculatorH(label, Face::hint);
        const double scale = std::max(1.0, 1.5 * std::sin(5 * m.clock()));
        m.text.drawBorderTextJumping(label, good.box.centre().x, y + h / 2, Face::hint,
                                     {.r = m.coffee.jump() / 2,
                                      .sx = scale,
                                      .sy = scale,
                                      .ox = w / 2,
                                      .oy = h / 2,
                                      .color = palette::terracotta});
    }

    double elapsedTime_ = 0;
};

}  // namespace

ScreenPtr makeCoffeePotScreen(Modules& m) {
    return std::make_unique<CoffeePotScreen>(m);
}

}  // namespace k7
