#!/usr/bin/env python3
"""Tells how much sound a file of SDL's disk driver holds, and fails if it is all but silent: what the game played
while the checks of the packages ran it. Usage: packaging/soundPlayed.py FILE"""
import array, math, sys

# Pairs of 32-bit floats, as the game asks SDL for.
samples = array.array("f", open(sys.argv[1], "rb").read())
peak = max(map(abs, samples), default=0)
rms = math.sqrt(sum(sample * sample for sample in samples) / len(samples)) if samples else 0
print(f"    {len(samples) / 2 / 48000:.1f} s of sound, peak {peak:.3f}, RMS {rms:.4f}")
sys.exit(peak < 0.01 or rms < 0.001)
