#pragma once

// Plays the current synthesiser sound away from the audio thread, on voices of its own, to learn
// how loud it is: a six-note chord at full velocity, the hardest ordinary playing for the voices.

class PluginParameters;
class WaveTableList;

struct ChordLevel
{
    float peak = 0.0f;      // largest sample of the voices' sum
    float loudness = 0.0f;  // RMS of the chord's first second
};

// The voices' sum before the effects network and the master volume, from a copy of the values
// `live` holds now. The chord is held until the envelopes have finished their attack and decay
// and every LFO has passed its crest (8 s at most, 1 s at least), then released; then the chord is
// struck briefly an octave higher, for its peak. Noise is seeded, so the same values always
// measure the same.
// Message thread; `live` may be read by the audio thread meanwhile.
ChordLevel measureChordLevel (const PluginParameters& live, WaveTableList& waveTables);
