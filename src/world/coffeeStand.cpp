/*
 * Runs the coffee game on a repeating timer, which counts the seconds and drops beans, and a tween
 * group, which times the grinder and the payout. Ten caught beans allow one grinding, a finished
 * grinding allows one cup, and a cup that reaches the customer brings a point and more time.
 * updateMinicoffee has to be called on each frame, as it advances both clocks and everything that
 * moves. Nearly all the state of a game sits in shift.
 */
#include "world/coffeeStand.hpp"

#include <algorithm>
#include <cmath>

#include "abilities/item/item.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/effects.hpp"
#include "frame/meters.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/bio.hpp"
#include "services/data.hpp"
#include "services/hint.hpp"
#include "world/explorer.hpp"
#include "world/weather.hpp"

namespace k7 {
namespace {

using Grinder = CoffeeShift::Grinder;

constexpr double mugSpeed = 500;
// With 3 cups there is no pay, with 4 to 12 only money, and from 13 on also a thing if the bag has
// room.
constexpr int cupsForMoney = 4, cupsForLoot = 13;

}  // namespace

CoffeeStand::CoffeeStand(Modules& modules) : Module(modules) {
    // Both repeating calls are set up once and serve all games, idling while a game is over.
    // initCoffee does not restart them, so the first tick of a new game can come early.
    minicoffeeTimer_.every(1, [this] {
        if (!shift.beanGameOver) --shift.time;
    });
    minicoffeeTimer_.every(1.2, [this] {
        if (!shift.beanGameOver) newBean();
    });
}

void CoffeeStand::initCoffee() {
    // A grinding or payout left from the last game must go first, or its ending would act on the
    // new shift.
    minicoffeeFluxGroup_.clear();
    shift = {};
    allBeans.clear();
    m.hint.createHint("Go!", 50);
}

void CoffeeStand::newBean() {
    allBeans.push_back({.x = m.random(64, win_w - 64), .y = -m.random(1, 64), .speed = m.random(300, 500)});
}

void CoffeeStand::click(Vec2 point) {
    // Beans come first, so a click that catches the tenth bean over the grinder also starts the
    // grinder.
    catchBeans(point);
    if (collision(point, potBox) && shift.grinder == Grinder::ready) serve();
    if (collision(point, grinderBox) && shift.canGrind()) grind();
}

void CoffeeStand::catchBeans(Vec2 point) {
    std::erase_if(allBeans, [&](const CoffeeBean& falling) {
        // The limit is tested for each bean: at a score of 9, a click on two beans catches one and
        // lets the other fall.
        if (shift.coffeeScore == shift.beanLimit || !collision(point, falling.box())) return false;
        ++shift.coffeeScore;
        beanHint("+1", {point.x + 64, point.y});
        m.audio.playSound("carhartt7");
        return true;
    });
}

void CoffeeStand::grind() {
    shift.grinder = Grinder::running;
    // Beans for the next cup can be caught while the grinder runs, but they cannot be ground until
    // this cup is served.
    shift.coffeeScore = 0;
    m.audio.playSound("carhartt6");
    m.effects.startShake(0.1, 2);
    minicoffeeFluxGroup_.to(2, {{shift.energy, meterMax}}).ease(Ease::cubicout).oncomplete([this] {
        shift.grinder = Grinder::ready;
        if (shift.beanGameOver) return;
        m.audio.playSound("coffeepot");
        m.audio.playSound("espresso");
    });
}

void CoffeeStand::serve() {
    shift.allMugs.push_back({potBox.x + 129, potBox.y + 32});
    shift.grinder = Grinder::idle;
    shift.energy = 0;
    m.effects.startShake(0.1, 0.9);
    m.audio.playSound("marker");
}

void CoffeeStand::updateMinicoffee(double dt) {
    // Time is tested before the timer runs. If it drops to 0 in this frame, a cup arriving below
    // can still add 10 seconds and keep the game going.
    if (shift.time <= 0 && !shift.beanGameOver) closeUp();
    minicoffeeTimer_.update(dt);
    m.npc.anims[currentCustomer].update(dt);
    if (!shift.beanGameOver) {
        moveMugs(dt);
        moveBeans(dt);
    }
    // This runs after the game is over too, because the payout depends on it.
    minicoffeeFluxGroup_.update(dt);
}

void CoffeeStand::moveMugs(double dt) {
    for (Vec2& mug : shift.allMugs) mug.x += mugSpeed * dt;
    std::erase_if(shift.allMugs, [this](Vec2 mug) {
        if (!collision(bean.boxAt(mug.x, mug.y), customerBox)) return false;
        m.hint.createImageHint("Thanks!", m.item.icons["pairOfCups"], 45, at({868, 352}));
        shift.time += 10;
        currentCustomer = m.npc.randomKind();
        ++shift.coffeePoints;
        m.audio.playSound("mut");
        return true;
    });
}

void CoffeeStand::moveBeans(double dt) {
    for (CoffeeBean& falling : allBeans) falling.y += falling.speed * dt;
    std::erase_if(allBeans, [this](const CoffeeBean& falling) {
        if (falling.y <= win_h) return false;
        beanHint("-5 sec", {falling.x, falling.y - 64});
        shift.time -= 5;
        m.audio.playSound("trunk");
        return true;
    });
}

void CoffeeStand::beanHint(const std::string& text, Vec2 place) {
    // Beans fall close to the edges, where the hint's picture or its text would be cut off.
    place.x = std::clamp(place.x, 2 * bean.w(), win_w + 24 - m.text.calculatorW(m.bio.locale(text)));
    m.hint.createImageHint(text, bean, 20, at(place));
}

void CoffeeStand::closeUp() {
    shift.beanGameOver = true;
    m.audio.playSound("bull");
    // The empty tween is just a pause of two seconds. The save comes a second after the pay and so
    // includes it.
    Tween payday = minicoffeeFluxGroup_.to(2, {}).oncomplete([this] { pay(); });
    payday.after(1, {}).oncomplete([this] {
        shift.isAgain = true;
        m.data.saveData();
        m.audio.playSound("po");
    });
}

void CoffeeStand::pay() {
    if (shift.coffeePoints < cupsForMoney) return;
    Character& character = m.roster.current();
    const auto wage = [&] { return m.random(std::floor(character.reward / 2), character.reward); };
    double fee = wage();
    fee += m.player.feeMultiplier * wage();
    // Example: wages of 80 and 60 with a multiplier of 0.5 give a fee of 110; a quarter, rounded
    // down, is 27, and 6 cups pay 162.
    const double payment = std::floor(fee / 4) * shift.coffeePoints;

    character.money += payment;
    m.effects.startShake(0.1, 0.9);
    m.weather.initWeather(20);
    m.hint.createInfoHint("+$" + num(payment) + " to " + character.name, 200, {.y = 384, .color = palette::greyGreen});
    m.audio.playSound("coins");

    if (shift.coffeePoints < cupsForLoot || character.isBagFull()) return;
    shift.showInventory = true;
    const auto loot = CollectableTag::all();
    m.explorer.equipCollectable(m.random.pick(loot));
}

}  // namespace k7
