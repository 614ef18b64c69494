#include "platform/detail/audioDevice.hpp"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <fmt/core.h>

#include <cstdio>

#include "platform/detail/mutedStderr.hpp"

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

}  // namespace k7
