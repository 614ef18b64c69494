#include "platform/detail/audioDevice.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numbers>
#include <string_view>
#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

#include "platform/error.hpp"

namespace k7 {

std::shared_ptr<Voice> Voice::make(int channels, int rate) {
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                                                 static_cast<Uint8>(channels), mixRate);
    return stream ? std::make_shared<Voice>(stream, channels, rate) : nullptr;
}

namespace {

constexpr int betweenSamples = 3;

/// Windowed sinc filters that give the three points between a sample and the next, from the 12 samples around them,
/// as a meter of true peaks does at four times the rate.
const std::array<std::array<float, 12>, betweenSamples>& interpolators() {
    static const auto filters = [] {
        std::array<std::array<float, 12>, betweenSamples> made{};
        for (int point = 0; point < betweenSamples; ++point) {
            double sum = 0;
            for (int tap = 0; tap < 12; ++tap) {
                const double at = (point + 1) / 4.0 - (tap - 5);
                const double window = std::pow(std::cos(std::numbers::pi * at / 13), 2);
                made[point][tap] =
                    static_cast<float>(window * std::sin(std::numbers::pi * at) / (std::numbers::pi * at));
                sum += made[point][tap];
            }
            for (float& tap : made[point]) tap = static_cast<float>(tap / sum);
        }
        return made;
    }();
    return filters;
}

/// How far beyond the loudest of the samples that it is made from a point between them may reach, and a little more
/// for rounding.
float reachBeyond() {
    static const float reach = [] {
        float most = 1;
        for (const auto& filter : interpolators()) {
            float sum = 0;
            for (const float tap : filter) sum += std::abs(tap);
            most = std::max(most, sum);
        }
        return most * 1.001f;
    }();
    return reach;
}

}  // namespace

void MasterStage::process(float* samples, int frames) {
    for (int i = 0; i < frames; ++i) step(samples[2 * i], samples[2 * i + 1]);
}

void MasterStage::step(float& left, float& right) {
    constexpr int reach = taps / 2;
    static_assert(kept > reach + 2 * lookahead);
    // Back to full gain at this much a frame, of what is missing.
    constexpr float release = 1.0f / (0.2f * mixRate);
    const auto at = [](long long frame) { return static_cast<std::size_t>(frame & (kept - 1)); };
    if (count_ == 0) {
        allowed_.fill(1);
        held_.fill(1);
    }
    const long long now = count_++;
    input_[at(now)] = {left * gain, right * gain};

    // Most of the time every sample is too quiet for any point near it to come close to the ceiling, and the loops
    // below would find nothing but 1s: they are skipped then.
    const bool isLoud = std::max(std::abs(input_[at(now)][0]), std::abs(input_[at(now)][1])) * reachBeyond() > ceiling;
    quietFor_ = isLoud ? 0 : quietFor_ + 1;

    // The frame whose neighbours have all come in.
    const long long middle = now - reach;
    float peak = 0;
    for (int channel = 0; channel < 2 && quietFor_ < taps; ++channel) {
        peak = std::max(peak, std::abs(input_[at(middle)][channel]));
        for (const auto& filter : interpolators()) {
            float between = 0;
            for (int tap = 0; tap < taps; ++tap) between += filter[tap] * input_[at(middle - 5 + tap)][channel];
            peak = std::max(peak, std::abs(between));
        }
    }
    allowed_[at(middle)] = peak > ceiling ? ceiling / peak : 1;
    freeFor_ = peak > ceiling ? 0 : freeFor_ + 1;

    // Each frame takes the lowest gain of those just ahead of it, and then the average of such gains over as many
    // frames before it: every one of those is below what it allows itself, and the average changes without a step.
    const long long out = middle - (lookahead - 1);
    float lowest = 1;
    for (long long frame = out; frame <= middle && freeFor_ < lookahead; ++frame) {
        lowest = std::min(lowest, allowed_[at(frame)]);
    }
    const float before = held_[at(out - 1)];
    float held = std::min(lowest, before + (1 - before) * release);
    held = 1 - held < 1e-6f ? 1 : held;  // else it would creep up on 1 and never reach it
    held_[at(out)] = held;
    heldFor_ = held < 1 ? 0 : heldFor_ + 1;
    float turned = 1;
    if (heldFor_ < lookahead) {
        float sum = 0;
        for (long long frame = out - (lookahead - 1); frame <= out; ++frame) sum += held_[at(frame)];
        turned = sum / lookahead;
    }
    left = std::clamp(input_[at(out)][0] * turned, -1.0f, 1.0f);
    right = std::clamp(input_[at(out)][1] * turned, -1.0f, 1.0f);
}

namespace {

/// Puts the card's thread ahead of every ordinary one where the system lets it. SDL gives it the highest of the
/// ordinary priorities, which the scheduler still makes wait for another thread's turn to end: under a full load,
/// several milliseconds. Left as SDL set it where that is not allowed.
void raiseCardThread() {
#ifdef __linux__
    sched_param param{};
    // Under the sound server's own threads, which this one feeds.
    param.sched_priority = 3;
    pthread_setschedparam(pthread_self(), SCHED_RR, &param);
#endif
}

}  // namespace

namespace {

/// The time that this thread has worked, or failing that the time of day.
double threadSeconds() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0) return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
#endif
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void keepLongest(std::atomic<double>& longest, double seconds) {
    if (seconds > longest.load()) longest.store(seconds);
}

}  // namespace

