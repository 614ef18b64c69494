#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/detail/events.hpp"
#include "platform/platform.hpp"

namespace k7 {
namespace {

using Clock = std::chrono::steady_clock;

/// Much of the game counts frames.
constexpr std::chrono::nanoseconds framePeriod(1'000'000'000 / 60 + 1);

}  // namespace

void Platform::decodeAssets() {
    // Opening the window is mostly waiting, and the pictures take less time than that.
    auto sounds = std::async(std::launch::async, [this] { mixer.loadSounds(); });
    graphics.decodeImages();
    sounds.get();
#ifdef __GLIBC__
    // What the decoding threads have freed would otherwise stay theirs, and the game's, for good.
    malloc_trim(0);
#endif
}

void Platform::run(Program& program) {
    Clock::time_point due = Clock::now(), last = due;
    // Not every system says when the screen changes its size, so it is also looked at every second.
    bool isChanged = true;
    const auto handle = [&](const SDL_Event& event) {
        if (event.type == SDL_QUIT) quit();
        isChanged = isChanged || event.type == SDL_WINDOWEVENT || event.type == SDL_DISPLAYEVENT;
        if (const auto translated = translate(event)) deliver(program, *translated);
    };
    for (long frame = 0; !hasQuit_; ++frame) {
        isChanged = isChanged || frame % 60 == 0;
        for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
        if (hasQuit_) break;
        if (isChanged) window.noticeChange();
        isChanged = false;

        const Clock::time_point now = Clock::now();
        step(program, std::chrono::duration<double>(now - last).count());
        last = now;
        program.draw();

        // A late frame is not made up for. Input that comes while the next frame is awaited is handled at once, and
        // so is the sound that it starts, rather than when the frame begins; the frame still comes when it is due.
        due = std::max(due + framePeriod, Clock::now());
        for (SDL_Event event; !hasQuit_;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count();
            if (left < 1 || !SDL_WaitEventTimeout(&event, static_cast<int>(left))) break;
            handle(event);
        }
        std::this_thread::sleep_until(due);
    }
}

}  // namespace k7
