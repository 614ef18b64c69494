/*
 * Plays small WAV files, which the tests write themselves, through a Mixer that hands its mix back
 * as samples, and measures the loudness, the length and the steps in it. Each test gets its own
 * folder and mixer from the fixture, starts sounds or tracks, and pulls the mix with render, whose
 * frame count stands for the time that passes. A sound needs no more than that, while a track also
 * needs update, which keeps it supplied and comes before a look at whether it has ended. Expected
 * levels are worked out from the sample value, the volume, the place and the master gain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <numbers>

#include "platform/error.hpp"
#include "scratch.hpp"

namespace k7 {
namespace {

// The files made here are mono, one sample to a frame, so this counts both the frames and the
// samples of a second; second / 10 makes a file of 4410.
constexpr int second = 44100;
/// What the mix makes of a full-scale sound in the middle at volume 1: the master stage's gain of 9 dB, times the 0.71
/// that the sine law gives either side.
constexpr double middleGain = 2.818 * std::numbers::sqrt2 / 2;

/// One level throughout, so that any gap in it shows.
std::vector<short> steady(int frames) {
    return std::vector<short>(static_cast<std::size_t>(frames), 8000);
}

/// A full-scale tone at a quarter of the rate whose samples all fall halfway between its crests: they show only 0.71
/// of its true peak.
std::vector<short> betweenCrests(int frames) {
    std::vector<short> samples;
    // The samples run +, +, -, -, which is a sine read at 45, 135, 225 and 315 degrees; 23170 is
    // 32767 times 0.7071.
    for (int i = 0; i < frames; ++i) samples.push_back(static_cast<short>(i % 4 < 2 ? 23170 : -23170));
    return samples;
}

// What listen makes of a render. The two sides are sums over all frames, not averages, so a test
// has to divide them by a number of frames before it compares levels.
struct Heard {
    double left = 0, right = 0, loudest = 0;
    int frames = 0;
};

// The folder is declared before the mixer because the mixer is built from its path, and so it also
// outlives the mixer. The files are written after the mixer exists, so it must not expect them
// when it is constructed.
class Mixing : public testing::Test {
protected:
    Mixing() {
        scratch.write("tone.wav", wav(steady(second / 10)));
        scratch.write("crests.wav", wav(betweenCrests(second / 10)));
    }

    Heard listen(int frames) {
        Heard heard;
        const std::vector<float> samples = mixer.render(frames);
        // The mix is interleaved, left then right, so a frame is two samples and render(n) gives
        // 2n of them.
        for (std::size_t i = 0; i < samples.size(); i += 2) {
            heard.left += samples[i];
            heard.right += samples[i + 1];
            heard.loudest = std::max({heard.loudest, std::abs(1.0 * samples[i]), std::abs(1.0 * samples[i + 1])});
            // Counts the frames in which something is heard. The two sides are added with their
            // signs, so this suits the steady tone, at 0.97 a frame in the middle, and not a wave
            // that swings below zero.
            heard.frames += samples[i] + samples[i + 1] > 0.02;
        }
        return heard;
    }

    // Renders 11025 frames, more than the 4410 of either file even at pitch 0.9 (4900), so the
    // voice has ended on return and the next call starts from silence.
    Heard hear(Playback how, const std::string& file = "tone.wav") {
        mixer.play(mixer.newSound(file), how);
        return listen(second / 4);
    }

    Scratch scratch;
    Mixer mixer{SoundOutput::loopback, scratch.path};
};

TEST_F(Mixing, VolumePitchAndPlaceAreHeardAndDoNotStickToTheVoice) {
    struct Case {
        Playback how;
        double left, right, seconds;
    };
    const double level = 8000.0 / 32767 * 2.818;
    // The place turns into an angle of (pan + 1) * pi / 4, with the cosine for the left and the
    // sine for the right: -0.75 gives pi / 16, and 0.5 gives 3 * pi / 8. The cases run on one
    // mixer, so a volume, pan or pitch left over from an earlier one would show in the next that
    // leaves it at its default.
    const Case cases[] = {
        {{}, std::sqrt(0.5), std::sqrt(0.5), 0.1},
        {{.volume = 0.65}, 0.65 * std::sqrt(0.5), 0.65 * std::sqrt(0.5), 0.1},
        {{.pan = -1}, 1, 0, 0.1},
        {{.pan = -0.75}, std::cos(std::numbers::pi / 16), std::sin(std::numbers::pi / 16), 0.1},
        {{.pan = 1}, 0, 1, 0.1},
        {{.volume = 0.5, .pan = 0.5},
         0.5 * std::cos(3 * std::numbers::pi / 8),
         0.5 * std::sin(3 * std::numbers::pi / 8),
         0.1},
        {{.pitch = 2}, std::sqrt(0.5), std::sqrt(0.5), 0.05},
        {{.pitch = 0.9}, std::sqrt(0.5), std::sqrt(0.5), 0.1 / 0.9},
    };
    for (const Case& wanted : cases) {
        const Heard heard = hear(wanted.how);
        SCOPED_TRACE(testing::Message() << "pan " << wanted.how.pan.value_or(0) << ", volume " << wanted.how.volume
                                        << ", pitch " << wanted.how.pitch);
        // The sum of both sides divided by what one frame should give is the number of frames. At
        // the defaults 4291 / (1.414 * 0.688) is 4410, so 0.1 s. A wrong volume shows here as a
        // wrong length: 0.65 ignored would read as 0.154 s.
        const double seconds = (heard.left + heard.right) / (wanted.left + wanted.right) / level / second;
        EXPECT_NEAR(seconds, wanted.seconds, 0.002);
        // Dividing by the measured length leaves the average level of each side, which checks how
        // the sound is split between them.
        EXPECT_NEAR(heard.left / second / seconds, wanted.left * level, 0.002);
        EXPECT_NEAR(heard.right / second / seconds, wanted.right * level, 0.002);
    }
}

TEST_F(Mixing, AFloodOfSoundsDoesNotSilenceTheNextOne) {
    const Sound tone = mixer.newSound("tone.wav");
    // Nothing is rendered in between, so none of the thousand can end by itself and free its
    // voice. The NAN pitch and pan must neither upset the mix nor stay behind for the sound that
    // follows.
    for (int i = 0; i < 1000; ++i) mixer.play(tone, {.volume = 0, .pitch = NAN, .pan = NAN});
    EXPECT_NEAR(hear({}).frames, second / 10, 100);
}

TEST_F(Mixing, APileUpOfEveryVoiceStaysUnderFullScaleAlsoBetweenTheSamples) {
    // At a tenth of the volume the peak is 0.14, well under the ceiling of 0.841, so it shows the
    // plain gain and serves as the measure for the end of the test.
    const Heard alone = hear({.volume = 0.1}, "crests.wav");
    EXPECT_NEAR(alone.loudest, 0.1 * middleGain * 23170 / 32767, 1e-4) << "one sound is not touched";

    const Sound crests = mixer.newSound("crests.wav");
    // Each of these peaks at 1.41 by itself, so without a limit the 64 together would reach about
    // 90.
    for (int voice = 0; voice < 64; ++voice) mixer.play(crests);
    const Heard piled = listen(second / 4);
    // Between its samples the tone is 1.41 times as loud as on them, so these must stay under 0.71 of the ceiling.
    EXPECT_LT(piled.loudest, 0.841 * std::sqrt(0.5) * 1.02);
    EXPECT_GT(piled.loudest, 0.841 * std::sqrt(0.5) * 0.9) << "a pile-up is held at the ceiling, not far under it";

    // Gives the limiter two seconds of silence to recover, so that a quiet sound has to come out
    // exactly as loud as before the pile-up.
    listen(2 * second);
    EXPECT_NEAR(hear({.volume = 0.1}, "crests.wav").loudest, alone.loudest, 1e-4) << "and let go of soon after";
}

TEST_F(Mixing, ALoopingTrackHasNoGapEvenWhenFramesTakeASecond) {
    Music track = mixer.newMusic("tone.wav");
    track.play();
    track.setLooping(true);
    listen(second / 10);
    for (int frame = 0; frame < 4; ++frame) {
        mixer.update();
        // The file lasts a tenth of a second, so one update has to supply ten rounds of it. The
        // count is exact: a single silent frame at a seam fails the test.
        EXPECT_EQ(listen(second).frames, second);
    }
    // Three seconds without an update may use up all that was supplied. The next update has to
    // start the track again, and up to 300 frames may be lost on the way.
    listen(3 * second);
    mixer.update();
    EXPECT_GT(listen(second).frames, second - 300) << "it goes on after running dry";
    track.stop();
    // Lets the fade after stop run out, so that the second that is measured next holds nothing at
    // all.
    listen(second / 10);
    EXPECT_EQ(listen(second).frames, 0);
}

TEST_F(Mixing, ATrackEndsAndCanBePlayedAgainAtItsVolume) {
    Music track = mixer.newMusic("tone.wav");
    // The same track is played twice, the second time more quietly, so both the restart and the
    // new volume are tested.
    for (const double volume : {1.0, 0.1}) {
        track.setVolume(volume);
        track.play();
        mixer.update();
        EXPECT_TRUE(track.isPlaying());
        const Heard heard = listen(second);
        // The track sounds for 0.1 of the second, so the sum over a whole second is a tenth of its
        // level: 0.0688 at volume 1. The 0.71 of a sound in the middle does not apply.
        EXPECT_NEAR(heard.left / second, volume * 0.1 * 8000 / 32767 * 2.818, 0.001) << "a track is not placed";
        EXPECT_EQ(heard.left, heard.right);
        mixer.update();
        EXPECT_FALSE(track.isPlaying());
    }
}

TEST_F(Mixing, ASoundFromAnywhereKeepsOnlyItsSamplesHoweverLargeItsFileAndSoundsTheSame) {
    scratch.write("padded.wav", wav(steady(second / 10), 1 << 22));
    const Sound own = mixer.newSound("tone.wav");
    mixer.loadSounds();
    const Sound padded = mixer.loadSoundFile(scratch.path + "/padded.wav");
    EXPECT_EQ(own.heldBytes(), wav(steady(second / 10)).size()) << "the game's own stay as compressed as their files";
    // Two bytes for each of the 4410 frames, 8820 in all, and nothing of the 4 MB by which the
    // file was made larger.
    EXPECT_EQ(padded.heldBytes(), 2u * second / 10);
    EXPECT_EQ(padded.frames(), second / 10u);
    // Together the two reach about 0.59 on the louder side, under the ceiling, so the mix stays a
    // plain sum and must be twice what one gives alone. Both have ended, after 2940 frames, before
    // the second render.
    for (const Sound& sound : {own, padded}) mixer.play(sound, {.volume = 0.5, .pitch = 1.5, .pan = 0.3});
    const std::vector<float> both = mixer.render(second / 5);
    mixer.play(own, {.volume = 0.5, .pitch = 1.5, .pan = 0.3});
    const std::vector<float> once = mixer.render(second / 5);
    for (std::size_t i = 0; i < both.size(); ++i) ASSERT_NEAR(both[i], 2 * once[i], 1e-6) << "at " << i;
}

/// The largest change from one sample to the next, on either side.
double largestStep(const std::vector<float>& samples, std::vector<float> before = {0, 0}) {
    double largest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The sample before on the same side is two back. For the first frame it is the last frame
        // of the render before, so a click on the border of two renders is found as well; before
        // must hold at least one frame.
        const float previous = i < 2 ? before[before.size() - 2 + i] : samples[i - 2];
        largest = std::max(largest, std::abs(1.0 * samples[i] - previous));
    }
    return largest;
}

TEST_F(Mixing, VoicesThatStopOrBeginAwayFromZeroAreFadedAndSoMakeNoClick) {
    // At volume 1 the steady sound is 0.49 on either side: a cut would step by that much at once.
    const double level = 8000.0 / 32767 * middleGain, gentle = level / 50;
    const Sound tone = mixer.newSound("tone.wav");
    const auto frames = [](const std::vector<float>& samples, double above) {
        int count = 0;
        for (std::size_t i = 0; i < samples.size(); i += 2) count += samples[i] > above;
        return count;
    };

    mixer.play(tone);
    EXPECT_LT(largestStep(mixer.render(second / 20)), gentle) << "a sound that begins away from zero";
    // Plays the sound out, so that only the track is heard in what follows.
    mixer.render(second);

    Music track = mixer.newMusic("tone.wav");
    track.setLooping(true);
    track.play();
    mixer.update();
    std::vector<float> heard = mixer.render(second / 5);
    // Makes sure that the track is at its full level in the last frame, 0.69, as otherwise the
    // stop would have nothing to fade.
    ASSERT_NEAR(heard[heard.size() - 2], level * std::numbers::sqrt2, 1e-3) << "a track is not placed";
    track.stop();
    const std::vector<float> stopped = mixer.render(second / 20);
    EXPECT_LT(largestStep(stopped, heard), gentle) << "a track that is stopped";
    EXPECT_LT(frames(stopped, 1e-6), second / 100) << "fades out within a few milliseconds";

    mixer.play(tone);
    heard = mixer.render(second / 40);
    // The tone has 3308 of its 4410 frames still to go, so it falls silent because these 64 take
    // the voices, not because it ends. At volume 0 they add nothing to what is measured.
    for (int quiet = 0; quiet < 64; ++quiet) mixer.play(tone, {.volume = 0});
    const std::vector<float> pushedOut = mixer.render(second / 20);
    EXPECT_LT(largestStep(pushedOut, heard), gentle) << "a sound that makes room for a later one";
    EXPECT_LT(frames(pushedOut, 1e-6), second / 100);

    std::vector<short> attack = steady(second / 10);
    // With a first sample of zero the jump to 8000 lies inside the file and belongs to the sound,
    // so no fade may soften it.
    attack[0] = 0;
    scratch.write("attack.wav", wav(attack));
    mixer.play(mixer.newSound("attack.wav"));
    EXPECT_GT(largestStep(mixer.render(second / 20)), level / 2) << "a file that begins at zero keeps its attack";
}

TEST_F(Mixing, AChangeOfATracksVolumeIsRampedAndStepsNoMoreThanTheTrackItself) {
    // A loud tone of 200 samples a period, whose own largest step is known, and which each change below finds at its
    // crest: a cut to silence there would step by 0.49 at volume 1.
    constexpr int period = 200;
    std::vector<short> tone;
    for (int i = 0; i < second; ++i)
        tone.push_back(static_cast<short>(8000 * std::sin(i * 2 * std::numbers::pi / period)));
    scratch.write("sine.wav", wav(tone));
    Music track = mixer.newMusic("sine.wav");
    track.setLooping(true);
    track.setVolume(1);
    track.play();
    mixer.update();
    // 22 periods and a quarter end on a crest, and as the later renders are whole periods, each
    // change in the list also falls on one. The whole test takes 27330 frames, so it never reaches
    // the seam of the 44100-frame file, which holds half a period too many to loop smoothly.
    std::vector<float> heard = mixer.render(22 * period + period / 4);
    const double own = largestStep(heard), level = 8000.0 / 32767 * 2.818;
    // The steepest step of a sine is its height times 2 pi / period, here 0.688 * 0.0314 = 0.0216.
    ASSERT_NEAR(own, level * 2 * std::numbers::pi / period, own / 50);

    struct Change {
        double to;
        const char* what;
    };
    for (const Change change : {Change{0, "into silence"}, Change{1, "out of it"}, Change{0.1, "down"},
                                Change{0, "from a lower volume"}, Change{0.6, "up from silence"}}) {
        SCOPED_TRACE(change.what);
        track.setVolume(change.to);
        const std::vector<float> after = mixer.render(22 * period);
        EXPECT_LE(largestStep(after, heard), own * 1.05);
        // It comes to the volume asked for within a few milliseconds and stays there.
        double loudest = 0;
        // Skips the first 882 samples, which are 441 frames or 10 ms, in which the ramp may still
        // be under way.
        for (std::size_t i = 2 * second / 100; i < after.size(); ++i)
            loudest = std::max(loudest, std::abs(1.0 * after[i]));
        EXPECT_NEAR(loudest, change.to * level, 1e-3);
        heard = after;
    }

    // Asked again and again before it gets there, as a fade does every frame, it still moves without a step.
    for (int frame = 0; frame < 20; ++frame) {
        track.setVolume(frame % 2 ? 1 : 0);
        // Only 44 frames, about a millisecond, pass before the target is turned round again.
        const std::vector<float> after = mixer.render(second / 1000);
        EXPECT_LE(largestStep(after, heard), own * 1.05);
        heard = after;
    }
}

/// The 64-bit FNV-1a hash of what the samples are, to the bit.
std::uint64_t fingerprint(const std::vector<float>& samples) {
    std::uint64_t hash = 14695981039346656037u;
    for (const float sample : samples) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &sample, sizeof bits);
        // Takes the bytes from the lowest up by shifting, so the byte order of the machine does
        // not matter. The product wraps at 64 bits, as the hash requires.
        for (int byte = 0; byte < 4; ++byte) hash = (hash ^ (bits >> 8 * byte & 0xff)) * 1099511628211u;
    }
    return hash;
}

TEST_F(Mixing, TheSameCallsGiveTheSameSamplesOnEverySystem) {
    std::vector<short> chord;
    for (int i = 0; i < second / 2; ++i) {
        chord.push_back(static_cast<short>(6000 * std::sin(i * 0.0627) + 3000 * std::sin(i * 0.0941) + 500 * (i % 7)));
    }
    scratch.write("chord.wav", wav(chord));
    Music track = mixer.newMusic("chord.wav");
    track.setLooping(true);
    track.setVolume(0.4);
    track.play();
    mixer.update();
    const Sound tone = mixer.newSound("chord.wav"), crests = mixer.newSound("crests.wav");
    mixer.play(tone, {.volume = 0.65, .pitch = 1.3, .pan = -0.4});
    mixer.play(tone, {.volume = 0.2, .pitch = 0.9, .pan = 0.8});
    std::vector<float> samples = mixer.render(second / 5);
    // Pitches from 1 to 1.58 bring resampling into the hash, and thirty loud voices bring in the
    // limiter.
    for (int voice = 0; voice < 30; ++voice) mixer.play(crests, {.pitch = 1 + voice / 50.0});
    const std::vector<float> more = mixer.render(second / 2);
    samples.insert(samples.end(), more.begin(), more.end());
    // The number stands for exactly these calls in this order: any change to the files, volumes,
    // pitches or render lengths above changes it too.
    EXPECT_EQ(fingerprint(samples), 5327504776466750463u) << "the mix differs from the one that Linux and Windows both "
                                                             "gave; if a library's update changed it on purpose, "
                                                             "it must do so on both, and this is the new reference";
}

TEST_F(Mixing, BrokenFilesAreReportedButSilenceOnlyMissesMissingOnes) {
    scratch.write("broken.wav", "RIFF");
    // Naming a broken sound does not fail yet; it is read by loadSounds. A track is opened at
    // once, so newMusic itself throws.
    mixer.newSound("broken.wav");
    EXPECT_THROW(mixer.loadSounds(), PlatformError);
    EXPECT_THROW(mixer.newMusic("broken.wav"), PlatformError);

    Mixer silent(SoundOutput::silent, scratch.path);
    EXPECT_THROW(silent.newSound("absent.wav"), PlatformError);
    std::string started;
    silent.onPlay = [&](std::string_view name, const Playback&) { started = name; };
    // A silent mixer does not look into the file: the broken sound still counts as played and is
    // reported by its name without the extension.
    silent.play(silent.newSound("broken.wav"));
    silent.loadSounds();
    EXPECT_EQ(started, "broken");
    Music track = silent.newMusic("broken.wav");
    track.play();
    silent.update();
    EXPECT_TRUE(track.isPlaying());
}

#ifdef __linux__
/// A WAV file of silence in so many channels at so many frames a second.
std::string wavOf(int channels, int rate) {
    // 600 samples divide evenly by one and by three channels, so only the header fields set below
    // make the file unusual.
    std::string file = wav(std::vector<short>(600, 0));
    const auto put = [&](std::size_t at, int value, int width) {
        // WAV headers are little-endian, so the lowest byte comes first: 44100, which is 0xAC44,
        // is written as 44 AC.
        for (int i = 0; i < width; ++i) file[at + i] = static_cast<char>(value >> 8 * i);
    };
    put(22, channels, 2);
    put(24, rate, 4);
    // The bytes a second and the bytes a frame follow from the other two fields and are kept in
    // step with them: three channels at 44100 give 264600 and 6.
    put(28, rate * 2 * channels, 4);
    put(32, 2 * channels, 2);
    return file;
}
#endif

TEST_F(Mixing, ASoundThatOpensButIsRefusedLeavesNothingOpen) {
#ifndef __linux__
    GTEST_SKIP() << "open files are counted in /proc";
#else
    // The listing has a descriptor open itself while it counts, which adds the same to both counts
    // and so drops out of the comparison.
    const auto openFiles = [] {
        const std::filesystem::directory_iterator files("/proc/self/fd");
        return std::distance(begin(files), end(files));
    };
    const std::string refused[] = {scratch.write("three.wav", wavOf(3, 44100)), scratch.write("slow.wav", wavOf(1, 1)),
                                   scratch.write("low.wav", wavOf(1, 500))};
    const auto before = openFiles();
    for (int round = 0; round < 20; ++round) {
        for (const std::string& file : refused) EXPECT_THROW(mixer.loadSoundFile(file), PlatformError) << file;
    }
    EXPECT_EQ(openFiles(), before);
    // Opened from memory, as the game's own are; what such a one leaks the sanitizers tell.
    for (const std::string& file : refused) {
        // A new mixer for each file, because loadSounds would otherwise meet the earlier refused
        // sounds again and the throw would not show which file caused it.
        Mixer other(SoundOutput::loopback, scratch.path);
        other.newSound(toPath(file).filename().string());
        EXPECT_THROW(other.loadSounds(), PlatformError) << file;
    }
#endif
}

}  // namespace
}  // namespace k7
