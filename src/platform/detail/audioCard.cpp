// The sound card that plays the mix: SDL's audio, which calls for each buffer on a thread of its own. A browser has
// its own file of this.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/detail/audioDevice.hpp"

namespace k7 {

namespace {

/// What the card asks for at a time, and with PulseAudio, and how much that queues.
constexpr int cardFrames = 1024, pulseFrames = 256;
constexpr const char* pulseQueueMilliseconds = "35";

}  // namespace

std::shared_ptr<AudioDevice> AudioDevice::open(SoundOutput output) {
    if (output == SoundOutput::silent) return nullptr;
    auto device = std::make_shared<AudioDevice>();
    if (output == SoundOutput::loopback) return device;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec wanted{};
        wanted.freq = mixRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        wanted.samples = static_cast<Uint16>(cardFrames);
        // SDL asks PulseAudio to queue no more than one buffer, so the card's thread must write the next one before
        // the last has played: a thread late by a few milliseconds is heard. There the buffer is short, since a sound
        // that starts waits for the next one, and the queue longer, so that it has room for a late wake-up, for about
        // the same time from a click to its sound. A player's own setting is kept.
        if (const char* driver = SDL_GetCurrentAudioDriver(); driver && std::string_view(driver) == "pulseaudio") {
            wanted.samples = static_cast<Uint16>(pulseFrames);
#ifndef _WIN32
            setenv("PULSE_LATENCY_MSEC", pulseQueueMilliseconds, 0);
#endif
        }
        wanted.callback = [](void* self, Uint8* bytes, int length) {
            static_cast<AudioDevice*>(self)->play(reinterpret_cast<float*>(bytes),
                                                  length / static_cast<int>(2 * sizeof(float)));
        };
        wanted.userdata = device.get();
        // SDL converts to what the card takes.
        device->card_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device->card_ != 0) {
            SDL_PauseAudioDevice(device->card_, 0);
            return device;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::fputs("no sound device was found; playing without sound\n", stderr);
    std::fflush(stderr);  // Windows' C library holds back what goes to a file or a pipe.
    return nullptr;
}

AudioDevice::~AudioDevice() {
    if (card_ == 0) return;
    SDL_CloseAudioDevice(card_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace k7
