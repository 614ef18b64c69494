/*
 * Drives the timer, the tweens and the frame animation by hand, with no real clock: a test calls
 * update with the seconds that have gone by and looks at what has happened since. The coroutines
 * at the top write marks into a log, so that its text shows both which steps ran and in which
 * order. The tweens write straight into local variables, which therefore have to outlive the
 * group's updates.
 */
#include <gtest/gtest.h>

#include "platform/animation.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"

namespace k7 {
namespace {

template <class Clock>
void runFrames(Clock& clock, int frames) {
    while (frames-- > 0) clock.update(1.0 / 60);
}

// Waits after the last mark too, so the script lasts times * seconds: two marks half a second
// apart take a whole second. The log is passed by pointer and must outlive the script.
Script tick(std::string* log, char mark, int times, double seconds) {
    for (int i = 0; i < times; ++i) {
        *log += mark;
        co_await wait(seconds);
    }
}

// Marks fall at 0, 0.5 and 1 second and the full stop at 2. A timer to destroy is destroyed at 1
// second, from within the script that it is running.
Script scene(std::string* log, Timer* toDestroy) {
    co_await tick(log, 'a', 2, 0.5);
    if (toDestroy) toDestroy->destroy();
    co_await tick(log, 'b', 1, 1);
    *log += '.';
}

Script failing() {
    co_await wait(1);
    throw std::runtime_error("broken");
}

// Adds a level of awaiting, so that an exception from the inner script has to pass through an
// outer one.
Script playing(Script inner) {
    co_await inner;
}

TEST(Timer, ScriptsStartAtOnceAndKeepTheirLengthAtAnyFrameRate) {
    for (const int frames : {1, 7, 120}) {
        Timer timer;
        std::string log;
        timer.script(scene(&log, nullptr));
        EXPECT_EQ(log, "a");
        for (int frame = 0; frame < frames; ++frame) {
            EXPECT_FALSE(timer.empty());
            // However the two seconds are cut up, the log must be the same: a single update of 2
            // has to run all the waits that end within it.
            timer.update(2.0 / frames);
        }
        EXPECT_EQ(log, "aab.");
        EXPECT_TRUE(timer.empty());
    }
}

TEST(Timer, JobsRunInTheOrderInWhichTheyFallDue) {
    Timer timer;
    std::string log;
    timer.after(2.5, [&] { log += 'x'; });
    timer.every(1, [&] { log += 'e'; });
    timer.after(2.5, [&] { log += 'y'; });
    // One long update runs e at 1 and 2, x and y at 2.5 in the order they were added, and e again
    // at 3.
    timer.update(3);
    EXPECT_EQ(log, "eexye");
}

TEST(Timer, DestroyFromInsideDropsTheOthersButNotTheRunningScript) {
    Timer timer;
    std::string log;
    timer.script(scene(&log, &timer));
    timer.script(tick(&log, 'x', 9, 1.5));
    // The second script marks x at 0 and would again at 1.5, but the destroy at 1 second drops it.
    // The running scene still adds its b and, at 2 seconds, the full stop.
    timer.update(5);
    EXPECT_EQ(log, "axab.");

    // The repeating job removes itself at 1 second, then adds a job that falls due at 2, within
    // the same update. Were it still repeating, it would set the log back to "once".
    timer.every(1, [&] {
        timer.destroy();
        log = "once";
        timer.after(1, [&] { log += " more"; });
    });
    timer.update(5);
    EXPECT_EQ(log, "once more");
    EXPECT_TRUE(timer.empty());
}

TEST(Timer, ALoopOfEmptyWaitsTakesOneTurnAFrame) {
    Timer timer;
    std::string log;
    // One mark comes at the start and one from each of three frames. A wait of zero must still
    // give way to the next frame, or the whole loop would run at once.
    timer.script(tick(&log, 'x', 1000, 0));
    runFrames(timer, 3);
    EXPECT_EQ(log, "xxxx");
}

TEST(Timer, AFailureInAnInnerScriptIsNotSwallowed) {
    Timer timer;
    timer.script(playing(failing()));
    EXPECT_THROW(timer.update(1), std::runtime_error);
}

TEST(Tween, StartsFromWhereTheFieldIsAfterItsDelayAndEndsExactly) {
    TweenGroup group;
    double x = 0;
    std::size_t othersAtEnd = 9;
    group.to(1, {{x, 0.3}}).delay(1).ease(Ease::linear).oncomplete([&] { othersAtEnd = group.size(); });
    runFrames(group, 30);
    // Half the delay has gone by, so the tween must not have read its start yet. After the other
    // half and half of its second, x is midway between 100.3 and 0.3.
    x = 100.3;
    runFrames(group, 60);
    EXPECT_NEAR(x, 50.3, 1e-6);
    runFrames(group, 30);
    EXPECT_EQ(x, 0.3);
    // The finished tween has already left the group when its callback runs.
    EXPECT_EQ(othersAtEnd, 0u);
}

TEST(Tween, ANewerOneTakesTheFieldWhileTheOlderStaysCounted) {
    TweenGroup group;
    double x = 0, y = 0;
    bool calledBack = false;
    group.to(4, {{x, 4}, {y, 4}}).oncomplete([&] { calledBack = true; });
    group.update(1);
    // From 1 second on, x belongs to the newer tween, which ends at 2. The older one goes on with
    // y alone and still calls back at 4 seconds, without pulling x to 4.
    group.to(1, {{x, -1}});
    group.update(2);
    EXPECT_EQ(group.size(), 1u);
    group.update(1);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, 4);
    EXPECT_TRUE(calledBack);
}

TEST(Tween, AChainJoinsLinkByLinkAndCanBeReleased) {
    TweenGroup group;
    double x = 0;
    // The delay belongs to the second link: x reaches 1 after a second, rests for one, then
    // reaches 2. Only one link at a time counts in the group's size.
    group.to(1, {{x, 1}}).after(1, {{x, 2}}).delay(1).after(1, {{x, 3}});
    for (const double expected : {1, 1, 2}) {
        EXPECT_EQ(group.size(), 1u);
        group.update(1);
        EXPECT_EQ(x, expected);
    }
    group.release(x);
    group.update(1);
    EXPECT_EQ(x, 2);
    EXPECT_TRUE(group.empty());
}

TEST(Tween, OutlivesItsRecordHarmlessly) {
    TweenGroup group;
    auto record = std::make_shared<double>();
    // The tween is tied to the record it writes into. Once that is gone the callback must not run,
    // yet the chain still takes its time: two seconds for the first link and one for the next.
    group.to(record, 2, {{*record, 1}}).oncomplete([] { FAIL(); }).after(1, {{*record, 2}});
    group.update(1);
    record.reset();
    group.update(1);
    EXPECT_EQ(group.size(), 1u);
    group.update(1);
    EXPECT_TRUE(group.empty());
}

TEST(Tween, ACallbackMayClearTheGroupAndStartAnew) {
    TweenGroup group;
    double x = 0, y = 0;
    group.to(1, {{x, 1}}).oncomplete([&] {
        // Clearing in the middle of an update also drops the tween of y, which would end in that
        // same update. The new tween has no length but still waits for the next update, so x is 1
        // first and 5 after it.
        group.clear();
        group.to(0, {{x, 5}});
    });
    group.to(1, {{y, 1}}).oncomplete([] { FAIL(); });
    group.update(1);
    EXPECT_EQ(x, 1);
    group.update(0);
    EXPECT_EQ(x, 5);
}

TEST(Tween, NoEasingJumps) {
    // The loop ends at elasticinout, so an easing listed after it would go untested.
    for (int ease = 0; ease <= static_cast<int>(Ease::elasticinout); ++ease) {
        for (double t = 0; t < 1; t += 1e-4) {
            ASSERT_NEAR(eased(Ease(ease), t), eased(Ease(ease), t + 1e-4), 0.02) << ease << " at " << t;
        }
    }
}

TEST(Animation, LoopsOrStopsOnItsLastFrame) {
    Animation looping({}, {.first = 2, .last = 4, .secondsEach = 1});
    Animation once({}, {.first = 2, .last = 4, .secondsEach = 1, .loops = false});
    // Three frames of a second each: 4.5 seconds is one round and a half, which is the second
    // frame. The position counts from 1 within the range, not by picture number.
    looping.update(4.5);
    once.update(4.5);
    EXPECT_EQ(looping.position(), 2);
    EXPECT_FALSE(looping.hasStopped());
    EXPECT_EQ(once.position(), 3);
    EXPECT_TRUE(once.hasStopped());
}

}  // namespace
}  // namespace k7
