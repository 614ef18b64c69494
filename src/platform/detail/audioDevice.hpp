#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/mixer.hpp"

namespace k7 {

/// An open OpenAL device with its context. Sounds and tracks share it, since they may outlive their mixer.
class AudioDevice {
public:
    /// Null when there is nothing to play on.
    static std::shared_ptr<AudioDevice> open(SoundOutput output);

    AudioDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    AudioDevice(const AudioDevice&) = delete;
    ~AudioDevice();

    /// Comes before every use of OpenAL: there may be another mixer in the process.
    void select() const;
    void render(float* samples, int frames) const;

private:
    ALCdevice* device_;
    ALCcontext* context_;
};

/// A file of one or two channels, open for decoding.
class SoundFile {
public:
    /// Throws PlatformError.
    explicit SoundFile(const std::string& path);
    /// Throws PlatformError unless the file is there; decodes nothing.
    static void requirePresent(const std::string& path);
    [[noreturn]] static void refuse(const std::string& path, std::string_view reason);

    int channels() const { return info_.channels; }
    int rate() const { return info_.samplerate; }
    /// As the file tells it; some kinds only guess.
    std::size_t frames() const { return info_.frames > 0 ? static_cast<std::size_t>(info_.frames) : 0; }
    /// Appends up to so many frames to the samples, and gives their number.
    int read(std::vector<short>& samples, int frames);
    void rewind();

private:
    SF_INFO info_{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> file_{nullptr, sf_close};
};

/// A volume that OpenAL takes.
float toGain(double volume);

struct Music::Data {
    Data(std::shared_ptr<AudioDevice> output, std::string file) : device(std::move(output)), path(std::move(file)) {}
    Data(const Data&) = delete;
    ~Data() { stop(); }

    void start();
    void stop();
    /// Refills what has been played, and notices the end.
    void feed();

    /// Null when the output is silent.
    std::shared_ptr<AudioDevice> device;
    std::string path;
    bool isPlaying = false, isLooping = false;
    double volume = 1;
    // These exist only while the track sounds.
    std::optional<SoundFile> file;
    ALuint source = 0;
    std::vector<ALuint> buffers, spareBuffers;
};

}  // namespace k7
