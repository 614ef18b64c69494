#include "platform/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <utility>

#include "platform/detail/audioDevice.hpp"
#include "platform/detail/parallel.hpp"
#include "platform/detail/paths.hpp"
#include "platform/error.hpp"

namespace k7 {
namespace {

constexpr std::size_t mostVoices = 64;

}  // namespace

struct Sound::Data {
    Data(std::shared_ptr<AudioDevice> output, std::string file)
        : device(std::move(output)), path(std::move(file)), name(fromPath(toPath(path).stem())) {}
    Data(const Data&) = delete;

    ~Data() {
        if (buffer == 0) return;
        device->select();
        alDeleteBuffers(1, &buffer);
    }

    void decode(double room = 1e300) {
        if (std::exchange(wasTried, true)) return;
        MonoSound decoded = decodeMono(path, name, room);
        samples = std::move(decoded.samples);
        rate = decoded.rate;
        frames = samples.size();
    }

    /// 0 for a sound that turns out to be broken.
    ALuint loadedBuffer() {
        try {
            decode();
        } catch (const PlatformError&) {
            return 0;
        }
        if (!samples.empty()) {
            alGenBuffers(1, &buffer);
            alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(short)),
                         rate);
            samples = std::vector<short>();
        }
        return buffer;
    }

    std::shared_ptr<AudioDevice> device;
    std::string path, name;
    bool wasTried = false;
    /// Held only until OpenAL has its copy.
    std::vector<short> samples;
    std::size_t frames = 0;
    int rate = 0;
    ALuint buffer = 0;
};

struct Mixer::Impl {
    struct Voice {
        ALuint source = 0;
        /// A buffer cannot be freed while a source holds it.
        Sound sound;
    };

    ~Impl() {
        if (device) device->select();
        for (const Voice& voice : voices) alDeleteSources(1, &voice.source);
    }

    /// A voice that has fallen silent, a new one, or else the one that has sounded longest.
    Voice& takeVoice() {
        auto found = std::ranges::find_if(voices, [](const Voice& voice) {
            ALint state = 0;
            alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
            return state != AL_PLAYING;
        });
        if (found == voices.end() && voices.size() < mostVoices) {
            alGenSources(1, &voices.emplace_back().source);
        } else {
            if (found == voices.end()) found = voices.begin();
            std::rotate(found, found + 1, voices.end());
            alSourceStop(voices.back().source);
        }
        return voices.back();
    }

    /// Null when the output is silent.
    std::shared_ptr<AudioDevice> device;
    bool isLoopback;
    std::string assetRoot;
    std::map<std::string, Sound> sounds = {};
    std::vector<std::weak_ptr<Music::Data>> tracks = {};
    /// In the order in which they were started.
    std::vector<Voice> voices = {};
};

Mixer::Mixer(SoundOutput output, std::string assetRoot)
    : impl_(std::make_unique<Impl>(AudioDevice::open(output), output == SoundOutput::loopback, std::move(assetRoot))) {}

Mixer::~Mixer() = default;

Sound Mixer::newSound(std::string_view path) {
    const std::string file = impl_->assetRoot + "/" + std::string(path);
    if (const auto known = impl_->sounds.find(file); known != impl_->sounds.end()) return known->second;
    SoundFile::requirePresent(file);
    return impl_->sounds[file] = {std::make_shared<Sound::Data>(impl_->device, file)};
}

Sound Mixer::loadSoundFile(const std::string& path, double room) {
    Sound sound{std::make_shared<Sound::Data>(impl_->device, path)};
    sound.data->decode(room);
    return sound;
}

std::size_t Sound::frames() const {
    return data ? data->frames : 0;
}

void Mixer::decodeSounds() {
    if (!impl_->device) return;
    std::vector<Sound> sounds;
    for (const auto& [path, sound] : impl_->sounds) sounds.push_back(sound);
    forEachInParallel(sounds, [](const Sound& sound) { sound.data->decode(); });
}

Music Mixer::newMusic(std::string_view path) {
    const std::string file = impl_->assetRoot + "/" + std::string(path);
    SoundFile::requirePresent(file);
    if (impl_->device) SoundFile{file};  // Opening it finds a broken one now, and not when its turn comes.
    auto track = std::make_shared<Music::Data>(impl_->device, file);
    impl_->tracks.push_back(track);
    return Music(std::move(track));
}

void Mixer::play(const Sound& sound, const Playback& how) {
    if (!sound) return;
    if (onPlay) onPlay(sound.data->name, how);
    if (!impl_->device) return;
    impl_->device->select();
    const ALuint buffer = sound.data->loadedBuffer();
    if (buffer == 0) return;

    Impl::Voice& voice = impl_->takeVoice();
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    voice.sound = sound;
    const double wanted = how.pan.value_or(0);
    const auto pan = static_cast<float>(std::isnan(wanted) ? 0 : std::clamp(wanted, -1.0, 1.0));
    alSource3f(voice.source, AL_POSITION, pan, 0, -std::sqrt(1 - pan * pan));
    alSourcef(voice.source, AL_GAIN, toGain(how.volume));
    alSourcef(voice.source, AL_PITCH, static_cast<float>(how.pitch > 0 ? std::clamp(how.pitch, 0.05, 16.0) : 1));
    alSourcePlay(voice.source);
}

void Mixer::update() {
    if (!impl_->device) return;
    std::erase_if(impl_->tracks, [](const auto& track) { return track.expired(); });
    for (const auto& track : impl_->tracks) track.lock()->feed();
}

std::vector<float> Mixer::render(int frames) {
    std::vector<float> samples(2 * static_cast<std::size_t>(frames));
    if (impl_->device && impl_->isLoopback) impl_->device->render(samples.data(), frames);
    return samples;
}

}  // namespace k7
