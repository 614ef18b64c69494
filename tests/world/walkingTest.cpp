/*
 * Measures how the avatar and the camera move under keys, loads, mouse and touch buttons. velocity
 * puts the avatar on open floor and turns the way it makes in a tenth of a second into pixels a
 * second, so the keys must already be down when it is called. The Android fixture takes the same
 * measurement with another system name passed to the harness.
 */
#include <cmath>

#include "world/mapFixture.hpp"

namespace k7 {
namespace {

class Walking : public MapFixture {
protected:
    using MapFixture::MapFixture;

    /// In pixels a second, on open floor.
    Vec2 velocity() {
        // One frame first, so that a key or button just changed is taken in before the measured
        // time begins.
        h.step();
        m.explorer.moveTo(openCell);
        h.wait(0.1);
        return {(m.explorer.explorerX - openCell.x) * 10, (m.explorer.explorerY - openCell.y) * 10};
    }
};

MATCHER_P2(IsNear, x, y, "") {
    *result_listener << arg.x << ", " << arg.y;
    // For velocity, a tolerance of one pixel a second is a tenth of a pixel of way.
    return std::abs(arg.x - x) < 1 && std::abs(arg.y - y) < 1;
}

TEST_F(Walking, KeysAndLoadSetTheVelocityAndTheSideOfADrop) {
    // Diagonals keep the speed: 750 / sqrt(2) is 530 each way. Of opposite keys, s beats w and d
    // beats a.
    const struct {
        std::string_view keys, carried;
        double x, y;
    } cases[] = {{"d", "", 750, 0},      {"wd", "", 530, -530}, {"ws", "", 0, 750},       {"ad", "", 750, 0},
                 {"wa", "", -530, -530}, {"sa", "", -530, 530}, {"a", "barrel", -550, 0}, {"w", "necklace", 0, -1111}};
    for (const auto& [keys, carried, x, y] : cases) {
        m.explorer.carryTag = CollectableTag::find(carried);
        // The far side from the walk, which only a sideways walk changes.
        const int before = x > 0 ? -1 : 1;
        m.explorer.directionCarryX = before;
        for (const char key : keys) h.keyDown({&key, 1});
        EXPECT_THAT(velocity(), IsNear(x, y)) << keys;
        EXPECT_EQ(m.explorer.directionCarryX, x == 0 ? before : -before) << keys;
        for (const char key : keys) h.keyUp({&key, 1});
    }
}

TEST_F(Walking, AHeldMouseButtonOrATalkStopsTheAvatar) {
    h.keyDown("d");
    // On Android this spot is the button for walking left; here holding it stops the avatar.
    h.press({1048, 498});
    EXPECT_THAT(velocity(), IsNear(0, 0));
    h.release();
    EXPECT_THAT(velocity(), IsNear(750, 0));
    press("loader");
    EXPECT_THAT(velocity(), IsNear(0, 0));
}

TEST_F(Walking, PeopleStandInTheWay) {
    const Vec2 loader = person("loader").at;
    m.explorer.moveTo({loader.x + 64, loader.y + 400});
    h.hold("w", 2);
    // The person's cell is 128 high and the avatar reaches 80 above its own middle.
    EXPECT_NEAR(m.explorer.explorerY, loader.y + 128 + 80, 2);
}

TEST_F(Walking, TheCameraStartsOnTheAvatarAndStopsShortOfTheMapsEdge) {
    EXPECT_THAT(h.restart()->m.map.camera.position, IsNear(1864, 1280));
    m.explorer.moveTo({764, 1700});
    h.wait(2);
    EXPECT_THAT(m.map.camera.position, IsNear(1280, 1700));
}

TEST_F(Walking, TheFreeCameraMovesInPlaceOfTheAvatarEvenAfterATalk) {
    press("loader");
    const Vec2 start = m.explorer.position();
    ASSERT_TRUE(m.map.toggleFreeCam());
    // Lets the talk's hold run out while the camera is free, which must not give the keys back to
    // the avatar.
    h.wait(6);
    h.hold("d", 1);
    h.wait(2);
    EXPECT_THAT(m.explorer.position(), IsNear(start.x, start.y));
    EXPECT_THAT(m.map.camera.position, IsNear(start.x + 500, start.y));
    EXPECT_FALSE(m.map.toggleFreeCam());
    EXPECT_TRUE(m.explorer.isMove);
}

TEST_F(Walking, AHiddenRoomOpensOnlyWhileTheAvatarIsInside) {
    press("forest cave");
    EXPECT_FALSE(m.actionBox.isHideLayer());
    press("leave cave");
    EXPECT_TRUE(m.actionBox.isHideLayer());
}

TEST_F(Walking, ALockedCharacterDoesNotGetOntoTheMap) {
    m.roster.currentCharacter = "antenna operator";
    h.show("gamemap");
    EXPECT_EQ(m.roster.currentCharacter, CharacterName("predator"));
}

class WalkingOnAndroid : public Walking {
protected:
    WalkingOnAndroid() : Walking({.os = "Android"}) {}
};

TEST_F(WalkingOnAndroid, HeldDirectionButtonsSteerAndTurnTheAvatar) {
    // Up turns the side to 1 and down to -1, while the keys w and s leave it as it was.
    const struct {
        Vec2 button;
        double x, y;
        int side;
    } cases[] = {
        {{112, 448}, 0, -750, 1}, {{1048, 498}, -750, 0, -1}, {{112, 548}, 0, 750, -1}, {{1148, 498}, 750, 0, 1}};
    for (const auto& [button, x, y, side] : cases) {
        h.press(button);
        EXPECT_THAT(velocity(), IsNear(x, y));
        EXPECT_EQ(m.explorer.directionCarryX, side);
        h.release();
    }
}

}  // namespace
}  // namespace k7
