#pragma once

#include <SDL.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/detail/soundFile.hpp"
#include "platform/mixer.hpp"

namespace k7 {

constexpr int mixRate = 44100;

/// How long a voice takes to fade out once it is stopped, and to fade in where its file starts away from zero, so
/// that neither is heard as a click.
constexpr int fadeOutFrames = mixRate / 200, fadeInFrames = mixRate / 500;
/// How long a voice takes to reach a new gain: a change at once would step by the whole difference in one sample.
constexpr int gainRampFrames = mixRate / 200;

/// One sound or track on its way into the mix. Whoever feeds it decodes it and turns it into the mix's rate beside the
/// mix; the mix only takes what lies ready, so that it never waits for a file.
struct Voice {
    Voice(SDL_AudioStream* made, int count, int given) : stream(made), channels(count), rate(given) {}
    Voice(const Voice&) = delete;
    ~Voice() { SDL_FreeAudioStream(stream); }

    /// Null when SDL cannot convert between the rates.
    static std::shared_ptr<Voice> make(int channels, int rate);

    // Only its feeder touches these: the sound worker for a sound, the track's owner for a track.
    /// Turns its rate, times its pitch, into the mix's.
    SDL_AudioStream* stream;
    /// One for a sound, which is placed left or right; a track keeps its own.
    int channels;
    /// Of what is put in.
    int rate;
    /// Of the mix's, so far; the first few are faded in when it begins away from zero.
    long long poured = 0;
    bool fadesIn = false;
    /// A sound's file, until the worker opens it, or its samples when it is kept decoded.
    std::shared_ptr<const std::string> encoded;
    std::shared_ptr<const std::vector<short>> decoded;
    std::size_t decodedAt = 0;
    std::string name;
    /// A sound's file, decoded as the mix needs it, until it is done.
    std::optional<SoundFile> source;

    // Shared with the mix, while the device is locked.
    /// Frames at the mix's rate, of which the first `taken` samples have been played.
    std::vector<float> ready;
    std::size_t taken = 0;
    /// Samples let go of before `ready` begins.
    long long dropped = 0;
    /// The gains asked for, and those that the mix is at: it goes from these to those over `rampLeft` frames.
    float left = 1, right = 1, heardLeft = 1, heardRight = 1;
    int rampLeft = 0;
    /// All of it lies in `ready`.
    bool isFed = false;
    /// Some of it has sounded.
    bool isHeard = false;
    /// Frames left of its fade, once stopped.
    int fadeLeft = -1;
    /// It will not sound again, and can go.
    bool isDone = false;
    int framesReady() const { return static_cast<int>((ready.size() - taken) / static_cast<std::size_t>(channels)); }
    /// Before it sounds: the gains that it starts at.
    void place(float leftGain, float rightGain) {
        left = heardLeft = leftGain;
        right = heardRight = rightGain;
        rampLeft = 0;
    }
    /// While locked, once it may sound: the mix ramps to these gains.
    void turn(float leftGain, float rightGain) {
        if (leftGain == left && rightGain == right) return;
        left = leftGain;
        right = rightGain;
        rampLeft = gainRampFrames;
    }
};

/// The last step of the mix, the same for every voice: one gain that brings the game to a normal loudness, and a
/// limiter that holds the rare pile-up of many loud sounds under the ceiling. The limiter looks ahead, so it turns the
/// mix down smoothly before a peak rather than on it, and comes back over a fifth of a second. It measures the peak
/// between the samples too, since that is where a converter clips.
class MasterStage {
public:
    /// Loudness of the menu's music: the tracks are made at -12 LUFS and played at 0.1, and -23 LUFS is the goal.
    static constexpr float gain = 2.818f;
    /// -1.5 dBFS, with some room for what the estimate between samples misses.
    static constexpr float ceiling = 0.841f;
    /// In frames: the mix is late by this and 6 more, 1.6 ms.
    static constexpr int lookahead = 64;

    /// Left and right in turn, in place.
    void process(float* samples, int frames);

private:
    /// A frame of the past, of which the newest few are still to come out.
    static constexpr int kept = 256, taps = 12;

    void step(float& left, float& right);

    std::array<std::array<float, 2>, kept> input_{};
    /// The gain that each frame may have at most, and the one it has once a lower neighbour and the release are heeded.
    std::array<float, kept> allowed_{}, held_{};
    long long count_ = 0;
    /// For how many frames in a row the input has been quiet, the gain has not had to come down, and has been 1.
    int quietFor_ = 0, freeFor_ = 0, heldFor_ = 0;
};

/// The mix, and the sound card that plays it, if any. Sounds and tracks share it, since they may outlive their mixer.
class AudioDevice {
public:
    /// Null when there is nothing to play on.
    static std::shared_ptr<AudioDevice> open(SoundOutput output);

    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    ~AudioDevice();

    /// Held for every change to what sounds, since the card mixes on a thread of its own.
    std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }
    /// While locked.
    void add(std::shared_ptr<Voice> voice) { voices_.push_back(std::move(voice)); }
    /// At once, while locked: only for one that is silent, or never sounded.
    void remove(const std::shared_ptr<Voice>& voice) { std::erase(voices_, voice); }
    /// Fades it out, while locked.
    static void stop(Voice& voice);
    /// Lets go of the voices that are done, while locked.
    void prune();

    /// By its feeder: turns the samples into the mix's rate, and lays them ready. Locks.
    void pour(Voice& voice, const std::vector<short>& samples);
    /// By its feeder: lays ready what the conversion still holds back. At the end of a sound, that is the last of it;
    /// a track may yet go on. Locks.
    void drain(Voice& voice, bool isEnd);

    /// The next frames of the mix, left and right in turn.
    void render(float* samples, int frames);
    MixTimes times() const;

private:
    /// A card that keeps the mix queued ahead of what is heard (a browser's) mixes through these itself.
    friend class QueuedCard;

    /// What the card calls for each buffer.
    void play(float* samples, int frames);
    /// The voices' sum, before the master stage, while locked.
    void mixVoices(float* samples, int frames);
    /// Lays what has been converted ready after what the voice has, while locked.
    void lay(Voice& voice, const std::vector<float>& samples) const;

    std::mutex mutex_;
    std::vector<std::shared_ptr<Voice>> voices_;
    std::vector<float> part_;
    MasterStage master_;
    /// Of each voice, so many frames are kept once played, for a card that may mix them again.
    std::size_t keptFrames_ = 0;
    SDL_AudioDeviceID card_ = 0;
    /// Only the card's thread reads it.
    bool isRaised_ = false;
    std::atomic<int> buffers_ = 0;
    std::atomic<double> bufferSeconds_ = 0, longest_ = 0, longestWork_ = 0;
};

}  // namespace k7
