// Plays the game's mix from a queue on the browser's sound thread. The game makes the mix ahead of time on the page's
// one thread and sends it here in parts, so that a frame of the page that comes late is not heard. Where a worklet
// cannot run (a page that is not served securely), the page loads this file as a script and plays the same queue
// itself, on its own thread.
"use strict";

/// The mix's frames, left and right in turn, by their place in the mix counted from its start. A part may come again,
/// mixed anew with a sound that has begun since: what has not been played yet is then taken from it. Should the queue
/// run dry, the last value fades to zero rather than stopping at once, and what comes next fades in, so that a gap is
/// not heard as a crack.
class MixQueue {
  /// `step`: frames of the mix to a frame of the output, 1 where the browser plays at the mix's own rate. The fades
  /// are as long as the mix's own.
  constructor({ step = 1, fadeIn = 88, fadeOut = 220 } = {}) {
    this.step = step;
    this.fadeIn = fadeIn;
    this.fadeOut = fadeOut;
    // A second and a half of the mix, far more than is ever queued.
    this.size = 1 << 16;
    this.frames = new Float32Array(2 * this.size);
    this.end = 0;
    // The frames either side of the point played, and how far along it lies.
    this.phase = 0;
    this.previous = [0, 0];
    this.next = [0, 0];
    // Nothing has come yet: the first part fades in as after a gap, but that is no gap.
    this.isDry = true;
    this.tail = 0;
    this.rising = 0;
    this.last = [0, 0];
    // What the page's thread is told: frames taken from the queue, gaps while sound was playing, and frames of them.
    this.played = 0;
    this.gaps = 0;
    this.gapFrames = 0;
    // Of the parts that came again: how many came too late for their start, and how early the last one came.
    this.late = 0;
    this.again = 0;
  }

  /// A part of the mix from frame `from` on. What of it comes too late to be played is left out; where a part that
  /// comes again is already playing, it takes over over a few milliseconds.
  write(from, part) {
    const count = part.length / 2;
    const skip = Math.max(0, this.played - from);
    if (from < this.end) {
      this.again = from - this.played;
      if (skip > 0) ++this.late;
    }
    const blend = skip > 0 ? Math.min(this.fadeIn, count - skip) : 0;
    for (let i = skip; i < count; ++i) {
      const at = 2 * ((from + i) % this.size);
      const mine = i - skip < blend && from + i < this.end ? (blend - (i - skip)) / (blend + 1) : 0;
      this.frames[at] = part[2 * i] * (1 - mine) + this.frames[at] * mine;
      this.frames[at + 1] = part[2 * i + 1] * (1 - mine) + this.frames[at + 1] * mine;
    }
    this.end = Math.max(this.end, from + count);
  }

  /// The next frame of the mix into `next`; false when there is none.
  take() {
    if (this.played >= this.end) return false;
    const at = 2 * (this.played % this.size);
    this.next[0] = this.frames[at];
    this.next[1] = this.frames[at + 1];
    ++this.played;
    return true;
  }

  fill(left, right) {
    for (let i = 0; i < left.length; ++i) {
      this.phase += this.step;
      while (this.phase >= 1) {
        this.phase -= 1;
        this.previous[0] = this.next[0];
        this.previous[1] = this.next[1];
        if (this.take()) {
          if (this.isDry) {
            // What was held has faded already: the new sound fades in from silence.
            this.isDry = false;
            this.rising = this.fadeIn;
            this.previous[0] = this.previous[1] = 0;
          }
        } else {
          if (!this.isDry) {
            this.isDry = true;
            this.tail = this.fadeOut;
            if (Math.abs(this.last[0]) + Math.abs(this.last[1]) > 1e-4) ++this.gaps;
          }
          // What played last is held while it fades.
          this.next[0] = this.previous[0];
          this.next[1] = this.previous[1];
        }
      }
      let gain = 1;
      if (this.isDry) {
        gain = this.tail > 0 ? this.tail-- / (this.fadeOut + 1) : 0;
        if (this.gaps) ++this.gapFrames;
      } else if (this.rising > 0) {
        gain = (this.fadeIn - --this.rising) / (this.fadeIn + 1);
      }
      this.last[0] = gain * (this.previous[0] + (this.next[0] - this.previous[0]) * this.phase);
      this.last[1] = gain * (this.previous[1] + (this.next[1] - this.previous[1]) * this.phase);
      left[i] = this.last[0];
      right[i] = this.last[1];
    }
  }

  report() {
    return { played: this.played, gaps: this.gaps, gapFrames: this.gapFrames, late: this.late, again: this.again };
  }
}

if (typeof AudioWorkletProcessor === "function") {
  registerProcessor("kavrel7-mix", class extends AudioWorkletProcessor {
    constructor(options) {
      super();
      const given = options.processorOptions;
      // `sampleRate` is the browser's, which a page asks to be the mix's, and which an older one may not be.
      this.queue = new MixQueue({ step: given.rate / sampleRate, fadeIn: given.fadeIn, fadeOut: given.fadeOut });
      this.every = given.report;
      this.since = 0;
      this.port.onmessage = event => this.queue.write(event.data.from, event.data.part);
    }

    process(inputs, outputs) {
      const [left, right] = outputs[0];
      this.queue.fill(left, right || new Float32Array(left.length));
      this.since += left.length;
      if (this.since >= this.every) {
        this.since = 0;
        // The time on the browser's sound clock at which the next frame is played, by which the page tells where
        // the worklet is by the time it reads this.
        this.port.postMessage({ ...this.queue.report(), time: currentTime + left.length / sampleRate });
      }
      return true;
    }
  });
}
