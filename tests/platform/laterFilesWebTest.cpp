#include <emscripten.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scratch.hpp"

namespace k7 {
namespace {

// On a page the music is fetched when it first plays: the track plays as soon as its file has come, and until then
// it counts as playing, so the game does not move on to the next one.
TEST(LaterFiles, ATrackIsHeardOnceItsFileHasCome) {
    Scratch scratch;
    const std::string path = scratch.path + "/late.wav";
    EM_ASM(
        {
            Module.laterFiles = new Set([PATH.normalize(UTF8ToString($0))]);
            Module.asked = [];
            Module.fetchLater = function(path) { Module.asked.push(path); };
        },
        path.c_str());
    Mixer mixer{SoundOutput::loopback, scratch.path};
    Music track = mixer.newMusic("late.wav");
    track.play();
    const auto loudness = [&] {
        mixer.update();
        double loudest = 0;
        for (const float sample : mixer.render(4410)) loudest = std::max(loudest, std::abs(1.0 * sample));
        return loudest;
    };
    EXPECT_EQ(loudness(), 0);
    EXPECT_TRUE(track.isPlaying());
    EXPECT_GE(EM_ASM_INT({ return Module.asked.length; }), 1);

    scratch.write("late.wav", wav(std::vector<short>(44100, 8000)));
    EXPECT_GT(loudness(), 0.1);
    EXPECT_TRUE(track.isPlaying());

    EM_ASM({ delete Module.laterFiles; });
}

}  // namespace
}  // namespace k7
