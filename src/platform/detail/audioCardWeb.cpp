// The sound card of a browser. A worklet on the browser's sound thread plays the mix from a queue (the page's
// sound.js), and this thread mixes ahead of it, by enough that a late frame of the page is not heard. A voice that
// begins is not put at the end of that queue: the part of the queue that has yet to be played is mixed again with it,
// from the voices' sums and the master stage as they were there, so that a click is heard about as soon as on a
// desktop. The page makes the browser's sound and resumes it at a gesture (`Module.sound`). Until then, and whenever
// the browser holds it, the mix runs on at the clock's pace and is heard by no one, so that what starts meanwhile has
// passed when the sound comes; the sound then fades in, and out when it is held, as a voice does.
#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/detail/audioDevice.hpp"

namespace k7 {
namespace {

/// The mix is made in blocks of the browser's own size, and is sent, kept and mixed again a whole block at a time.
constexpr int block = 128;
/// How far the mix runs ahead of what the browser has played: a frame of the page may come this late unheard.
constexpr int aheadFrames = 32 * block;
/// How far ahead of where the browser is, by the worklet's last word and its sound clock since, a voice that begins is
/// brought in: the worklet works a few blocks at a time, and what is sent takes a moment to arrive. Should it come too
/// late all the same, the worklet lets it take over from where it is.
constexpr int soonestFrames = 3 * block;
/// The worklet tells what it has played every so many frames, and a part is sent once at least so many are missing.
constexpr int reportFrames = 2 * block;
/// How much of the past is kept to be mixed again: all that can still be queued.
constexpr int keptBlocks = 2 * aheadFrames / block;
/// The most that is mixed at once to be heard by no one: a hidden tab is called seldom, and what it missed is skipped.
constexpr int mostUnheard = mixRate / 4;

// clang-format off
EM_JS(bool, startCard, (AudioDevice* device, int rate, int report, int fadeIn, int fadeOut, int most), {
    const sound = Module.sound;
    if (!sound || !sound.context || !sound.ready) return false;
    const context = sound.context;
    const card = {device: device, played: 0, time: 0, gaps: 0, gapFrames: 0, send: null, isFeeding: false,
                  clock: performance.now(), timer: 0, node: null};
    sound.card = card;
    const heard = state => {
        card.played = state.played;
        card.time = state.time === undefined ? context.currentTime : state.time;
        card.gaps = state.gaps;
        card.gapFrames = state.gapFrames;
        card.late = state.late;
        card.again = state.again;
    };
    const pump = () => {
        if (sound.card !== card) return;
        const now = performance.now();
        const isRunning = context.state === "running";
        // A gesture resumes the sound a moment later: what it starts is mixed to be heard then.
        const isStarting = !isRunning && sound.asked > 0 && now - sound.asked < 1000;
        const isFeeding = !!card.send && (isRunning || isStarting);
        // Where the browser is by now: its sound clock has moved on since the worklet last told, which it may have
        // told a while ago if this thread was busy.
        const played = card.played + (isRunning ? Math.max(0, Math.floor((context.currentTime - card.time) * rate)) : 0);
        if (isFeeding != card.isFeeding) {
            _kavrel7_card(device, isFeeding ? 3 : 2, played);
            card.isFeeding = isFeeding;
            card.clock = now;
        }
        if (isFeeding) return _kavrel7_card(device, 1, played);
        const due = Math.floor((now - card.clock) * rate / 1000);
        if (due < report) return;
        const frames = Math.min(due, most);
        _kavrel7_card(device, 0, frames);
        card.clock = frames < due ? now : card.clock + frames * 1000 / rate;
    };
    card.pump = pump;
    sound.ready.then(kind => {
        if (sound.card !== card) return;
        if (kind == "worklet") {
            const node = new AudioWorkletNode(context, "kavrel7-mix", {
                numberOfInputs: 0, outputChannelCount: [2],
                processorOptions: {rate: rate, report: report, fadeIn: fadeIn, fadeOut: fadeOut}
            });
            node.port.onmessage = event => {
                heard(event.data);
                pump();
            };
            card.send = (from, part) => node.port.postMessage({from: from, part: part}, [part.buffer]);
            card.node = node;
        } else {
            // The same queue, played on this thread: a late frame is heard here, as it was without a worklet.
            const queue = new MixQueue({step: rate / context.sampleRate, fadeIn: fadeIn, fadeOut: fadeOut});
            const node = context.createScriptProcessor(1024, 0, 2);
            node.onaudioprocess = event => {
                queue.fill(event.outputBuffer.getChannelData(0), event.outputBuffer.getChannelData(1));
                heard(queue.report());
                pump();
            };
            card.send = (from, part) => queue.write(from, part);
            card.node = node;
        }
        card.node.connect(context.destination);
        pump();
    }).catch(error => console.warn("the game's sound could not start: " + error));
    // Right after each frame of the page, where the game starts its sounds, and while the worklet says nothing.
    const afterFrame = new MessageChannel();
    afterFrame.port1.onmessage = pump;
    const frame = () => {
        if (sound.card !== card) return;
        afterFrame.port2.postMessage(0);
        requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    card.timer = setInterval(pump, 10);
    return true;
});

EM_JS(void, sendPart, (double from, const float* samples, int frames), {
    const card = Module.sound.card;
    const at = samples >> 2;
    card.send(from, HEAPF32.slice(at, at + 2 * frames));
});

EM_JS(void, stopCard, (AudioDevice* device), {
    const sound = Module.sound;
    if (!sound || !sound.card || sound.card.device !== device) return;
    clearInterval(sound.card.timer);
    if (sound.card.node) sound.card.node.disconnect();
    sound.card = null;
});
// clang-format on

}  // namespace

/// The queue's side of the mix: what has been sent, and what is kept of it to be mixed again.
struct QueuedCard {
    explicit QueuedCard(AudioDevice& output) : device(output) {}

