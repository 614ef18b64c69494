// The sound device layer on Windows, which has no OpenAL. SDL's audio plays the mix, and an SDL_AudioStream for each
// voice turns its rate, times its pitch, into the mix's, so that a loopback mix and a played one are the same.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <numbers>
#include <utility>

#include "platform/detail/parallel.hpp"
#include "platform/detail/paths.hpp"
#include "platform/detail/soundFile.hpp"
#include "platform/error.hpp"
#include "platform/mixer.hpp"

namespace k7 {
namespace {

constexpr std::size_t mostVoices = 64;
constexpr int mixRate = 44100;
/// Two seconds of a track lie ready, so a long frame is not heard.
constexpr int readyFrames = 2 * mixRate, stretchesPerSecond = 8;

/// One sound or track on its way into the mix.
struct Voice {
    Voice(SDL_AudioStream* made, int count, int given) : stream(made), channels(count), rate(given) {}
    Voice(const Voice&) = delete;
    ~Voice() { SDL_FreeAudioStream(stream); }

    SDL_AudioStream* stream;
    /// One for a sound, which is placed left or right; a track keeps its own.
    int channels;
    /// Of what is put in.
    int rate;
    float left = 1, right = 1;
};

/// Null when SDL cannot convert between the rates.
std::shared_ptr<Voice> newVoice(int channels, int rate) {
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                                                 static_cast<Uint8>(channels == 1 ? 1 : 2), mixRate);
    return stream ? std::make_shared<Voice>(stream, channels, rate) : nullptr;
}

/// Lets out all of a sound. SDL's resampler keeps back the end of what it is given even when flushed, so a little
/// silence follows it.
void finish(const Voice& voice) {
    const std::vector<short> silence(static_cast<std::size_t>(voice.rate) / 10 * voice.channels);
    SDL_AudioStreamPut(voice.stream, silence.data(), static_cast<int>(silence.size() * sizeof(short)));
    SDL_AudioStreamFlush(voice.stream);
}

int framesReady(const Voice& voice) {
    return SDL_AudioStreamAvailable(voice.stream) / static_cast<int>(sizeof(float) * (voice.channels == 1 ? 1 : 2));
}

}  // namespace

