/*
 * Walks from the map into the bag, the pawnman's shop and the recipe book, and checks what clicks
 * there do to the inventory, the hands, the hints and the speech. The tests fill the bag directly
 * and then act only through the screens.
 */
#include "services/hint.hpp"
#include "world/mapFixture.hpp"

namespace k7 {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class MapScreens : public MapFixture {
protected:
    void clickCell(std::size_t index) { h.click(inventoryCell(index).centre()); }

    // Refers to the inventory of whoever is current when the fixture is built; it does not follow
    // a later change of character.
    std::vector<HeldCollectable>& bag = m.roster.current().inventory;
};

TEST_F(MapScreens, UseTakesTheSelectedEntryIntoEmptyHandsOnly) {
    bag = {{"oil", 10}, {"ink", 20}, {"flag", 30}};
    h.clickButton("inventory");
    clickCell(0);
    // Leaving the bag forgets the selection, so taking after coming back gives nothing.
    h.clickButton("inv_back");
    h.clickButton("inventory");
    h.clickButton("take_collectable");
    EXPECT_EQ(hands(), "");

    clickCell(1);
    EXPECT_THAT(h.hints(), ElementsAre("ink, ???", CollectableTag("ink")->text));
    h.click({inventoryCell(1).x + 32, 420});
    EXPECT_EQ(hands(), "ink");
    // The ink has left the bag, so this cell now holds the flag, which must stay there while the
    // hands are full.
    clickCell(1);
    h.clickButton("take_collectable");
    EXPECT_EQ(hands(), "ink");
    ASSERT_EQ(bag.size(), 2u);
    EXPECT_EQ(bag[1].tag, CollectableTag("flag"));
}

TEST_F(MapScreens, TheBagColoursAnAppraisedPriceByItsWorth) {
    m.roster.current().reward = 100;
    h.clickButton("inventory");
    // Measured against the reward of 100: up to three times it is one colour, above that and up to
    // five times the next, and from 501 a third.
    for (const auto& [cost, color] : {std::pair{300, palette::terracotta},
                                      {301, palette::greyGreen},
                                      {500, palette::greyGreen},
                                      {501, palette::cream}}) {
        bag = {{"oil", 1.0 * cost, true}};
        clickCell(0);
        EXPECT_EQ(h.hints()[0], "oil, $" + std::to_string(cost));
        EXPECT_EQ(m.hint.allHints[0]->style.color, color) << cost;
    }
}

TEST_F(MapScreens, ThePawnmanAppraisesAndBuysWhatWasClickedLast) {
    bag = {{"oil", 49}, {"ink", 50}, {"flag", 499}, {"necklace", 500}, {"stick", 7}};
    press("pawnman");
    h.waitForScreen("npc_pawnman");
    const char* offers[] = {"more than $49 for", "worth about $50.", "worth about $499.", "willing to pay $500 for"};
    // The prices sit on both sides of 50 and of 500, where the wording changes. The flag comes
    // last, so it is the one on offer.
    for (const std::size_t index : {0, 1, 3, 2}) {
        clickCell(index);
        EXPECT_THAT(said(), HasSubstr(offers[index]));
    }

    h.clickButton("npc_pawnman_sell");
    // The second click must sell nothing, as the sale used up the selection.
    h.clickButton("npc_pawnman_sell");
    EXPECT_EQ(m.roster.current().money, 499);
    EXPECT_THAT(h.hints(), Contains("+ $499"));
    ASSERT_EQ(bag.size(), 4u);
    // The necklace has moved up into the flag's place and stays appraised; the stick was never
    // clicked and so is not.
    EXPECT_TRUE(bag[2].tag == "necklace" && bag[2].grade);
    EXPECT_FALSE(bag[3].grade);

    clickCell(0);
    h.clickButton("back");
    h.waitForScreen("gamemap");
    EXPECT_EQ(said(), "");
    EXPECT_TRUE(m.explorer.isMove);
}

TEST_F(MapScreens, TheRecipeBookScrollsThroughThirtyRowsAndOnlyPicturesAnswer) {
    press("recipe book");
    h.waitForScreen("recipestate");
    h.sounds.clear();
    // Already at the top, so this turn is silent. Of the forty downwards only 27 move the list
    // before it ends.
    h.wheel(1);
    h.wheel(-40);
    EXPECT_EQ(h.sounds, std::vector<std::string>(27, "menu"));

    h.sounds.clear();
    h.click({310, 500});
    h.click({690, 500});
    EXPECT_THAT(h.sounds, ElementsAre("perc"));
}

}  // namespace
}  // namespace k7
