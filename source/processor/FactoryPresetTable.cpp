#include "processor/FactoryPresets.h"

// Layout of a row, in the preset parameter order:
//   amplitude envelope 1 | amplitude envelope 2    (attack s, decay s, sustain, release s, gain, velocity)
//   filter envelope 1    | filter envelope 2       (the same six)
//   filter 1 | filter 2  (cutoff, q, type 0 LP 1 HP 2 BP) | oscillator 1 | oscillator 2 (volume, wave, octave, fine)
//   chain 1 LFOs: amplitude, cutoff, pitch         (rate Hz, sync division, depth, wave, sync on)
//   chain 2 LFOs: the same
//   delay (mix, time, sync division, feedback, sync) | reverb (mix, room, damping, width)
//   | chorus (mix, depth, rate, phase, feedback, type) | ring, FM, wavefolder, glide, master volume | mono
// Waves: 0 sine, 1 saw, 2 triangle, 3 square, 4 noise. LFO waves: 0 sine, 1 saw, 2 triangle, 3 square, 4 inverse saw.
const std::vector<std::vector<float>> param {
    // Preset 1: the plain starting sound, two sines.
    { 0.01f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f,   0.01f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f,
      0.01f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f,   0.01f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f,
      0.99f, 0.3f, 0,   0.99f, 0.3f, 0,   1, 0, 0, 0,   1, 0, 0, 0,
      0, 0, 0, 0, 0,   0, 0, 0, 0, 0,   0, 0, 0, 0, 0,
      0, 0, 0, 0, 0,   0, 0, 0, 0, 0,   0, 0, 0, 0, 0,
      0, 0.5f, 0, 0.2f, 0,   0, 0.2f, 0.2f, 0.2f,   0, 0.1f, 10, 0, 0.1f, 0,   0, 0, 0, 0, 0.5f,   0 },
    // Preset 2: mono, sub-octave saw with a little noise ring-mixed in.
    { 0.01f, 0.59f, 1, 0.01f, 0.8f, 0.8f,   0.01f, 0.8f, 0.8f, 0.01f, 0.8f, 0.8f,
      0.01f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f,   0.01f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f,
      0.99f, 0.3f, 0,   0.99f, 0.3f, 0,   0, 4, 0, 0,   1, 1, -2, 0,
      0, 0, 0, 0, 0,   0, 0, 0, 0, 0,   0, 0, 0, 0, 0,
      0, 0, 0, 0, 0,   0, 0, 0, 0, 0,   0, 0, 0, 0, 0,
      0, 0.5f, 0, 0.2f, 0,   0, 0.2f, 0.2f, 0.2f,   0, 0.1f, 10, 0, 0.1f, 0,   0.345719f, 0, 0, 0, 1.5f,   1 },
};