/// The mix, and the sound card that plays it, if any. Sounds and tracks share it, since they may outlive their mixer.
class AudioDevice {
public:
    /// Null when there is nothing to play on.
    static std::shared_ptr<AudioDevice> open(SoundOutput output) {
        if (output == SoundOutput::silent) return nullptr;
        auto device = std::make_shared<AudioDevice>();
        if (output == SoundOutput::loopback) return device;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec wanted{};
            wanted.freq = mixRate;
            wanted.format = AUDIO_F32SYS;
            wanted.channels = 2;
            wanted.samples = 1024;
            wanted.callback = [](void* self, Uint8* bytes, int length) {
                static_cast<AudioDevice*>(self)->render(reinterpret_cast<float*>(bytes),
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

    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    ~AudioDevice() {
        if (card_ == 0) return;
        SDL_CloseAudioDevice(card_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    /// Held for every change to what sounds, since the card mixes on a thread of its own.
    std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }
    /// While locked.
    void add(std::shared_ptr<Voice> voice) { voices_.push_back(std::move(voice)); }
    /// While locked.
    void remove(const std::shared_ptr<Voice>& voice) { std::erase(voices_, voice); }

    /// The next frames of the mix, left and right in turn.
    void render(float* samples, int frames) {
        const auto locked = lock();
        std::fill(samples, samples + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
        for (const auto& voice : voices_) {
            const int width = voice->channels == 1 ? 1 : 2;
            part_.resize(static_cast<std::size_t>(frames) * width);
            const int got = std::max(SDL_AudioStreamGet(voice->stream, part_.data(),
                                                        static_cast<int>(part_.size() * sizeof(float))),
                                     0) /
                            static_cast<int>(width * sizeof(float));
            for (int i = 0; i < got; ++i) {
                samples[2 * i] += part_[width * i] * voice->left;
                samples[2 * i + 1] += part_[width * i + width - 1] * voice->right;
            }
        }
    }

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<Voice>> voices_;
    std::vector<float> part_;
    SDL_AudioDeviceID card_ = 0;
};

struct Sound::Data {
    Data(std::shared_ptr<AudioDevice> output, std::string file)
        : device(std::move(output)), path(std::move(file)), name(fromPath(toPath(path).stem())) {}
    Data(const Data&) = delete;

    void decode(double room = 1e300) {
        if (std::exchange(wasTried, true)) return;
        decoded = decodeMono(path, name, room);
        frames = decoded.samples.size();
    }

    /// Empty for a sound that turns out to be broken.
    const MonoSound& loaded() {
        try {
            decode();
        } catch (const PlatformError&) {
        }
        return decoded;
    }

    std::shared_ptr<AudioDevice> device;
    std::string path, name;
    bool wasTried = false;
    MonoSound decoded;
    std::size_t frames = 0;
};

struct Music::Data {
    Data(std::shared_ptr<AudioDevice> output, std::string file) : device(std::move(output)), path(std::move(file)) {}
    Data(const Data&) = delete;
    ~Data() { stop(); }

    void start();
    void stop();
    /// Tops up what lies ready, and notices the end.
    void feed();

    /// Null when the output is silent.
    std::shared_ptr<AudioDevice> device;
    std::string path;
    bool isPlaying = false, isLooping = false;
    double volume = 1;
    // These exist only while the track sounds.
    std::optional<SoundFile> file;
    std::shared_ptr<Voice> voice;
};

struct Mixer::Impl {
    ~Impl() {
        if (!device) return;
        const auto locked = device->lock();
        for (const auto& voice : voices) device->remove(voice);
    }

    /// Makes room for one more sound: those that have fallen silent go, or else the one that has sounded longest.
    void makeRoom() {
        const auto locked = device->lock();
        std::erase_if(voices, [&](const std::shared_ptr<Voice>& voice) {
            if (framesReady(*voice) > 0) return false;
            device->remove(voice);
            return true;
        });
        if (voices.size() < mostVoices) return;
        device->remove(voices.front());
        voices.erase(voices.begin());
    }

    /// Null when the output is silent.
    std::shared_ptr<AudioDevice> device;
    bool isLoopback;
    std::string assetRoot;
    std::map<std::string, Sound> sounds = {};
    std::vector<std::weak_ptr<Music::Data>> tracks = {};
    /// In the order in which they were started.
    std::vector<std::shared_ptr<Voice>> voices = {};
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
    const MonoSound& decoded = sound.data->loaded();
    if (decoded.samples.empty()) return;

    // A higher pitch is the same samples taken as if they were recorded at a higher rate.
    const double pitch = how.pitch > 0 ? std::clamp(how.pitch, 0.05, 16.0) : 1;
    const auto voice = newVoice(1, std::max(1, static_cast<int>(std::lround(decoded.rate * pitch))));
    if (!voice) return;
    SDL_AudioStreamPut(voice->stream, decoded.samples.data(), static_cast<int>(decoded.samples.size() * sizeof(short)));
    finish(*voice);
    // Equal power, as OpenAL places a sound on a half circle in front of the listener.
    const double wanted = how.pan.value_or(0);
    const double pan = std::isnan(wanted) ? 0 : std::clamp(wanted, -1.0, 1.0);
    const double angle = (pan + 1) * std::numbers::pi / 4;
    const float gain = toGain(how.volume);
    voice->left = gain * static_cast<float>(std::cos(angle));
    voice->right = gain * static_cast<float>(std::sin(angle));

    impl_->makeRoom();
    const auto locked = impl_->device->lock();
    impl_->voices.push_back(voice);
    impl_->device->add(voice);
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

void Music::Data::start() {
    isPlaying = true;
    if (!device) return;
    try {
        file.emplace(path);
    } catch (const PlatformError&) {
        return;  // It was there at the start. Gone since, it plays as silence.
    }
    voice = newVoice(file->channels(), file->rate());
    if (!voice) {
        file.reset();
        return;
    }
    voice->left = voice->right = toGain(volume);
    feed();
    const auto locked = device->lock();
    if (voice) device->add(voice);
}

void Music::Data::stop() {
    isPlaying = false;
    if (!file) return;
    file.reset();
    const auto locked = device->lock();
    device->remove(voice);
    voice.reset();
}

void Music::Data::feed() {
    if (!file) return;
    for (;;) {
        {
            const auto locked = device->lock();
            if (framesReady(*voice) >= readyFrames) return;
        }
        const std::vector<short> samples = readStretch(*file, file->rate() / stretchesPerSecond, isLooping);
        if (samples.empty()) break;
        const auto locked = device->lock();
        SDL_AudioStreamPut(voice->stream, samples.data(), static_cast<int>(samples.size() * sizeof(short)));
    }
    // The file is done with for now: what SDL still holds back is let out, and once that is played, so is the track.
    // No silence is put after it, since looping may yet be turned on.
    const auto locked = device->lock();
    SDL_AudioStreamFlush(voice->stream);
    if (framesReady(*voice) > 0) return;
    isPlaying = false;
    file.reset();
    device->remove(voice);
    voice.reset();
}

void Music::play() {
    if (data_ && !data_->isPlaying) data_->start();
}

void Music::stop() {
    if (data_) data_->stop();
}

bool Music::isPlaying() const {
    return data_ && data_->isPlaying;
}

void Music::setLooping(bool on) {
    if (data_) data_->isLooping = on;
}

bool Music::isLooping() const {
    return data_ && data_->isLooping;
}

void Music::setVolume(double volume) {
    if (!data_) return;
    data_->volume = volume;
    if (!data_->voice) return;
    const auto locked = data_->device->lock();
    data_->voice->left = data_->voice->right = toGain(volume);
}

double Music::volume() const {
    return data_ ? data_->volume : 0;
}

}  // namespace k7
