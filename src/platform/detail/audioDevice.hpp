#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/detail/soundFile.hpp"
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