void AudioDevice::play(float* samples, int frames) {
    if (!isRaised_) raiseCardThread();
    isRaised_ = true;
    const auto start = std::chrono::steady_clock::now();
    const double workStart = threadSeconds();
    render(samples, frames);
    keepLongest(longestWork_, threadSeconds() - workStart);
    keepLongest(longest_, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    bufferSeconds_.store(static_cast<double>(frames) / mixRate);
    ++buffers_;
}

MixTimes AudioDevice::times() const {
    return {.buffers = buffers_.load(),
            .bufferSeconds = bufferSeconds_.load(),
            .longestSeconds = longest_.load(),
            .longestWorkSeconds = longestWork_.load()};
}

void AudioDevice::stop(Voice& voice) {
    if (voice.fadeLeft < 0) voice.fadeLeft = fadeOutFrames;
    // What has not sounded yet is no click when it goes at once.
    if (!voice.isHeard) voice.isDone = true;
}

void AudioDevice::prune() {
    std::erase_if(voices_, [](const std::shared_ptr<Voice>& voice) { return voice->isDone; });
}

namespace {

/// A file that starts further from zero than this is faded in.
constexpr float awayFromZero = 1.0f / 256;

/// Takes all that the conversion has ready, fading in what begins the voice if need be.
std::vector<float> converted(Voice& voice) {
    std::vector<float> out(static_cast<std::size_t>(std::max(SDL_AudioStreamAvailable(voice.stream), 0)) /
                           sizeof(float));
    const int got =
        std::max(SDL_AudioStreamGet(voice.stream, out.data(), static_cast<int>(out.size() * sizeof(float))), 0);
    out.resize(static_cast<std::size_t>(got) / sizeof(float));
    const auto frames = static_cast<long long>(out.size()) / voice.channels;
    for (long long frame = 0; voice.fadesIn && frame < frames && voice.poured + frame < fadeInFrames; ++frame) {
        const auto gain = static_cast<float>(voice.poured + frame + 1) / (fadeInFrames + 1);
        for (int channel = 0; channel < voice.channels; ++channel) out[frame * voice.channels + channel] *= gain;
    }
    voice.poured += frames;
    return out;
}

}  // namespace

void AudioDevice::pour(Voice& voice, const std::vector<short>& samples) {
    if (samples.empty()) return;
    if (voice.poured == 0 && !voice.fadesIn) {
        voice.fadesIn = std::any_of(samples.begin(), samples.begin() + voice.channels,
                                    [](short sample) { return std::abs(sample / 32768.0f) > awayFromZero; });
    }
    SDL_AudioStreamPut(voice.stream, samples.data(), static_cast<int>(samples.size() * sizeof(short)));
    const std::vector<float> out = converted(voice);
    const auto locked = lock();
    lay(voice, out);
}

void AudioDevice::drain(Voice& voice, bool isEnd) {
    if (isEnd) {
        // SDL's resampler keeps back the end of what it is given even when flushed, so a little silence follows it.
        const std::vector<short> silence(static_cast<std::size_t>(voice.rate) / 10 * voice.channels);
        SDL_AudioStreamPut(voice.stream, silence.data(), static_cast<int>(silence.size() * sizeof(short)));
    }
    SDL_AudioStreamFlush(voice.stream);
    const std::vector<float> out = converted(voice);
    const auto locked = lock();
    lay(voice, out);
    voice.isFed = voice.isFed || isEnd;
}

void AudioDevice::lay(Voice& voice, const std::vector<float>& samples) const {
    const std::size_t kept = std::min(voice.taken, keptFrames_ * static_cast<std::size_t>(voice.channels));
    const std::size_t played = voice.taken - kept;
    voice.ready.erase(voice.ready.begin(), voice.ready.begin() + static_cast<std::ptrdiff_t>(played));
    voice.taken = kept;
    voice.dropped += static_cast<long long>(played);
    voice.ready.insert(voice.ready.end(), samples.begin(), samples.end());
}

void AudioDevice::render(float* samples, int frames) {
    const auto locked = lock();
    mixVoices(samples, frames);
    master_.process(samples, frames);
}

void AudioDevice::mixVoices(float* samples, int frames) {
    // Only what lies ready is mixed, so a buffer takes about the same however many voices have just begun.
    std::fill(samples, samples + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
    for (const auto& voice : voices_) {
        if (voice->isDone) continue;
        const int width = voice->channels;
        const int count = std::min(voice->framesReady(), frames);
        const float* from = voice->ready.data() + voice->taken;
        int frame = 0;
        for (; frame < count && voice->fadeLeft != 0; ++frame) {
            float gain = 1;
            if (voice->fadeLeft > 0) gain = static_cast<float>(voice->fadeLeft--) / (fadeOutFrames + 1);
            if (voice->rampLeft > 0) {
                // A straight line from where it is to where it was asked to go, as many frames as are left of it.
                if (--voice->rampLeft == 0) {
                    voice->heardLeft = voice->left;
                    voice->heardRight = voice->right;
                } else {
                    const auto steps = static_cast<float>(voice->rampLeft + 1);
                    voice->heardLeft += (voice->left - voice->heardLeft) / steps;
                    voice->heardRight += (voice->right - voice->heardRight) / steps;
                }
            }
            samples[2 * frame] += from[width * frame] * voice->heardLeft * gain;
            samples[2 * frame + 1] += from[width * frame + width - 1] * voice->heardRight * gain;
        }
        voice->taken += static_cast<std::size_t>(frame) * width;
        voice->isHeard = voice->isHeard || frame > 0;
        voice->isDone =
            voice->fadeLeft == 0 || (voice->fadeLeft > 0 && frame == 0) || (voice->isFed && voice->framesReady() == 0);
    }
}

}  // namespace k7
