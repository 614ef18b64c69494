/*
 * Checks where hints stand, how stacks merge, how long hints live and how they glide, by reading
 * the records in the lists of the Hint module. Time passes only as the harness steps frames, so
 * lifetimes can be counted exactly and positions compared with a formula.
 */
#include "services/hint.hpp"

#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "support/harness.hpp"

namespace k7 {

using testing::ElementsAre;

TEST(Hints, NewOnesStandUnderThoseAlive) {
    Harness h;
    Hint& hint = h.m.hint;
    for (int i = 0; i < 3; ++i) hint.createHint("a", 50);
    hint.createImageHint("b", h.m.game.movePointer, 50);
    hint.createHint("c", 50, {.x = 100, .y = 400});

    // The image hint made fourth stands at 336, 32 below the third text at 304, so both kinds
    // share one column. It has its own list, which makes allHints[3] the "c", placed 144 below the
    // 400 it asked for.
    EXPECT_EQ(hint.allHints[2]->y, 304);
    EXPECT_EQ(hint.allHints[3]->y, 544);
    EXPECT_EQ(hint.allImageHints[0]->y, 336);
    EXPECT_EQ(hint.allImageHints[0]->x, h.m.text.centerCalculatorX("b") + 64);
}

TEST(Hints, AStackAddsNumbersUpAndReplacesWords) {
    Harness h;
    Hint& hint = h.m.hint;
    // Two numbers add up, 5 + 3 = 8, but "pawn" is no number and replaces the 7. With the sign
    // "-", the last pair gives -5 + 3 = -2, not -8.
    for (const char* text : {"5", "3"}) hint.createHintStack("sum", text, 50);
    for (const char* text : {"7", "pawn"}) hint.createHintStack("word", text, 50);
    for (const char* text : {"5", "3"}) hint.createImageHintStack("signed", text, h.m.game.movePointer, 50, {}, "-");
    EXPECT_THAT(h.hints(), ElementsAre("8", "pawn", "-2"));
}

TEST(Hints, TheyLiveTheirFramesAndOnlyTextsGoWithTheScreen) {
    Harness h;
    // Counts the frames until no hint is left. The seconds times 60 are rounded, because the
    // product may miss a whole number by a hair.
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

TEST(Hints, GlideASteadyShareOfTheWayLeftAndHoldScreenSwitchesAfterwards) {
    Harness h;
    h.show("profile");
    Hint& hint = h.m.hint;
    // Predicts the way frame by frame. A tween of 1 s has t = 1/60, so share = 1 - (59/60)² ≈
    // 0.033 of the distance still left to y = 64 goes in a frame. The record is held by reference,
    // so the hint has to outlive the 90 frames compared.
    const auto glides = [&](const Hint::List& list, double seconds) {
        const double t = Simulation::frameTime / seconds, share = 1 - (1 - t) * (1 - t);
        const Hint::Record& record = *list.back();
        double y = record.y;
        h.step();
        // A tween started in a frame moves the hint from the next one on.
        if (record.y != y) y += (64 - y) * share;
        for (int frame = 1; frame < 90; ++frame) {
            y += (64 - y) * share;
            h.step();
            if (std::abs(record.y - y) > 1e-9) return false;
        }
        return true;
    };
    // The last tween of a hint runs out its time after it has gone, and holds the default group until then.
    const auto framesHeldAfterTheLast = [&] {
        h.waitUntil([&] { return hint.allHints.empty() && hint.allImageHints.empty(); });
        int frames = 0;
        for (; !h.m.game.flux.empty(); ++frames) h.step();
        return frames;
    };

    hint.createHint("text", 100);
    EXPECT_TRUE(glides(hint.allHints, 1));
    EXPECT_EQ(framesHeldAfterTheLast(), 60);
    hint.createImageHint("image", h.m.game.movePointer, 100);
    EXPECT_TRUE(glides(hint.allImageHints, 3));
    EXPECT_EQ(framesHeldAfterTheLast(), 180);
}

TEST(Hints, ThousandsCostEachNoMoreThanAFew) {
    const auto workEach = [](int count) {
        Harness h;
        h.show("profile");
        for (int i = 0; i < count / 2; ++i) {
            h.m.hint.createHint(num(i), 10000, at({100, 100}));
            h.m.hint.createImageHint(num(i), h.m.game.movePointer, 10000, at({200, 100}));
        }
        // Until each kind of hint keeps its full number of tweens.
        h.wait(3.5);
        // The 3.5 s before this exceed the 3 s that an image hint's tween runs, so the count
        // starts in a steady state. The long lifetime keeps hints from expiring meanwhile.
        const std::uint64_t before = h.m.game.flux.visits();
        h.wait(0.5);
        return static_cast<double>(h.m.game.flux.visits() - before) / count;
    };
    // A hint among 240 may cost at most a quarter more than one among 30. If each hint's work grew
    // with their number, the factor would be near 8.
    EXPECT_LT(workEach(240), 1.25 * workEach(30));
}

}  // namespace k7
