// The queue that plays the game's mix in the browser (sound.js), fed as the page feeds it: what comes in time is
// played as it is, a gap fades out and back in, and a browser at another rate plays the same sound.
// Usage: node --test packaging/web/check/
import assert from "node:assert/strict";
import fs from "node:fs";
import test from "node:test";
import vm from "node:vm";

const source = fs.readFileSync(new URL("../sound.js", import.meta.url), "utf8");
const MixQueue = vm.runInNewContext(`${source}; MixQueue`, {});
const fades = { fadeIn: 88, fadeOut: 220 };

/// Frames of a tone, left and right in turn, the right half as loud.
function tone(frames, from = 0, level = 0.5, period = 100) {
  const part = new Float32Array(2 * frames);
  for (let i = 0; i < frames; ++i) {
    part[2 * i] = level * Math.sin(2 * Math.PI * (from + i) / period);
    part[2 * i + 1] = part[2 * i] / 2;
  }
  return part;
}

/// Plays so many frames in the browser's steps of 128.
function play(queue, frames) {
  const left = [], right = [];
  for (let done = 0; done < frames; done += 128) {
    const l = new Float32Array(128), r = new Float32Array(128);
    queue.fill(l, r);
    left.push(...l);
    right.push(...r);
  }
  return { left, right };
}

const largestStep = samples => samples.reduce((most, value, i) => i ? Math.max(most, Math.abs(value - samples[i - 1])) : 0, 0);

test("what comes in time is played unchanged, after the fade-in of the very start", () => {
  const queue = new MixQueue({ step: 1, ...fades });
  for (let at = 0; at < 4096; at += 512) queue.write(at, tone(512, at));
  const { left, right } = play(queue, 3840);
  const sent = tone(4096);
  for (let i = fades.fadeIn + 1; i < 3840; ++i) {
    assert.equal(left[i], sent[2 * (i - 1)], `left at ${i}`);
    assert.equal(right[i], sent[2 * (i - 1) + 1], `right at ${i}`);
  }
  assert.ok(largestStep(left.slice(0, 200)) < 0.04, "the start fades in");
  assert.deepEqual({ ...queue.report() }, { played: 3840, gaps: 0, gapFrames: 0, late: 0, again: 0 });
});

test("a gap in the middle of a sound fades out and back in, and is told", () => {
  const queue = new MixQueue({ step: 1, ...fades });
  queue.write(0, tone(1000));
  const before = play(queue, 1280);
  queue.write(1000, tone(1000, 1000));
  const after = play(queue, 896);
  const left = [...before.left, ...after.left];
  // The tone itself moves by at most 0.032 a frame; a cut would step by up to 0.5.
  assert.ok(largestStep(left) < 0.04, `largest step ${largestStep(left)}`);
  assert.equal(queue.report().gaps, 1);
  // From the last frame that came, which is played as the fade begins, to the next.
  assert.equal(queue.report().gapFrames, 1280 - 1000);
  assert.ok(Math.max(...after.left.map(Math.abs)) > 0.45, "the sound comes back at its level");
});

test("a queue that ends in silence has had no gap", () => {
  const queue = new MixQueue({ step: 1, ...fades });
  const part = tone(600);
  part.fill(0, 2 * 300);
  queue.write(0, part);
  play(queue, 1024);
  assert.equal(queue.report().gaps, 0);
});

test("a browser at 48 kHz plays the 44.1 kHz mix at its own pitch and takes it at its pace", () => {
  const step = 44100 / 48000;
  const queue = new MixQueue({ step, ...fades });
  queue.write(0, tone(8192));
  const { left } = play(queue, 38 * 128);
  let worst = 0;
  for (let i = 200; i < left.length; ++i) {
    worst = Math.max(worst, Math.abs(left[i] - 0.5 * Math.sin(2 * Math.PI * ((i + 1) * step - 2) / 100)));
  }
  assert.ok(worst < 0.002, `off the tone by ${worst}`);
  assert.ok(Math.abs(queue.report().played - left.length * step) < 2, `took ${queue.report().played}`);
});

test("a part sent again, mixed anew, is played from where the browser is and takes over without a step", () => {
  const queue = new MixQueue({ step: 1, ...fades });
  queue.write(0, tone(4096));
  const before = play(queue, 1024);
  // Its start has been played already; what follows differs by far more than the tone moves in a frame.
  const again = tone(4096 - 512, 512).map(value => value + 0.3);
  queue.write(512, again);
  const after = play(queue, 2048);
  const left = [...before.left, ...after.left];
  assert.ok(largestStep(left) < 0.04, `largest step ${largestStep(left)}`);
  assert.equal(after.left[500], again[2 * (1024 + 500 - 1 - 512)]);
  assert.equal(queue.report().gaps, 0);
});
