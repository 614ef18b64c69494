/*
 * Plays the coffee pot through the harness: clicks, waits and steps go in, and the screen, sounds,
 * hints and module state are checked. Setting occasion and stepping once brings the pot out, a
 * click on it opens the shop, and going back followed by a step ends the visit. The tests steer
 * what the shop offers by giving gifts and setting money beforehand.
 */
#include "abilities/coffeePot.hpp"

#include <algorithm>

#include "abilities/itemFixture.hpp"

namespace k7 {
namespace {

using testing::Contains;
using testing::IsEmpty;

class CoffeeShop : public ItemFixture {
protected:
    void enterShop() {
        coffee.occasion = true;
        h.step();
        h.click(pot);
        ASSERT_EQ(h.screen(), "coffeePot");
    }
    auto freeGoods() const { return std::ranges::count(coffee.coffeeLine, 0, &CoffeeGood::cost); }

    static constexpr Vec2 pot{640, 320};
    CoffeePot& coffee = m.coffee;
    // Bound after the base fixture has started the run, so it refers to the money of the character
    // then in play.
    double& money = m.roster.current().money;
};

TEST_F(CoffeeShop, ThePotComesAfterOneKillInTenAndLeavesWithTheNextStrike) {
    for (int i = 0; i < 2000; ++i) coffee.randomizeOccasion();
    // A tenth of 2000 is 200 with a standard deviation of about 13, so 45 leaves more than three
    // deviations of slack.
    EXPECT_NEAR(std::ranges::count(h.sounds, "coffeepot"), 200, 45);
    h.step();
    EXPECT_TRUE(coffee.access);

    h.click(enemy().box().centre());
    h.waitUntil([&] { return !m.game.timeHold; });
    h.step();
    h.click(pot);
    EXPECT_EQ(h.screen(), "gamefield");
}

TEST_F(CoffeeShop, ThePotLeavesWhenThePlayerGivesUp) {
    coffee.occasion = true;
    h.step();
    player.giveup = true;
    h.wait(3);
    EXPECT_FALSE(coffee.access);
}

TEST_F(CoffeeShop, ABoughtGoodDropsIntoTheArenaAndThePotIsGone) {
    enterShop();
    const CoffeeGood good = coffee.coffeeLine.at(1);
    money = good.cost - 1;
    h.click(good.box.centre());
    EXPECT_EQ(h.sounds.back(), "type");
    EXPECT_THAT(m.item.allItems, IsEmpty());

    money = good.cost;
    h.click(good.box.centre());
    EXPECT_EQ(money, 0);
    EXPECT_EQ(coffee.coffeeLine.size(), 3u);
    EXPECT_EQ(m.item.allItems.at(0).tag, good.tag);

    h.clickButton("back");
    h.step();
    EXPECT_EQ(h.screen(), "gamefield");
    EXPECT_FALSE(coffee.access);
}

TEST_F(CoffeeShop, AVoucherFreesOneGoodWhichStillNeedsRoomInTheRow) {
    // Thirteen gifts fill the row and entering spends one of their 13 vouchers, so the free good
    // is refused for want of room, not money.
    give("gift", 13);
    enterShop();
    EXPECT_EQ(m.item.vouchers, 12);
    ASSERT_EQ(freeGoods(), 1);
    h.click(std::ranges::find(coffee.coffeeLine, 0, &CoffeeGood::cost)->box.centre());
    EXPECT_EQ(freeGoods(), 1);
    EXPECT_EQ(h.sounds.back(), "type");

    h.clickButton("back");
    h.step();
    EXPECT_FALSE(coffee.access) << "leaving ends the visit, bought or not";
}

TEST_F(CoffeeShop, ARollCostsFiveNeedsMoreAndLosesTheFreeGood) {
    give("gift");
    enterShop();
    money = 5;
    h.clickButton("roll");
    EXPECT_EQ(freeGoods(), 1);

    // 11 pays for one roll and leaves 6, still above 5, so the second goes through and leaves 1.
    money = 11;
    h.clickButton("roll");
    h.clickButton("roll");
    EXPECT_EQ(money, 1);
    EXPECT_EQ(freeGoods(), 0);
    EXPECT_THAT(h.hints(), Contains("10"));
}

TEST_F(CoffeeShop, TheRarerTheGoodTheHigherItsPrice) {
    m.roster.current().reward = 5;
    ByName<ItemTag, std::vector<double>> prices;
    for (int i = 0; i < 1000; ++i) {
        coffee.generate(false);
        for (const CoffeeGood& good : coffee.coffeeLine) prices[good.tag].push_back(good.cost);
    }
    // The min and max of an empty vector are undefined, so each tag must have turned up first.
    for (const ItemTag tag : ItemTag::all()) ASSERT_FALSE(prices[tag].empty()) << tag.view();
    EXPECT_EQ(std::ranges::min(prices["script"]), 7);
    EXPECT_EQ(std::ranges::min(prices["gameboy"]), 17);
    EXPECT_EQ(std::ranges::min(prices["nolan"]), 375);
    EXPECT_EQ(std::ranges::max(prices["nolan"]), 750);
}

}  // namespace
}  // namespace k7
