#include "platform/detail/audioDevice.hpp"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/detail/mutedStderr.hpp"
#include "platform/error.hpp"

namespace k7 {
namespace {

std::shared_ptr<AudioDevice> tryOpen(bool isLoopback) {
    const MutedStderr muted;
    ALCdevice* device = isLoopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    if (!device) return nullptr;
    std::vector<ALCint> attributes{ALC_HRTF_SOFT, ALC_FALSE};
    if (isLoopback) {
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                             ALC_FLOAT_SOFT, ALC_FREQUENCY, 44100});
    }
    attributes.push_back(0);
    if (ALCcontext* context = alcCreateContext(device, attributes.data())) {
        return std::make_shared<AudioDevice>(device, context);
    }
    alcCloseDevice(device);
    return nullptr;
}

}  // namespace

std::shared_ptr<AudioDevice> AudioDevice::open(SoundOutput output) {
    if (output == SoundOutput::silent) return nullptr;
    auto device = tryOpen(output == SoundOutput::loopback);
    if (!device) std::fputs("no sound device was found; playing without sound\n", stderr);
    return device;
}

AudioDevice::~AudioDevice() {
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void AudioDevice::select() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void AudioDevice::render(float* samples, int frames) const {
    alcRenderSamplesSOFT(device_, samples, frames);
}

SoundFile::SoundFile(const std::string& path) {
    requirePresent(path);
    file_.reset(sf_open(path.c_str(), SFM_READ, &info_));
    if (!file_) refuse(path, "it is damaged, or not a sound");
    if (channels() < 1 || channels() > 2) refuse(path, "it is neither mono nor stereo");
    if (rate() < 1000 || rate() > 192000) refuse(path, "its sample rate is absurd");
}

void SoundFile::requirePresent(const std::string& path) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) refuse(path, "there is no such file");
}

void SoundFile::refuse(const std::string& path, std::string_view reason) {
    throw PlatformError(fmt::format("cannot load the sound {}: {}", path, reason));
}

int SoundFile::read(std::vector<short>& samples, int frames) {
    // Lossy decoders overshoot on loud passages, which would wrap round if they made the integers themselves.
    std::vector<float> decoded(static_cast<std::size_t>(frames) * channels());
    const auto count = static_cast<int>(std::max<sf_count_t>(sf_readf_float(file_.get(), decoded.data(), frames), 0));
    decoded.resize(static_cast<std::size_t>(count) * channels());
    for (const float sample : decoded) {
        samples.push_back(static_cast<short>(32767 * (sample > -1 ? std::min(sample, 1.0f) : -1)));
    }
    return count;
}

void SoundFile::rewind() {
    sf_seek(file_.get(), 0, SEEK_SET);
}

float toGain(double volume) {
    return volume > 0 ? static_cast<float>(std::min(volume, 1.0)) : 0;
}

}  // namespace k7
