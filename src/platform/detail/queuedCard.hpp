#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "platform/detail/audioDevice.hpp"

namespace k7 {

/// The mix of a card that keeps it queued ahead of what is heard, by enough that a late frame of the game is not
/// heard: a browser's. What happens in the game is not put at the end of that queue. A voice that begins, is turned
/// or stops is mixed again into the part of the queue that has yet to be played, from the voices' sums, the master
/// stage and each voice's own state as they were there, so that it is heard about as soon as on a desktop.
class QueuedCard {
public:
    /// The mix is made in blocks of the browser's own size, and is sent, kept and mixed again a whole block at a time.
    static constexpr int block = 128;
    /// How far the mix runs ahead of what the browser has played: a frame of the page may come this late unheard.
    static constexpr int aheadFrames = 32 * block;
    /// How far ahead of where the browser is, by the card's last word and its sound clock since, a change is brought
    /// in: the card works a few blocks at a time, and what is sent takes a moment to arrive.
    static constexpr int soonestFrames = 3 * block;
    /// A part is sent once at least so many frames are missing.
    static constexpr int partFrames = 2 * block;

    /// A part of the mix, left and right in turn: its first frame counted from the card's start, and its frames. A
    /// part may come again, mixed anew; what of it has not been played yet takes the place of what came before.
    using Send = std::function<void(long long from, const float* samples, int frames)>;

    QueuedCard(AudioDevice& output, Send sending);

    /// Mixes what is missing up to so far ahead of the card, which has played `played` frames, and sends it; and
    /// what has changed since into what is queued.
    void feed(long long played);
    /// Mixes so many frames to be heard by no one. What was kept is of no use then.
    void mixUnheard(int frames);
    /// The card holds the sound: what was sent ends in silence, as a voice that stops does.
    void fadeOut();
    /// The card plays again, from `played`: the mix fades in from silence there, as a voice that begins away from
    /// zero does.
    void resume(long long played);

    AudioDevice& device;

private:
    /// How far back the sums and voices are kept, to be mixed again: all that can still be queued.
    static constexpr int keptBlocks = 2 * aheadFrames / block;

    /// A voice as it was when a block began.
    struct Mark {
        std::shared_ptr<Voice> voice;
        /// Its place, in samples from the first that it was given.
        long long at = 0;
        float left = 1, right = 1, heardLeft = 1, heardRight = 1;
        int rampLeft = 0, fadeLeft = -1;
        bool isHeard = false, isDone = false;
    };
    static Mark markOf(const std::shared_ptr<Voice>& voice);
    static void restore(Voice& voice, const Mark& mark);

    /// Mix the voices that have just begun, and those whose gains or end have changed, into what is queued from
    /// `from` on. Each gives the first frame it changed, or `sent`.
    long long bringIn(long long from);
    long long bringChanges(long long from);
    /// Runs the master stage again from `from`, where the sums changed, and sends that part again.
    void restage(long long from);
    /// One voice's part of a block.
    void mixAlone(const std::shared_ptr<Voice>& voice, float* samples);
    /// Fades in what of `out`, which begins at `from`, lies in the fade from silence.
    void shape(long long from);

    float* sumAt(long long frame) { return &sums_[2 * static_cast<std::size_t>(frame / block % keptBlocks * block)]; }
    MasterStage& stageAt(long long frame) { return stages_[static_cast<std::size_t>(frame / block % keptBlocks)]; }
    std::vector<Mark>& marksAt(long long frame) { return marks_[static_cast<std::size_t>(frame / block % keptBlocks)]; }
    long long keptFrom() const { return std::max(heldFrom_, sent_ - static_cast<long long>(keptBlocks - 1) * block); }

    Send send_;
    /// In frames from the card's start: the end of what has been sent, where the sums kept begin to be of use, and
    /// where the last fade from silence began.
    long long sent_ = 0, heldFrom_ = 0, fadeFrom_ = LLONG_MIN / 2;
    /// Of the blocks before `sent_`: the voices' sum, the master stage and the voices as they were when it began.
    std::vector<float> sums_ = std::vector<float>(2 * static_cast<std::size_t>(keptBlocks) * block);
    std::vector<MasterStage> stages_ = std::vector<MasterStage>(keptBlocks);
    std::vector<std::vector<Mark>> marks_ = std::vector<std::vector<Mark>>(keptBlocks);
    std::vector<float> out_;
};

}  // namespace k7
