#pragma once

// Plays the current sound away from the audio thread, on an instance of its own, to learn how loud
// it is: a six-note chord at full velocity, the hardest ordinary playing for the voices.

class VornaSynthAudioProcessor;

struct ChordLevel
{
    float peak = 0.0f;      // largest output sample at master volume 1
    float loudness = 0.0f;  // RMS of the chord's first second at master volume 1
};

// The whole output, effects network included, of a copy of `live`'s sound at master volume 1, in
// six voices even where `live` plays mono (a mono sound may be switched to chords later). The chord
// is held until the envelopes have finished their attack and decay and every LFO has passed its
// crest (8 s at most, 1 s at least), then released; then the chord is struck briefly an octave
// higher, for its peak. Noise is seeded, so the same sound always measures the same.
// Message thread; `live` may be playing meanwhile.
ChordLevel measureChordLevel (VornaSynthAudioProcessor& live);
