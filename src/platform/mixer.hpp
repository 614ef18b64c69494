#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.hpp"

namespace k7 {

enum class SoundOutput {
    /// The sound card; without one, a line on stderr and then as `silent`.
    device,
    /// Nothing is decoded or mixed, and a started track counts as playing until it is stopped.
    silent,
    /// Mixed on request, by `render`.
    loopback,
};

struct SoundTooLong : PlatformError {
    using PlatformError::PlatformError;
};

/// A handle to a short sound. The game's own are held in memory as their files are, and decoded as they play; one from
/// anywhere else is kept decoded, so that it takes what its frames need and no more. Each play is a copy of its own,
/// so it can overlap itself.
struct Sound {
    struct Data;
    std::shared_ptr<Data> data;
    explicit operator bool() const { return data != nullptr; }
    /// How long it is, in samples of its one channel; 0 until it is read.
    std::size_t frames() const;
    /// What it keeps in memory: its file, or its samples.
    std::size_t heldBytes() const;
};

struct Playback {
    double volume = 1, pitch = 1;
    /// From -1 (left) to 1 (right).
    std::optional<double> pan = {};
};

/// A handle to a track that is streamed from its file.
class Music {
public:
    struct Data;

    Music() = default;
    explicit Music(std::shared_ptr<Data> data) : data_(std::move(data)) {}

    /// Starts from the beginning, unless it is playing already.
    void play();
    void stop();
    bool isPlaying() const;
    void setLooping(bool on);
    bool isLooping() const;
    void setVolume(double volume);
    double volume() const;

    explicit operator bool() const { return data_ != nullptr; }

private:
    std::shared_ptr<Data> data_;
};

/// How the card's thread keeps up. It has a buffer's length to mix each buffer, and should take a small part of it.
struct MixTimes {
    int buffers = 0;
    double bufferSeconds = 0;
    /// The longest that one buffer took from the card's call to the end, and the longest that the thread itself worked
    /// on one, which a busy machine does not stretch.
    double longestSeconds = 0, longestWorkSeconds = 0;
};

class Mixer {
public:
    Mixer(SoundOutput output, std::string assetRoot);
    ~Mixer();

    /// A sound by its path under the asset root, read by `loadSounds` or when first played. Throws PlatformError.
    Sound newSound(std::string_view path);
    /// A sound from anywhere, decoded at once and kept so. Throws PlatformError, also when it is absurdly long, and
    /// SoundTooLong when it has more frames than the room given.
    Sound loadSoundFile(const std::string& path, double room = 1e300);
    /// Reads, on all cores, every sound made so far, and opens it, so that a broken one is found at start. A sound
    /// stays as compressed as its file until it plays. Throws PlatformError.
    void loadSounds();
    Music newMusic(std::string_view path);

    void play(const Sound& sound, const Playback& how = {});
    /// Keeps the streams fed; the platform calls it every frame.
    void update();
    /// The next frames of the mix, left and right in turn at 44100 Hz, as a card would play them. Only for
    /// `SoundOutput::loopback`.
    std::vector<float> render(int frames);
    /// Of the sound card; all 0 without one.
    MixTimes mixTimes() const;

    /// Told of every sound that starts, with its file's name less the folder and the ending.
    std::function<void(std::string_view name, const Playback& how)> onPlay;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace k7
