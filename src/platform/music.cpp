/*
 * Streams a track through OpenAL piece by piece instead of decoding it whole. Starting opens the
 * file, makes one source with its buffers and fills them; each feed then takes back the played
 * buffers, refills them and queues them again, so it has to be called before the queue runs dry.
 * The open file is the shared sign that the source and buffers exist.
 */
#include <AL/al.h>
#include <AL/alext.h>

#include "platform/detail/audioDevice.hpp"
#include "platform/error.hpp"

namespace k7 {
namespace {

/// Two seconds lie ready, so a long frame is not heard.
constexpr int buffersPerSecond = 8, bufferCount = 16;

ALint sourceValue(ALuint source, ALenum name) {
    ALint value = 0;
    alGetSourcei(source, name, &value);
    return value;
}

}  // namespace

void Music::Data::start() {
    isPlaying = true;
    // Without a device the track still counts as playing, until stop() clears the flag.
    if (!device) return;
    device->select();
    try {
        file.emplace(path);
    } catch (const PlatformError&) {
        return;  // It was there at the start. Gone since, it plays as silence.
    }
    alGenSources(1, &source);
    buffers.resize(bufferCount);
    alGenBuffers(bufferCount, buffers.data());
    spareBuffers = buffers;
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcef(source, AL_GAIN, toGain(volume));
    feed();
}

void Music::Data::stop() {
    isPlaying = false;
    if (!file) return;
    file.reset();
    device->select();
    // The source goes first, since OpenAL refuses to delete a buffer that is still queued on one.
    alDeleteSources(1, &source);
    alDeleteBuffers(bufferCount, buffers.data());
}

void Music::Data::feed() {
    if (!file) return;
    device->select();
    // Asked first: a source that runs dry after this would otherwise be restarted on what it has just played.
    const bool isSounding = sourceValue(source, AL_SOURCE_STATE) == AL_PLAYING;
    for (int played = sourceValue(source, AL_BUFFERS_PROCESSED); played > 0; --played) {
        alSourceUnqueueBuffers(source, 1, &spareBuffers.emplace_back());
    }
    for (; !spareBuffers.empty(); spareBuffers.pop_back()) {
        // An eighth of a second: at a rate of 44100 that is 5512 frames.
        const std::vector<short> samples = readStretch(*file, file->rate() / buffersPerSecond, isLooping);
        if (samples.empty()) break;
        alBufferData(spareBuffers.back(), file->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(short)), file->rate());
        alSourceQueueBuffers(source, 1, &spareBuffers.back());
    }
    // With every buffer spare, nothing is queued and no more samples came, so the track is over.
    if (spareBuffers.size() == buffers.size()) {
        stop();
    } else if (!isSounding) {
        // Either this is the first feed, or the queue ran dry and OpenAL stopped the source by
        // itself.
        alSourcePlay(source);
    }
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
    if (!data_->file) return;
    data_->device->select();
    alSourcef(data_->source, AL_GAIN, toGain(volume));
}

double Music::volume() const {
    return data_ ? data_->volume : 0;
}

}  // namespace k7
