/*
 * Mixes sound in whole blocks ahead of the place the card has played to, and alters blocks already
 * queued when voices start, stop or change gain. For each block that `feed` mixes, it stores the
 * voices' sum before the master stage, the master stage's state and a mark of each voice, all as
 * they were when the block began. `bringIn` and `bringChanges` correct those sums, and `restage`
 * runs the master stage over them again and sends that part a second time. `fadeOut`, `mixUnheard`
 * and `resume` move the position past which queued blocks may be altered.
 */
#include "platform/detail/queuedCard.hpp"

#include <algorithm>

namespace k7 {

QueuedCard::QueuedCard(AudioDevice& output, Send sending) : device(output), send_(std::move(sending)) {
    const auto locked = device.lock();
    device.keptFrames_ = static_cast<std::size_t>(keptBlocks) * block;
}

void QueuedCard::feed(long long played) {
    // Rounded up, so that only whole blocks are altered: with blocks of 256 frames, 1000 becomes
    // 1024. Nothing before `keptFrom()` can be redone.
    const long long soonest = std::max((played + soonestFrames + block - 1) / block * block, keptFrom());
    if (soonest < sent_) {
        const auto locked = device.lock();
        const long long from = std::min(bringIn(soonest), bringChanges(soonest));
        // Both calls return `sent_` if they altered nothing, and then nothing is sent again.
        if (from < sent_) restage(from);
    }

    // Rounded down to a whole block. A stretch shorter than `partFrames` waits for a later call.
    const long long until = (played + aheadFrames) / block * block;
    if (until - sent_ < partFrames) return;
    const long long from = sent_;
    out_.resize(2 * static_cast<std::size_t>(until - from));
    const auto locked = device.lock();
    for (long long at = from; at < until; at += block) {
        // Stage and marks are taken before mixing, which moves both on; a block can only be mixed
        // again from the state it began with.
        stageAt(at) = device.master_;
        std::vector<Mark>& marks = marksAt(at);
        marks.clear();
        for (const auto& voice : device.voices_) marks.push_back(markOf(voice));
        float* sum = sumAt(at);
        device.mixVoices(sum, block);
        // The master stage works on a copy. The stored sum stays as the voices gave it, so that
        // single voices can still be added or taken out.
        std::copy(sum, sum + 2 * block, &out_[2 * (at - from)]);
        device.master_.process(&out_[2 * (at - from)], block);
    }
    shape(from);
    sent_ = until;
    send_(from, out_.data(), static_cast<int>(until - from));
    ++device.buffers_;
    device.bufferSeconds_.store(static_cast<double>(until - from) / mixRate);
}

long long QueuedCard::bringIn(long long from) {
    std::vector<std::shared_ptr<Voice>> begun;
    for (const auto& voice : device.voices_) {
        // All of what it is to play in that part must lie ready, or a gap would follow it.
        const bool isReady = voice->isFed || voice->framesReady() >= sent_ - from;
        // A voice that is not ready is left to the blocks mixed at the end of the queue. With
        // `from` at 1024 and `sent_` at 2048, it needs 1024 frames ready, unless it is fed.
        if (!voice->isHeard && !voice->isDone && voice->fadeLeft < 0 && voice->framesReady() > 0 && isReady) {
            begun.push_back(voice);
        }
    }
    if (begun.empty()) return sent_;
    // The device now mixes the newcomers alone; the other voices are in the sums already and must
    // not move on a second time.
    std::swap(device.voices_, begun);
    std::vector<float> more(2 * block);
    for (long long at = from; at < sent_; at += block) {
        for (const auto& voice : device.voices_) marksAt(at).push_back(markOf(voice));
        device.mixVoices(more.data(), block);
        float* sum = sumAt(at);
        for (int i = 0; i < 2 * block; ++i) sum[i] += more[i];
    }
    std::swap(device.voices_, begun);
    return from;
}

long long QueuedCard::bringChanges(long long from) {
    // Those that were asked for other gains, or to stop, since the last block was mixed: what they gave to the blocks
    // from `from` on comes out of the sums, as it was mixed there, and goes in again as though asked for there.
    std::vector<std::shared_ptr<Voice>> changed;
    // Marks of the last queued block show what that block was mixed with. A fade already running
    // there is in the sums, so only one begun since counts as a change.
    for (const Mark& mark : marksAt(sent_ - block)) {
        const Voice& voice = *mark.voice;
        const bool isTurned = voice.left != mark.left || voice.right != mark.right;
        if (voice.isHeard && (isTurned || (voice.fadeLeft >= 0 && mark.fadeLeft < 0))) changed.push_back(mark.voice);
    }
    long long earliest = sent_;
    std::vector<float> more(2 * block);
    for (const auto& voice : changed) {
        // Read before `restore` overwrites them with the old values.
        const float left = voice->left, right = voice->right;
        const bool isStopped = voice->fadeLeft >= 0;
        // Its state as it is mixed anew, block by block.
        Mark next;
        bool isBegun = false;
        for (long long at = from; at < sent_; at += block) {
            const auto mark = std::find_if(marksAt(at).begin(), marksAt(at).end(),
                                           [&](const Mark& each) { return each.voice == voice; });
            // The voice has no part in this block, for instance because it joined later.
            if (mark == marksAt(at).end()) continue;
            // Once its samples there have been let go of, it can only change from the end of the queue.
            if (!isBegun && mark->at < voice->dropped) break;
            float* sum = sumAt(at);
            // Mixing again from the same mark yields what the voice gave to this block, which is
            // then subtracted.
            restore(*voice, *mark);
            mixAlone(voice, more.data());
            for (int i = 0; i < 2 * block; ++i) sum[i] -= more[i];

            if (isBegun) {
                restore(*voice, next);
            } else {
                isBegun = true;
                earliest = std::min(earliest, at);
                restore(*voice, *mark);
                // The gains change at the first block that can be redone, and the ramp starts
                // there with them.
                if (left != voice->left || right != voice->right) {
                    voice->left = left;
                    voice->right = right;
                    voice->rampLeft = gainRampFrames;
                }
                if (isStopped && voice->fadeLeft < 0) voice->fadeLeft = fadeOutFrames;
            }
            *mark = markOf(voice);
            mixAlone(voice, more.data());
            for (int i = 0; i < 2 * block; ++i) sum[i] += more[i];
            next = markOf(voice);
        }
        // Where it was left off, had nothing been mixed again.
        if (!isBegun) continue;
        restore(*voice, next);
    }
    return earliest;
}

void QueuedCard::restage(long long from) {
    // The master stage again from where the part begins, as if what changed had changed there.
    device.master_ = stageAt(from);
    out_.resize(2 * static_cast<std::size_t>(sent_ - from));
    for (long long at = from; at < sent_; at += block) {
        // The stored stages of later blocks followed from the old sums, so they are replaced as
        // well. After the loop the master stage stands at `sent_`, where `feed` goes on.
        stageAt(at) = device.master_;
        std::copy(sumAt(at), sumAt(at) + 2 * block, &out_[2 * (at - from)]);
        device.master_.process(&out_[2 * (at - from)], block);
    }
    shape(from);
    send_(from, out_.data(), static_cast<int>(sent_ - from));
}

// Writes one block of this voice and moves its state on by as much; callers restore the state
// first.
void QueuedCard::mixAlone(const std::shared_ptr<Voice>& voice, float* samples) {
    std::vector<std::shared_ptr<Voice>> alone{voice};
    std::swap(device.voices_, alone);
    device.mixVoices(samples, block);
    std::swap(device.voices_, alone);
}

// The position is counted from the voice's start, so it holds when samples are dropped: 1000
// dropped and 600 taken give 1600, and once 1500 are dropped, `restore` sets `taken` to 100.
QueuedCard::Mark QueuedCard::markOf(const std::shared_ptr<Voice>& voice) {
    return {.voice = voice,
            .at = voice->dropped + static_cast<long long>(voice->taken),
            .left = voice->left,
            .right = voice->right,
            .heardLeft = voice->heardLeft,
            .heardRight = voice->heardRight,
            .rampLeft = voice->rampLeft,
            .fadeLeft = voice->fadeLeft,
            .isHeard = voice->isHeard,
            .isDone = voice->isDone};
}

// The mark must not lie before `dropped`, or the subtraction would go below zero and wrap round.
void QueuedCard::restore(Voice& voice, const Mark& mark) {
    voice.taken = static_cast<std::size_t>(mark.at - voice.dropped);
    voice.left = mark.left;
    voice.right = mark.right;
    voice.heardLeft = mark.heardLeft;
    voice.heardRight = mark.heardRight;
    voice.rampLeft = mark.rampLeft;
    voice.fadeLeft = mark.fadeLeft;
    voice.isHeard = mark.isHeard;
    voice.isDone = mark.isDone;
}

// The voices move on but nothing is sent, and `sent_` stays. No sums or marks are stored here, so
// `heldFrom_` moves up to it.
void QueuedCard::mixUnheard(int frames) {
    out_.resize(2 * static_cast<std::size_t>(frames));
    device.render(out_.data(), frames);
    heldFrom_ = sent_;
}

void QueuedCard::fadeOut() {
    const long long from = sent_;
    out_.resize(2 * static_cast<std::size_t>(2 * block));
    device.render(out_.data(), 2 * block);
    for (int frame = 0; frame < 2 * block; ++frame) {
        // Falls from just under one to zero at frame `fadeOutFrames`; whatever follows in the two
        // blocks is silent.
        const float gain = std::max(0, fadeOutFrames - frame) / static_cast<float>(fadeOutFrames + 1);
        out_[2 * frame] *= gain;
        out_[2 * frame + 1] *= gain;
    }
    sent_ += 2 * block;
    heldFrom_ = sent_;
    send_(from, out_.data(), 2 * block);
}

void QueuedCard::resume(long long played) {
    // Never goes back, and starts on a whole block. `shape` fades in from here.
    sent_ = std::max(sent_, (played + block - 1) / block * block);
    heldFrom_ = fadeFrom_ = sent_;
}

void QueuedCard::shape(long long from) {
    const long long frames = static_cast<long long>(out_.size() / 2);
    // Gains depend on the absolute position, so a part sent again gets the same fade as before.
    // With a `fadeInFrames` of 99, the first frame is scaled by 0.01 and the last by 0.99.
    for (long long at = std::max(from, fadeFrom_); at < std::min(from + frames, fadeFrom_ + fadeInFrames); ++at) {
        const float gain = static_cast<float>(at - fadeFrom_ + 1) / (fadeInFrames + 1);
        out_[2 * (at - from)] *= gain;
        out_[2 * (at - from) + 1] *= gain;
    }
}

}  // namespace k7
