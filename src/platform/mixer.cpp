// The same mix on every system: SDL's audio plays it, and an SDL_AudioStream for each voice turns its rate, times its
// pitch, into the mix's, so that a mix made without a card and one that is heard are the same.
#include "platform/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <utility>

#include "platform/detail/audioDevice.hpp"
#include "platform/detail/laterFiles.hpp"
#include "platform/detail/parallel.hpp"
#include "platform/detail/paths.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"

namespace k7 {
namespace {

constexpr std::size_t mostVoices = 64;
/// Two seconds of a track lie ready, so a long frame is not heard.
constexpr int readyFrames = 2 * mixRate, stretchesPerSecond = 8;

/// Of a sound that plays in one channel, how much goes left and how much right. The law is the sine one, of equal
/// power: a sound in the middle has 0.71 of its volume on either side and is as loud as at either end, and at -0.75
/// it has 0.98 left and 0.20 right.
std::pair<float, float> placed(double volume, std::optional<double> pan) {
    const double wanted = pan.value_or(0);
    const double angle = ((std::isnan(wanted) ? 0 : std::clamp(wanted, -1.0, 1.0)) + 1) * std::numbers::pi / 4;
    const float gain = toGain(volume);
    return {gain * static_cast<float>(std::cos(angle)), gain * static_cast<float>(std::sin(angle))};
}

}  // namespace

struct Sound::Data {
    explicit Data(std::string file) : path(std::move(file)), name(fromPath(toPath(path).stem())) {}
    Data(const Data&) = delete;

    /// Reads the file, and opens it to see that it is a sound. Throws PlatformError.
    void load() {
        wasTried = true;
        std::optional<std::string> read = readFile(path);
        if (!read) SoundFile::refuse(path, "it cannot be read");
        auto bytes = std::make_shared<const std::string>(std::move(*read));
        const SoundFile file(bytes, path);
        frames = static_cast<std::size_t>(std::max(file.frames(), 0.0));
        rate = file.rate();
        encoded = std::move(bytes);
    }

    /// Null for a sound that turns out to be broken.
    std::shared_ptr<const std::string> loaded() {
        try {
            if (!wasTried) load();
        } catch (const PlatformError&) {
        }
        return encoded;
    }

    std::string path, name;
    bool wasTried = false;
    /// The file as it is: it stays compressed until it plays.
    std::shared_ptr<const std::string> encoded;
    std::size_t frames = 0;
    int rate = 0;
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
    /// Playing, but its file has yet to come.
    bool isWaiting = false;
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
            if (voice->isDecoding() || voice->framesReady() > 0) return false;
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
    : impl_(new Impl{AudioDevice::open(output), output == SoundOutput::loopback, std::move(assetRoot)}) {}

Mixer::~Mixer() = default;

Sound Mixer::newSound(std::string_view path) {
    const std::string file = impl_->assetRoot + "/" + std::string(path);
    if (const auto known = impl_->sounds.find(file); known != impl_->sounds.end()) return known->second;
    SoundFile::requirePresent(file);
    return impl_->sounds[file] = {std::make_shared<Sound::Data>(file)};
}

Sound Mixer::loadSoundFile(const std::string& path, double room) {
    Sound sound{std::make_shared<Sound::Data>(path)};
    sound.data->load();
    SoundFile file(sound.data->encoded, path);
    sound.data->frames = countFrames(file, path, sound.data->name, room);
    return sound;
}

std::size_t Sound::frames() const {
    return data ? data->frames : 0;
}

void Mixer::loadSounds() {
    if (!impl_->device) return;
    std::vector<Sound> sounds;
    for (const auto& [path, sound] : impl_->sounds) sounds.push_back(sound);
    forEachInParallel(sounds, [](const Sound& sound) {
        if (!sound.data->wasTried) sound.data->load();
    });
}

Music Mixer::newMusic(std::string_view path) {
    const std::string file = impl_->assetRoot + "/" + std::string(path);
    if (!laterFiles::isLater(file)) {
        SoundFile::requirePresent(file);
        if (impl_->device) SoundFile{file};  // Opening it finds a broken one now, and not when its turn comes.
    }
    auto track = std::make_shared<Music::Data>(impl_->device, file);
    impl_->tracks.push_back(track);
    return Music(std::move(track));
}

void Mixer::play(const Sound& sound, const Playback& how) {
    if (!sound) return;
    if (onPlay) onPlay(sound.data->name, how);
    if (!impl_->device) return;
    const std::shared_ptr<const std::string> encoded = sound.data->loaded();
    if (!encoded) return;

    // A higher pitch is the same samples taken as if they were recorded at a higher rate.
    const double pitch = how.pitch > 0 ? std::clamp(how.pitch, 0.05, 16.0) : 1;
    const auto voice = Voice::make(1, std::max(1, static_cast<int>(std::lround(sound.data->rate * pitch))));
    if (!voice) return;
    std::tie(voice->left, voice->right) = placed(how.volume, how.pan);
    voice->encoded = encoded;
    voice->name = sound.data->path;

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
    isWaiting = !laterFiles::arrived(path);
    if (isWaiting) return;
    try {
        file.emplace(path);
    } catch (const PlatformError&) {
        return;  // It was there at the start. Gone since, it plays as silence.
    }
    voice = Voice::make(file->channels(), file->rate());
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
    isWaiting = false;
    if (!file) return;
    file.reset();
    const auto locked = device->lock();
    device->remove(voice);
    voice.reset();
}

void Music::Data::feed() {
    if (isWaiting && laterFiles::arrived(path)) start();
    if (!file) return;
    for (;;) {
        {
            const auto locked = device->lock();
            if (voice->framesReady() >= readyFrames) return;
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
    if (voice->framesReady() > 0) return;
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
