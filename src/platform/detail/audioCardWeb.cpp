// The sound card of a browser. A worklet on the browser's sound thread plays the mix from a queue (the page's
// sound.js), and this thread mixes ahead of it through `QueuedCard`. The page makes the browser's sound and resumes it
// at a gesture (`Module.sound`). Until then, and whenever the browser holds it, the mix runs on at the clock's pace and
// is heard by no one, so that what starts meanwhile has passed when the sound comes; the sound then fades in, and out
// when it is held, as a voice does.
#include <emscripten.h>

#include <cstdio>
#include <memory>

#include "platform/detail/queuedCard.hpp"

namespace k7 {
namespace {

/// The worklet tells what it has played every so many frames, as often as a part may be sent.
constexpr int reportFrames = QueuedCard::partFrames;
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

namespace {

/// The page has one card, and one thread.
std::unique_ptr<QueuedCard> card;

}  // namespace

std::shared_ptr<AudioDevice> AudioDevice::open(SoundOutput output) {
    if (output == SoundOutput::silent) return nullptr;
    auto device = std::make_shared<AudioDevice>();
    if (output == SoundOutput::loopback) return device;
    if (!card && startCard(device.get(), mixRate, reportFrames, fadeInFrames, fadeOutFrames, mostUnheard)) {
        card = std::make_unique<QueuedCard>(*device, [](long long from, const float* samples, int frames) {
            sendPart(static_cast<double>(from), samples, frames);
        });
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
