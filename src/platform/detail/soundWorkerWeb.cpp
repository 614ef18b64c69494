#include "platform/detail/soundWorker.hpp"

#include <emscripten.h>

namespace k7 {

/// A page has one thread, which the sound card's calls also come on between frames, so the work is done there, in
/// each frame, before anything is drawn.
struct SoundWorker::Impl {
    std::function<bool()> step;
};

namespace {

/// So many steps at most in one frame: each is bounded, and what is left waits for the next frame, while every voice
/// still holds a fifth of a second ready.
constexpr int stepsInAFrame = 8;

}  // namespace

SoundWorker::SoundWorker(std::function<bool()> step) : impl_(new Impl{std::move(step)}) {}

SoundWorker::~SoundWorker() = default;

/// A new sound is fed at once, and the page's card is told of it, so that it is mixed into what is queued before the
/// frame goes on to draw.
void SoundWorker::wake() {
    poll();
    // clang-format off
    EM_ASM({ if (Module.sound && Module.sound.card) Module.sound.card.pump(); });
    // clang-format on
}

void SoundWorker::poll() {
    for (int done = 0; done < stepsInAFrame && impl_->step(); ++done) {
    }
}

}  // namespace k7
