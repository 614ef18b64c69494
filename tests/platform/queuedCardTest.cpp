#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/detail/queuedCard.hpp"

namespace k7 {
namespace {

constexpr int second = 44100;

/// A tone of a second at the mix's rate, the same in every channel.
std::shared_ptr<Voice> tone(AudioDevice& device, int channels, double hertz, float gain) {
    auto voice = Voice::make(channels, mixRate);
    std::vector<short> samples;
    for (int frame = 0; frame < second; ++frame) {
        const auto value = static_cast<short>(8000 * std::sin(2 * std::numbers::pi * hertz * frame / mixRate));
        samples.insert(samples.end(), static_cast<std::size_t>(channels), value);
    }
    device.pour(*voice, samples);
    device.drain(*voice, true);
    voice->place(gain, gain);
    return voice;
}

/// What the game does at one moment: the voices playing are the track and, once begun, the sound.
struct Playing {
    std::shared_ptr<Voice> track, sound;
};
using Change = std::function<void(AudioDevice&, Playing&)>;

Playing begin(AudioDevice& device) {
    Playing playing{.track = tone(device, 2, 220, 0.5f)};
    const auto locked = device.lock();
    device.add(playing.track);
    return playing;
}

const Change turnDown = [](AudioDevice& device, Playing& playing) {
    const auto locked = device.lock();
    playing.track->turn(0, 0);
};
const Change turnUp = [](AudioDevice& device, Playing& playing) {
    const auto locked = device.lock();
    playing.track->turn(0.9f, 0.7f);
};
const Change stop = [](AudioDevice& device, Playing& playing) {
    const auto locked = device.lock();
    AudioDevice::stop(*playing.track);
};
const Change startSound = [](AudioDevice& device, Playing& playing) {
    playing.sound = tone(device, 1, 660, 0.8f);
    const auto locked = device.lock();
    device.add(playing.sound);
};

/// The browser's queue, as a card sends to it: a part that comes again takes the place of what was there.
QueuedCard::Send intoQueue(std::vector<float>& queued) {
    return [&queued](long long from, const float* samples, int frames) {
        queued.resize(std::max(queued.size(), 2 * static_cast<std::size_t>(from + frames)));
        std::copy(samples, samples + 2 * frames, queued.begin() + 2 * from);
    };
}

TEST(QueuedCard, WhatChangesIsHeardFromSoonAfterAsIfItHadChangedThere) {
    struct Step {
        /// Where the browser is when the card is next fed, and what the game did just before.
        long long played;
        Change change;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"nothing changes", {{1000, nullptr}, {3000, nullptr}}},
        {"the track is turned down", {{1000, nullptr}, {1200, turnDown}, {3000, nullptr}}},
        {"the track is turned up, then down while it ramps",
         {{1000, turnUp}, {1100, turnDown}, {2500, turnUp}, {5000, nullptr}}},
        {"the track stops", {{1200, stop}, {3000, nullptr}}},
        {"a sound begins, then the track stops", {{700, startSound}, {800, stop}, {4000, nullptr}}},
        {"a sound begins and the track is turned down together", {{900, startSound}, {900, turnDown}, {3000, nullptr}}},
    };
    for (const Case& wanted : cases) {
        SCOPED_TRACE(wanted.name);
        std::vector<float> queued;
        AudioDevice device;
        QueuedCard card(device, intoQueue(queued));
        Playing playing = begin(device);
        card.feed(0);

        // The same on a card that plays at once, with each change made where the queued card could bring it in.
        AudioDevice plain;
        Playing alike = begin(plain);
        std::vector<float> heard;
        const auto hearUntil = [&](long long frame) {
            const auto had = static_cast<long long>(heard.size() / 2);
            if (frame <= had) return;
            heard.resize(2 * static_cast<std::size_t>(frame));
            plain.render(&heard[2 * had], static_cast<int>(frame - had));
        };

        for (const Step& step : wanted.steps) {
            if (step.change) {
                const auto block = QueuedCard::block;
                hearUntil((step.played + QueuedCard::soonestFrames + block - 1) / block * block);
                step.change(plain, alike);
                step.change(device, playing);
            }
            card.feed(step.played);
        }
        const auto frames = static_cast<long long>(queued.size() / 2);
        ASSERT_GE(frames, wanted.steps.back().played + QueuedCard::aheadFrames - QueuedCard::block);
        hearUntil(frames);
        float most = 0;
        long long where = 0;
        for (long long i = 0; i < 2 * frames; ++i) {
            if (std::abs(queued[i] - heard[i]) > most) {
                most = std::abs(queued[i] - heard[i]);
                where = i / 2;
            }
        }
        EXPECT_LT(most, 1e-5) << "at frame " << where;
    }
}

TEST(QueuedCard, ATrackTurnedDownIsSilentLongBeforeTheQueueRunsOut) {
    std::vector<float> queued;
    AudioDevice device;
    QueuedCard card(device, intoQueue(queued));
    Playing playing = begin(device);
    card.feed(0);
    card.feed(2000);
    turnDown(device, playing);
    card.feed(2000);
    // From what is played then: the soonest block, the master stage's lookahead and the ramp, under 20 ms.
    const long long silentFrom = 2000 + second * 20 / 1000;
    ASSERT_GT(queued.size(), 2 * static_cast<std::size_t>(silentFrom + QueuedCard::aheadFrames / 2));
    const float loudest = *std::max_element(queued.begin() + 2 * silentFrom, queued.end(),
                                            [](float a, float b) { return std::abs(a) < std::abs(b); });
    EXPECT_LT(std::abs(loudest), 1e-5);
    EXPECT_GT(std::abs(*std::max_element(queued.begin(), queued.begin() + 4000)), 0.1) << "it played before";
}

}  // namespace
}  // namespace k7
