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

/// One sound or track on its way into the mix. Its SDL_AudioStream turns its rate, times its pitch, into the mix's.
struct Voice {
    Voice(SDL_AudioStream* made, int count, int given) : stream(made), channels(count), rate(given) {}
    Voice(const Voice&) = delete;
    ~Voice() { SDL_FreeAudioStream(stream); }

    /// Null when SDL cannot convert between the rates.
    static std::shared_ptr<Voice> make(int channels, int rate);
    /// Lets out all that it has been given.
    void finish() const;
    int framesReady() const;

    SDL_AudioStream* stream;
    /// One for a sound, which is placed left or right; a track keeps its own.
    int channels;
    /// Of what is put in.
    int rate;
    float left = 1, right = 1;
    /// Whether it still has some of its sound's file to decode.
    bool isDecoding() const { return encoded || source; }

    /// A sound's file, until the mix opens it: opening a Vorbis file takes over half a millisecond, better spent there
    /// than where the game waits. A track is fed by its owner instead.
    std::shared_ptr<const std::string> encoded;
    std::string name;
    /// A sound's file, decoded as the mix takes it, until it is done.
    std::optional<SoundFile> source;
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
    /// While locked.
    void remove(const std::shared_ptr<Voice>& voice) { std::erase(voices_, voice); }

    /// The next frames of the mix, left and right in turn.
    void render(float* samples, int frames);
    MixTimes times() const;

private:
    /// What the card calls for each buffer.
    void play(float* samples, int frames);

    std::mutex mutex_;
    std::vector<std::shared_ptr<Voice>> voices_;
    std::vector<float> part_;
    MasterStage master_;
    SDL_AudioDeviceID card_ = 0;
    std::atomic<int> buffers_ = 0;
    std::atomic<double> bufferSeconds_ = 0, longest_ = 0, longestWork_ = 0;
};

}  // namespace k7
