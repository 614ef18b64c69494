/*
 * Plays the small arcade game from the outside, by keys, frames and seconds, and checks its rules
 * by what can be seen, heard or read from its state. A test enters a place on the map or picks a
 * menu entry, sets the few values it needs straight in the live game, such as bats, coins or
 * health, and lets frames run before it looks. The tests about saves go through files in the
 * scratch folder, which a restart reads again.
 */
#include "cabinet.hpp"

namespace k7::arcade {
namespace {

class Arcade : public Cabinet {
protected:
    // The whole list is replaced by bats at one and the same point, so a single blow or arrow
    // meets them all, and a count of 0 clears the field.
    void placeBats(int count, Vec2 at) { menu().vamp.allVamps.assign(count, {{at.x, at.y, 44, 44}}); }
    // The item appears under the player, so the one frame that follows is enough to touch it.
    void touch(const char* tag) {
        menu().collectable.createItem(player().x, player().y, tag);
        frame();
    }
};

TEST_F(Arcade, AKickFellsTwoOfThreeBatsAndThenComesBack) {
    enter(192, 64);
    const int toFell = menu().vamp.countOfVamps;
    placeBats(3, {340, 256});
    press("return");
    EXPECT_EQ(menu().vamp.countOfVamps, toFell - 2);
    EXPECT_TRUE(menu().sword.allKicks.empty());
    EXPECT_EQ(player().armorCount, 3);

    placeBats(0, {});
    for (const char* key : {"return", "return", "return", "return", "f", "escape"}) press(key);
    EXPECT_EQ(menu().sword.allKicks.size(), 3u);
    EXPECT_TRUE(menu().arrow.allArrows.empty());
    EXPECT_EQ(menu().state, State::level1);
}

TEST_F(Arcade, EachArrowFellsOneBatAndScoresInTheEndlessMode) {
    enter(128, 128);
    placeBats(3, {400, 120});
    for (int i = 0; i < 2; ++i) menu().arrow.createNewArrow(390, 120);
    frame();
    EXPECT_TRUE(menu().arrow.allArrows.empty());
    EXPECT_EQ(player().recordScore, 2);
}

TEST_F(Arcade, ALostFightFlashesRedAndCanBeEnteredAgain) {
    enter(192, 64);
    placeBats(5, player().corner());
    frame();
    EXPECT_EQ(player().health, -1);
    EXPECT_EQ(heard("damage"), 3);
    EXPECT_EQ(heard("gameover"), 1);
    EXPECT_EQ(look().at(10, 220).g, 0);
    EXPECT_NEAR(waitFor(State::map), 3, 0.05);
    EXPECT_EQ(heard("levelup"), 0);
    press("return");
    wait(1);
    EXPECT_EQ(menu().state, State::level1);
    EXPECT_GT(look().at(10, 220).g, 0);
}

TEST_F(Arcade, TheBossWaitsTwoSecondsThenChangesItsPatternEveryFour) {
    enter(256, 384);
    player().health = 99;
    wait(1.9);
    EXPECT_FALSE(menu().boss1.allBosses1[0].isAttack);
    // The samples fall just before each change: after 5.9, 9.9 and 13.9 seconds, with changes due
    // at 2, 6 and 10.
    for (const int pattern : {1, 2, 1}) {
        wait(4);
        EXPECT_EQ(menu().boss1.allBosses1[0].state, pattern);
    }
    player().health = 1;
    waitFor(State::map);
    EXPECT_EQ(player().health, 0);
    EXPECT_EQ(heard("gameover"), 0);
    EXPECT_FALSE(player().progress.lvl8);
}

TEST_F(Arcade, OnceTheBossIsBeatenTheEndlessModeBringsOneEverySevenSeconds) {
    player().progress.lvl8 = true;
    enter(128, 128);
    player().health = 99;
    for (int round = 0; round < 2; ++round) {
        // The seven seconds start again once the boss is gone: counted from its arrival at 7, the
        // next would come at 14 and already be there at 15.8.
        wait(6.9);
        EXPECT_TRUE(menu().boss1.allBosses1.empty());
        wait(2);
        ASSERT_EQ(menu().boss1.allBosses1.size(), 1u);
        menu().boss1.removeAllBosses1();
    }
}

TEST_F(Arcade, AGoodIsSoldForItsPriceAndNoLess) {
    enter(192, 192);
    player().coins = 44;
    flyTo({256, 278});
    EXPECT_FALSE(player().bow);
    player().coins = 45;
    frame();
    EXPECT_TRUE(player().bow);
    EXPECT_EQ(player().coins, 0);
}

TEST_F(Arcade, NothingTouchedAfterwardsShutsTheWayOutOfTheSecretRoom) {
    for (const auto& [way, seconds] : {std::pair{"white", 5}, {"black", 1}}) {
        restart();
        enter(256, 128);
        ASSERT_EQ(menu().state, State::map) << "without the key";
        player().doorKey = true;
        press("return");
        press("p");
        scratch.write("datafile.lua", "the main game's");
        // The way out is touched first, so the note and the vinyl would have to undo a departure
        // already under way.
        for (const char* tag : {way, "note", "vinyl"}) touch(tag);
        wait(seconds - 0.1);
        EXPECT_FALSE(platform->hasQuit());
        wait(0.1);
        EXPECT_TRUE(platform->hasQuit());
        EXPECT_EQ(listFolder(scratch.path), std::vector<std::string>{"datafile.lua"});
    }
}

TEST_F(Arcade, AWonFightIsWrittenOnceAndNotOnEveryFrameOfItsSign) {
    enter(192, 64);
    menu().vamp.countOfVamps = 0;
    frame();
    ASSERT_TRUE(hasSave());
    // Any later write by the game would replace this text.
    scratch.write("gnatSave.lua", "untouched");
    waitFor(State::map);
    EXPECT_EQ(platform->saves.read("gnatSave.lua"), "untouched");
}

TEST_F(Arcade, ABrokenSaveIsSetAsideAndWrongValuesFallBack) {
    scratch.write("gnatSave.lua", "os.exit()");
    restart();
    EXPECT_EQ(platform->saves.read("gnatSave.lua.bad"), "os.exit()");
    EXPECT_EQ(warnings.size(), 1u);

    // A text where coins belong gives 0, the shop's 1 gives its three usual items, and of the
    // inventory only the bow is kept, which also puts it in the player's hands.
    scratch.write("gnatSave.lua", R"(gnatSave = {["player_coins"] = "many"; ["player_recordScore"] = 1e300;
        ["player_doorKey"] = true; ["allShopItems"] = 1;
        ["player_inventory"] = {[1] = {["tag"] = "yacht";}; [2] = 2; [3] = {["tag"] = "bow";};};};)");
    restart();
    EXPECT_EQ(player().coins, 0);
    EXPECT_TRUE(player().doorKey && player().bow);
    EXPECT_EQ(player().inventory.size(), 1u);
    EXPECT_EQ(menu().shopItems.allShopItems.size(), 3u);
}

TEST_F(Arcade, CodesCountOnlyWhenTypedWholeOnTheCredits) {
    type("tumbix");
    choose(4);
    type("grumblingoatsonthebluehilltumbix");
    EXPECT_EQ(player().coins, 0);
    EXPECT_FALSE(player().eegg);

    press("escape");
    type("x");
    choose(4);
    const std::size_t lying = menu().collectable.allCollectable.size();
    type("36259tumbix");
    EXPECT_EQ(menu().collectable.allCollectable.size(), lying + 2);
    EXPECT_TRUE(hasSave());
    type("sdwbasdwab");
    EXPECT_FALSE(hasSave());
    EXPECT_TRUE(platform->hasQuit());
}

TEST_F(Arcade, ACaptionIsTypedOutALetterAFrame) {
    choose(1);
    walk("d");
    const auto inkAfter = [this](int frames) {
        while (frames-- > 0) frame();
        const Screenshot shot = look();
        int ink = 0;
        for (int i = 0; i < 384 * 128; ++i) ink += shot.at(128 + i % 384, 384 + i / 384) != black;
        return ink;
    };
    EXPECT_EQ(inkAfter(0), 0);
    // The frames add up, so these are the pictures after three and after seven, and the order of
    // the two counts.
    const int part = inkAfter(3), whole = inkAfter(4);
    EXPECT_GT(part, 0);
    EXPECT_GT(whole, part);
    EXPECT_EQ(inkAfter(60), whole);
}

TEST_F(Arcade, TheCursorStopsAtBothEndsAndTheLastEntryQuits) {
    // The first key and the last one meet an end and make no sound; the other four walk from the
    // first of five entries to the last.
    for (const char* key : {"up", "down", "s", "s", "s", "s"}) press(key);
    EXPECT_EQ(sounds.size(), 4u);
    press("return");
    EXPECT_TRUE(platform->hasQuit());
}

}  // namespace
}  // namespace k7::arcade
