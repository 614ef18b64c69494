// The same mix on every system: SDL's audio plays it, and an SDL_AudioStream for each voice turns its rate, times its
// pitch, into the mix's, so that a mix made without a card and one that is heard are the same.
#include "platform/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "platform/detail/audioDevice.hpp"
#include "platform/detail/laterFiles.hpp"
#include "platform/detail/parallel.hpp"
#include "platform/detail/paths.hpp"
#include "platform/detail/soundWorker.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"

namespace k7 {
namespace {

constexpr std::size_t mostVoices = 64;
/// Two seconds of a track lie ready, so a long frame is not heard.
constexpr int readyFrames = 2 * mixRate, stretchesPerSecond = 8;
/// A sound is decoded a part at a time, and keeps a fifth of a second ready, which is several of the card's buffers.
constexpr int soundPart = 4096, soundAhead = 2 * soundPart;
/// The most sounds that one step of the worker opens: a burst of them is spread over steps, and those that play go on
/// being fed in between.
constexpr int openedAtOnce = 8;
/// What the card takes at a time, and so what a mix without a card renders at a time.
constexpr int cardBuffer = 1024;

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

    /// False for a sound that turns out to be broken.
    bool isLoaded() {
        try {
            if (!wasTried) load();
        } catch (const PlatformError&) {
        }
        return encoded || decoded;
    }

    std::string path, name;
    bool wasTried = false;
    /// The file as it is: the game's own sounds stay compressed until they play.
    std::shared_ptr<const std::string> encoded;
    /// Or its samples, in one channel, for a sound from anywhere: only what playing needs is kept, however large
    /// its file.
    std::shared_ptr<const std::vector<short>> decoded;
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
    Impl(std::shared_ptr<AudioDevice> output, bool loopback, std::string root)
        : device(std::move(output)), isLoopback(loopback), assetRoot(std::move(root)) {
        // Without a card the mix is made on request, and decoding comes first then, so that the same calls give the
        // same samples.
        if (device && !isLoopback) worker = std::make_unique<SoundWorker>([this] { return feed(); });
    }

    ~Impl() {
        worker.reset();
        if (!device) return;
        const auto locked = device->lock();
        for (const auto& voice : voices) device->remove(voice);
    }

    /// Makes room for one more sound, while locked: those that have fallen silent go, or else the one that has sounded
    /// longest fades out.
    void makeRoom() {
        std::erase_if(voices, [](const std::shared_ptr<Voice>& voice) { return voice->isDone; });
        device->prune();
        if (voices.size() < mostVoices) return;
        AudioDevice::stop(*voices.front());
        voices.erase(voices.begin());
    }

    /// A step of the sounds' decoding: opens a few that have just started, and gives each that plays its next part
    /// if it has less than enough ready. Tells whether any still has less.
    bool feed() {
        std::vector<std::shared_ptr<Voice>> hungry;
        {
            const auto locked = device->lock();
            device->prune();
            for (const auto& voice : voices) {
                if (!voice->isFed && voice->fadeLeft < 0 && voice->framesReady() < soundAhead) hungry.push_back(voice);
            }
        }
        bool isBehind = false;
        int opened = 0;
        for (const auto& voice : hungry) {
            if (voice->encoded) {
                if (opened++ == openedAtOnce) {
                    isBehind = true;
                    continue;
                }
                try {
                    voice->source.emplace(std::move(voice->encoded), voice->name);
                } catch (const PlatformError&) {
                    // It opened once; that it does not now cannot be.
                }
                voice->encoded.reset();
            }
            std::vector<short> part;
            if (voice->source) {
                part = readMono(*voice->source, soundPart);
            } else if (voice->decoded) {
                const std::vector<short>& whole = *voice->decoded;
                const std::size_t end = std::min(whole.size(), voice->decodedAt + soundPart);
                part.assign(whole.begin() + static_cast<std::ptrdiff_t>(voice->decodedAt),
                            whole.begin() + static_cast<std::ptrdiff_t>(end));
                voice->decodedAt = end;
            }
            if (part.empty()) {
                voice->source.reset();
                voice->decoded.reset();
                device->drain(*voice, true);
                continue;
            }
            device->pour(*voice, part);
            const auto locked = device->lock();
            isBehind = isBehind || voice->framesReady() < soundAhead;
        }
        return isBehind;
    }

    /// Null when the output is silent.
    std::shared_ptr<AudioDevice> device;
    bool isLoopback;
    std::string assetRoot;
    std::map<std::string, Sound> sounds = {};
    std::vector<std::weak_ptr<Music::Data>> tracks = {};
    /// The sounds, in the order in which they were started. Changed while the device is locked, since the worker reads
    /// it.
    std::vector<std::shared_ptr<Voice>> voices = {};
    /// Null without a card.
    std::unique_ptr<SoundWorker> worker;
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
    // Streamed from the disk, so that what a file holds besides its sound is never read.
    SoundFile file(path);
    auto samples = std::make_shared<const std::vector<short>>(decodeWhole(file, path, sound.data->name, room));
    sound.data->wasTried = true;
    sound.data->frames = samples->size();
    sound.data->rate = file.rate();
    sound.data->decoded = std::move(samples);
    return sound;
}

std::size_t Sound::frames() const {
    return data ? data->frames : 0;
}

std::size_t Sound::heldBytes() const {
    if (!data) return 0;
    return data->encoded ? data->encoded->size() : data->decoded ? data->decoded->size() * sizeof(short) : 0;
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
    if (!impl_->device || !sound.data->isLoaded()) return;

    // A higher pitch is the same samples taken as if they were recorded at a higher rate.
    const double pitch = how.pitch > 0 ? std::clamp(how.pitch, 0.05, 16.0) : 1;
    const auto voice = Voice::make(1, std::max(1, static_cast<int>(std::lround(sound.data->rate * pitch))));
    if (!voice) return;
    const auto [left, right] = placed(how.volume, how.pan);
    voice->place(left, right);
    voice->encoded = sound.data->encoded;
    voice->decoded = sound.data->decoded;
    voice->name = sound.data->path;

    {
        const auto locked = impl_->device->lock();
        impl_->makeRoom();
        impl_->voices.push_back(voice);
        impl_->device->add(voice);
    }
    if (impl_->worker) impl_->worker->wake();
}

void Mixer::update() {
    if (!impl_->device) return;
    std::erase_if(impl_->tracks, [](const auto& track) { return track.expired(); });
    for (const auto& track : impl_->tracks) track.lock()->feed();
    if (impl_->worker) impl_->worker->poll();
}

std::vector<float> Mixer::render(int frames) {
    std::vector<float> samples(2 * static_cast<std::size_t>(frames));
    if (!impl_->device || !impl_->isLoopback) return samples;
    for (int done = 0; done < frames; done += cardBuffer) {
        while (impl_->feed()) {
        }
        impl_->device->render(samples.data() + 2 * static_cast<std::ptrdiff_t>(done),
                              std::min(cardBuffer, frames - done));
    }
    return samples;
}

MixTimes Mixer::mixTimes() const {
    return impl_->device ? impl_->device->times() : MixTimes{};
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
    voice->place(toGain(volume), toGain(volume));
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
    AudioDevice::stop(*voice);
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
        device->pour(*voice, samples);
    }
    // The file is done with for now: what SDL still holds back is let out, and once that is played, so is the track.
    // No silence is put after it, since looping may yet be turned on.
    device->drain(*voice, false);
    const auto locked = device->lock();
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
    data_->voice->turn(toGain(volume), toGain(volume));
}

double Music::volume() const {
    return data_ ? data_->volume : 0;
}

}  // namespace k7
