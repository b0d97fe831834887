#pragma once

#include "WaveTableList.h"

#include <juce_core/juce_core.h>

// One oscillator: a free-running phase over the shared tables. Saw and square are read at the
// nearest lower entry and corrected with polyBLEP; sine and triangle are interpolated; wave 4
// is white noise at one eighth of full scale.
class OscWaves
{
public:
    enum Wave { sine = 0, saw = 1, triangle = 2, square = 3, noise = 4 };

    explicit OscWaves (const WaveTableList* waveTables);

    // One sample at `frequency` Hz (zero and negative allowed); always advances the phase.
    double get_nextSample (double frequency, int wave) noexcept;

    double phase = 0.0;
    double tableSize = WaveTableList::tableSize;
    double sampleRate = 44100.0;

private:
    double advancePhase (double increment) noexcept;
    double tableValue (int wave, int index) const noexcept;
    double interpolated (int wave, int index, double position) const noexcept;

    static double polyBlep (double position, double increment) noexcept;

    juce::Random random;
    const WaveTableList* tables;
};
