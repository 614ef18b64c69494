#include <gtest/gtest.h>

#include <cmath>

#include "platform/error.hpp"
#include "scratch.hpp"

namespace k7 {
namespace {

constexpr int second = 44100;

/// A mono WAV file that holds one level, so that any gap in it shows.
std::string steadyWav(int frames) {
    const auto bytes = [](std::initializer_list<int> values, int width) {
        std::string text;
        for (const int value : values) {
            for (int i = 0; i < width; ++i) text += static_cast<char>(value >> 8 * i);
        }
        return text;
    };
    std::string wav = "RIFF" + bytes({36 + 2 * frames}, 4) + "WAVEfmt " + bytes({16}, 4) + bytes({1, 1}, 2) +
                      bytes({second, 2 * second}, 4) + bytes({2, 16}, 2) + "data" + bytes({2 * frames}, 4);
    for (int i = 0; i < frames; ++i) wav += bytes({8000}, 2);
    return wav;
}

struct Heard {
    double left = 0, right = 0;
    int frames = 0;
};

class Mixing : public testing::Test {
protected:
    Mixing() { scratch.write("tone.wav", steadyWav(second / 10)); }

    Heard listen(int frames) {
        Heard heard;
        const std::vector<float> samples = mixer.render(frames);
        for (std::size_t i = 0; i < samples.size(); i += 2) {
            heard.left += samples[i];
            heard.right += samples[i + 1];
            heard.frames += samples[i] + samples[i + 1] > 0.02;
        }
        return heard;
    }

    Heard hear(Playback how) {
        mixer.play(mixer.newSound("tone.wav"), how);
        return listen(second / 4);
    }

    Scratch scratch;
    Mixer mixer{SoundOutput::loopback, scratch.path};
};

TEST_F(Mixing, VolumePitchAndPlaceAreHeardAndDoNotStickToTheVoice) {
    const Heard right = hear({.pan = 1}), high = hear({.pitch = 2}), soft = hear({.volume = 0.5}), plain = hear({});
    EXPECT_NEAR(plain.frames, second / 10, 100);
    EXPECT_NEAR(plain.left / plain.right, 1, 0.01);
    EXPECT_NEAR(soft.left / plain.left, 0.5, 0.02);
    EXPECT_NEAR(high.frames, second / 20, 100);
    EXPECT_GT(right.right, 10 * std::abs(right.left));
}

TEST_F(Mixing, AFloodOfSoundsDoesNotSilenceTheNextOne) {
    const Sound tone = mixer.newSound("tone.wav");
    for (int i = 0; i < 1000; ++i) mixer.play(tone, {.volume = 0, .pitch = NAN, .pan = NAN});
    EXPECT_NEAR(hear({}).frames, second / 10, 100);
}

TEST_F(Mixing, ALoopingTrackHasNoGapEvenWhenFramesTakeASecond) {
    Music track = mixer.newMusic("tone.wav");
    track.play();
    track.setLooping(true);
    listen(100);
    for (int frame = 0; frame < 4; ++frame) {
        mixer.update();
        EXPECT_EQ(listen(second).frames, second);
    }
    listen(3 * second);
    mixer.update();
    EXPECT_GT(listen(second).frames, second - 100) << "it goes on after running dry";
    track.stop();
    EXPECT_LT(listen(second).frames, 100);
}

TEST_F(Mixing, ATrackEndsAndCanBePlayedAgain) {
    Music track = mixer.newMusic("tone.wav");
    for (int round = 0; round < 2; ++round) {
        track.play();
        mixer.update();
        EXPECT_TRUE(track.isPlaying());
        EXPECT_NEAR(listen(second).frames, second / 10, 100);
        mixer.update();
        EXPECT_FALSE(track.isPlaying());
    }
}

TEST_F(Mixing, BrokenFilesAreReportedButSilenceOnlyMissesMissingOnes) {
    scratch.write("broken.wav", "RIFF");
    mixer.newSound("broken.wav");
    EXPECT_THROW(mixer.decodeSounds(), PlatformError);
    EXPECT_THROW(mixer.newMusic("broken.wav"), PlatformError);

    Mixer silent(SoundOutput::silent, scratch.path);
    EXPECT_THROW(silent.newSound("absent.wav"), PlatformError);
    std::string started;
    silent.onPlay = [&](std::string_view name, const Playback&) { started = name; };
    silent.play(silent.newSound("broken.wav"));
    silent.decodeSounds();
    EXPECT_EQ(started, "broken");
    Music track = silent.newMusic("broken.wav");
    track.play();
    silent.update();
    EXPECT_TRUE(track.isPlaying());
}

}  // namespace
}  // namespace k7
