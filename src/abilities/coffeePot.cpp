/*
 * Runs a pot that can turn up in a battle and the shop of four goods behind it. randomizeOccasion
 * sets occasion, externalUpdate turns that into access while the player can attack, and draw and
 * click do nothing without access. A click on the pot fills coffeeLine and changes the game state;
 * clickGoods and roll then work on that line and on the money of the roster's current character.
 */
#include "abilities/coffeePot.hpp"

#include <algorithm>
#include <cmath>

#include "abilities/item/item.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/effects.hpp"
#include "frame/game.hpp"
#include "frame/text.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/hint.hpp"

namespace k7 {
namespace {

constexpr std::string_view signs[] = {"NEW!", "TEA!", "CAKE", "HERE!", "RARE!", "SALE!", "MEOW", "JAVA", "KAVA"};
constexpr std::string_view bought[] = {"DELIVERED!", "DELICIOUS!", "-$",   "COOL THING!", "AWESOME!", "AMAZING!",
                                       "GODDAMN!",   "NEW!",       "WOW!", "SOLD OUT",    "Beep!"};
constexpr double rollCost = 5;

// The price falls as rarity grows, and 0.3 is the rarity that costs just the base: a base of 100
// gives 200 at 0.15 and 50 at 0.6. The rarity must not be 0.
double calculatePrice(double rarity, double basePrice) {
    return basePrice * (0.3 / rarity);
}

}  // namespace

CoffeePot::CoffeePot(Modules& modules) : Module(modules), jumpingText_(signs[0]) {}

void CoffeePot::init() {
    dismiss();
    jumpingText_ = m.random.pick(signs);
}

void CoffeePot::randomizeOccasion() {
    if (m.random(1, 10) != 7) return;
    occasion = true;
    jumpingText_ = m.random.pick(signs);
    // Silent while the player can't attack, since externalUpdate would then dismiss the pot before
    // it is shown.
    if (m.player.canAttack) m.audio.playSound("coffeepot");
}

void CoffeePot::externalUpdate() {
    if (!m.player.canAttack) return dismiss();
    // A click clears access but not occasion, so the pot comes back here until dismiss clears
    // both.
    if (occasion && m.player.isAlive()) access = true;
}

Rect CoffeePot::box() const {
    return texture.boxAt(576 + m.game.wobble(), 256 + m.game.wobble());
}

double CoffeePot::jump() const {
    return std::sin(6.25 * m.clock()) / 4;
}

void CoffeePot::draw() const {
    if (!access) return;
    const Rect pot = box();
    const double scale = 1.01 * (1 + 0.003 * std::sin(5 * m.clock()));
    m.graphics.draw(texture, pot.x, pot.y, {.sx = scale, .sy = scale});
    m.text.drawBorderTextJumping(jumpingText_, pot.x + 64, pot.y - 32, Face::main,
                                 {.r = jump(), .ox = pot.w / 2, .oy = pot.h / 4, .color = palette::terracotta});
}

void CoffeePot::click(Vec2 point) {
    if (!access || !collision(point, box()) || m.game.pause || !m.player.isAlive() || m.player.giveup) return;
    const bool isVoucher = m.item.vouchers > 0;
    // Spent as the shop opens, whether or not the free good is taken.
    if (isVoucher) --m.item.vouchers;
    generate(isVoucher);
    m.audio.playSound("coffeepot");
    m.game.setState("coffeePot");
    access = false;
}

void CoffeePot::generate(bool isVoucher) {
    coffeeLine.clear();
    const int freeSlot = m.random.integer(1, 4);
    for (int i = 1; i <= 4; ++i) {
        const ItemTag tag = ItemTag::at(m.random.integer(0, ItemTag::count - 1));
        const double cost = std::floor(calculatePrice(tag->rarity, m.random(5, 10) * (m.roster.current().reward / 2)));
        coffeeLine.push_back({tag, m.item.icons[tag].boxAt(128 + 192 * i, 288), isVoucher && i == freeSlot ? 0 : cost});
    }
}

bool CoffeePot::canAfford(const CoffeeGood& good) const {
    return m.roster.current().money >= good.cost;
}

void CoffeePot::clickGoods(Vec2 point) {
    const auto hit = std::ranges::find_if(coffeeLine, [&](const auto& good) { return collision(point, good.box); });
    if (hit == coffeeLine.end()) return;
    // A full row is refused here because createRandom would drop nothing, yet the money would be
    // taken.
    if (!canAfford(*hit) || m.item.pickedItems.size() >= Item::maxHeld) return m.audio.playSound("type");

    // Copied, as the erase destroys the element and its tag and cost are needed below.
    const CoffeeGood good = *hit;
    coffeeLine.erase(hit);
    dismiss();
    m.item.createRandom(good.tag);
    m.audio.playSound("checkout");
    const std::string banner(m.random.pick(bought));
    m.hint.createHint(banner, 60, at(point, paletteColor(m.random.integer(2, 4))));
    m.roster.current().money -= good.cost;
    m.effects.createCloud(point);
}

void CoffeePot::roll() {
    double& money = m.roster.current().money;
    // Exactly 5 is not enough, so a roll never empties the purse.
    if (money <= rollCost) return;
    money -= rollCost;
    generate(false);
    m.audio.playSound("mut");
    m.hint.createImageHintStack("roll_", num(rollCost), m.item.icons["freeRobux"], 100, at({192, 512}));
}

}  // namespace k7