    /// Mixes what is missing up to so far ahead of the browser, and sends it.
    void feed(long long played) {
        bringIn(played + soonestFrames);
        const long long until = (played + aheadFrames) / block * block;
        if (until - sent < reportFrames) return;
        const long long from = sent;
        out.resize(2 * static_cast<std::size_t>(until - from));
        const auto locked = device.lock();
        for (long long at = from; at < until; at += block) {
            stageAt(at) = device.master_;
            float* sum = sumAt(at);
            device.mixVoices(sum, block);
            std::copy(sum, sum + 2 * block, &out[2 * (at - from)]);
            device.master_.process(&out[2 * (at - from)], block);
        }
        shape(from);
        sent = until;
        sendPart(static_cast<double>(from), out.data(), static_cast<int>(until - from));
        ++device.buffers_;
        device.bufferSeconds_.store(static_cast<double>(until - from) / mixRate);
    }

    /// Mixes the voices that have just begun into what is queued from `soonest` on, and sends that part again.
    void bringIn(long long soonest) {
        const long long from = std::max((soonest + block - 1) / block * block, keptFrom());
        if (from >= sent) return;
        const auto locked = device.lock();
        std::vector<std::shared_ptr<Voice>> begun;
        for (const auto& voice : device.voices_) {
            // All of what it is to play in that part must lie ready, or a gap would follow it.
            const bool isReady = voice->isFed || voice->framesReady() >= sent - from;
            if (!voice->isHeard && !voice->isDone && voice->fadeLeft < 0 && voice->framesReady() > 0 && isReady) {
                begun.push_back(voice);
            }
        }
        if (begun.empty()) return;
        std::swap(device.voices_, begun);
        std::vector<float> more(2 * block);
        for (long long at = from; at < sent; at += block) {
            device.mixVoices(more.data(), block);
            float* sum = sumAt(at);
            for (int i = 0; i < 2 * block; ++i) sum[i] += more[i];
        }
        std::swap(device.voices_, begun);

        // The master stage again from where the part begins, as if they had begun there.
        device.master_ = stageAt(from);
        out.resize(2 * static_cast<std::size_t>(sent - from));
        for (long long at = from; at < sent; at += block) {
            stageAt(at) = device.master_;
            std::copy(sumAt(at), sumAt(at) + 2 * block, &out[2 * (at - from)]);
            device.master_.process(&out[2 * (at - from)], block);
        }
        shape(from);
        sendPart(static_cast<double>(from), out.data(), static_cast<int>(sent - from));
    }

