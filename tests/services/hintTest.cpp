#include "services/hint.hpp"

#include "frame/game.hpp"
#include "support/harness.hpp"

namespace k7 {

using testing::ElementsAre;

TEST(Hints, NewOnesStandUnderThoseAlive) {
    Harness h;
    Hint& hint = h.m.hint;
    for (int i = 0; i < 3; ++i) hint.createHint("a", 50);
    hint.createImageHint("b", h.m.game.movePointer, 50);
    hint.createHint("c", 50, {.x = 100, .y = 400});

    EXPECT_EQ(hint.allHints[2]->y, 304);
    EXPECT_EQ(hint.allHints[3]->y, 544);
    EXPECT_EQ(hint.allImageHints[0]->y, 336);
    EXPECT_EQ(hint.allImageHints[0]->x, h.m.text.centerCalculatorX("b") + 64);
}

TEST(Hints, AStackAddsNumbersUpAndReplacesWords) {
    Harness h;
    Hint& hint = h.m.hint;
    for (const char* text : {"5", "3"}) hint.createHintStack("sum", text, 50);
    for (const char* text : {"7", "pawn"}) hint.createHintStack("word", text, 50);
    for (const char* text : {"5", "3"}) hint.createImageHintStack("signed", text, h.m.game.movePointer, 50, {}, "-");
    EXPECT_THAT(h.hints(), ElementsAre("8", "pawn", "-2"));
}

TEST(Hints, TheyLiveTheirFramesAndOnlyTextsGoWithTheScreen) {
    Harness h;
    const auto framesLived = [&](Gamestate screen) {
        h.show(screen);
        h.m.hint.createHint("a", 50);
        return std::lround(h.waitUntil([&] { return h.hints().empty(); }) * 60);
    };
    EXPECT_EQ(framesLived("profile"), 51);
    EXPECT_EQ(framesLived("chselect"), 50);

    h.m.hint.createHint("text", 50);
    h.m.hint.createImageHint("image", h.m.game.movePointer, 50);
    h.m.hint.createInfoHint("info", 50);
    h.m.game.setState("credits");
    EXPECT_THAT(h.hints(), ElementsAre("image", "info"));
}

}  // namespace k7
