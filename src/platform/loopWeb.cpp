#include <SDL.h>
#include <emscripten.h>

#include <algorithm>

#include "platform/detail/events.hpp"
#include "platform/platform.hpp"

namespace k7 {
namespace {

/// Much of the game counts frames, so it is updated at most 60 times a second, whatever the display's rate.
constexpr double framePeriod = 1.0 / 60;
/// A frame that comes this much early is still taken, since the browser's frames come a little unevenly.
constexpr double earliness = 0.002;
/// A tab that was hidden gets no frames; when it comes back, the game goes on where it was. A stalled frame reaches the
/// game as an eighth of a second at most, as on the desktop.
constexpr double longestStep = 1.0 / 8;

struct Loop {
    Platform& platform;
    Program& program;
    double due, last;
    /// How many times the game has been updated.
    double updates = 0;
};

Loop* running = nullptr;

double now() {
    return emscripten_get_now() / 1000;
}

void frame(void* argument) {
    Loop& loop = *static_cast<Loop*>(argument);
    Platform& platform = loop.platform;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (const auto translated = translate(event)) platform.deliver(loop.program, *translated);
    }
    if (platform.hasQuit()) return emscripten_cancel_main_loop();

    const double time = now();
    if (time < loop.due - earliness) return;
    platform.step(loop.program, std::min(time - loop.last, longestStep));
    ++loop.updates;
    loop.last = time;
    loop.program.draw();
    loop.due = std::max(loop.due + framePeriod, time);
}

}  // namespace

/// One after the other, since a page has no threads.
void Platform::decodeAssets() {
    mixer.loadSounds();
    graphics.decodeImages();
}

/// The browser calls each frame when the display is about to show one, and nothing while the tab is hidden. This does
/// not come back: the page goes on running the loop, and what the caller holds stays as it is.
void Platform::run(Program& program) {
    static Loop loop{.platform = *this, .program = program, .due = now(), .last = now()};
    running = &loop;
    emscripten_set_main_loop_arg(frame, &loop, 0, true);
}

}  // namespace k7

/// For the page and its checks, which wait on the game's own clock and count its frames.
extern "C" EMSCRIPTEN_KEEPALIVE double kavrel7_time() {
    return k7::running ? k7::running->platform.time() : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE double kavrel7_updates() {
    return k7::running ? k7::running->updates : 0;
}