    /// Mixes so many frames to be heard by no one. What was kept is of no use then.
    void mixUnheard(int frames) {
        out.resize(2 * static_cast<std::size_t>(frames));
        device.render(out.data(), frames);
        heldFrom = sent;
    }

    /// The browser holds the sound: what was sent ends in silence, as a voice that stops does.
    void fadeOut() {
        const long long from = sent;
        out.resize(2 * static_cast<std::size_t>(2 * block));
        device.render(out.data(), 2 * block);
        for (int frame = 0; frame < 2 * block; ++frame) {
            const float gain = std::max(0, fadeOutFrames - frame) / static_cast<float>(fadeOutFrames + 1);
            out[2 * frame] *= gain;
            out[2 * frame + 1] *= gain;
        }
        sent += 2 * block;
        heldFrom = sent;
        sendPart(static_cast<double>(from), out.data(), 2 * block);
    }

    /// The browser plays again, from `played`: the mix fades in from silence there, as a voice that begins away from
    /// zero does.
    void resume(long long played) {
        sent = std::max(sent, (played + block - 1) / block * block);
        heldFrom = fadeFrom = sent;
    }

    float* sumAt(long long frame) { return &sums[2 * static_cast<std::size_t>(frame / block % keptBlocks * block)]; }
    MasterStage& stageAt(long long frame) { return stages[static_cast<std::size_t>(frame / block % keptBlocks)]; }
    long long keptFrom() const { return std::max(heldFrom, sent - static_cast<long long>(keptBlocks - 1) * block); }

    /// Fades in what of `out`, which begins at `from`, lies in the fade from silence.
    void shape(long long from) {
        const long long frames = static_cast<long long>(out.size() / 2);
        for (long long at = std::max(from, fadeFrom); at < std::min(from + frames, fadeFrom + fadeInFrames); ++at) {
            const float gain = static_cast<float>(at - fadeFrom + 1) / (fadeInFrames + 1);
            out[2 * (at - from)] *= gain;
            out[2 * (at - from) + 1] *= gain;
        }
    }

    AudioDevice& device;
    /// In frames from the card's start, which the worklet counts too: the end of what has been sent, where the sums
    /// kept begin to be of use, and where the last fade from silence began.
    long long sent = 0, heldFrom = 0, fadeFrom = LLONG_MIN / 2;
    /// Of the blocks before `sent`: the voices' sum, and the master stage as it was when the block began.
    std::vector<float> sums = std::vector<float>(2 * static_cast<std::size_t>(keptBlocks) * block);
    std::vector<MasterStage> stages = std::vector<MasterStage>(keptBlocks);
    std::vector<float> out;
};

namespace {

/// The page has one card, and one thread.
std::unique_ptr<QueuedCard> card;

}  // namespace

std::shared_ptr<AudioDevice> AudioDevice::open(SoundOutput output) {
    if (output == SoundOutput::silent) return nullptr;
    auto device = std::make_shared<AudioDevice>();
    if (output == SoundOutput::loopback) return device;
    if (!card && startCard(device.get(), mixRate, reportFrames, fadeInFrames, fadeOutFrames, mostUnheard)) {
        card = std::make_unique<QueuedCard>(*device);
        device->card_ = 1;  // There is no SDL device: this only says that the page plays this one.
        return device;
    }
    std::fputs("no sound device was found; playing without sound\n", stderr);
    return nullptr;
}

AudioDevice::~AudioDevice() {
    if (card_ == 0) return;
    stopCard(this);
    card.reset();
}

}  // namespace k7

/// What the page asks of the card: 0 mixes so many frames to be heard by no one, 1 feeds the browser, which has played
/// so far, 2 ends what was sent in silence, and 3 begins again from where the browser is.
extern "C" EMSCRIPTEN_KEEPALIVE void kavrel7_card(k7::AudioDevice* device, int what, double value) {
    if (!k7::card || &k7::card->device != device) return;
    const auto frames = static_cast<long long>(value);
    switch (what) {
        case 0:
            return k7::card->mixUnheard(static_cast<int>(frames));
        case 1:
            return k7::card->feed(frames);
        case 2:
            return k7::card->fadeOut();
        case 3:
            return k7::card->resume(frames);
        default:
            return;
    }
}
