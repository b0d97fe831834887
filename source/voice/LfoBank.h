#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>

// Wave shapes of the modulation LFOs, evaluated at x in [-pi, pi). The ramps divide by the
// literal 3.14, so they reach slightly beyond +-1 at the ends of the cycle.
namespace lfowaves
{
inline float sine (float x) { return std::sin (x); }
inline float saw (float x) { return x / 3.14f; }
inline float triangle (float x) { return -std::abs (x) / 3.14f; }
inline float square (float x) { return x < 0.0f ? -1.0f : 1.0f; }
inline float inverseSaw (float x) { return x / -3.14f; }

using Function = float (*) (float);
} // namespace lfowaves

// A bank of oscillators, one per wave shape, of which only the selected one runs. Each slot
// keeps its own phase and frequency ramp, so switching waves resumes a slot where it stopped.
template <size_t NumWaves>
class LfoBank
{
public:
    using Waves = std::array<lfowaves::Function, NumWaves>;

    explicit LfoBank (const Waves& waveFunctions) : waves (waveFunctions)
    {
        initialiseOscillators();
    }

    // Re-initialises every slot, resets its phase to 0 and gives its frequency a 50 ms ramp.
    void setParamaters (juce::dsp::ProcessSpec spec)
    {
        initialiseOscillators();

        for (auto& oscillator : oscillators)
            oscillator.prepare (spec);
    }

    // One sample of the selected slot; the other slots stand still.
    double processSample() noexcept
    {
        return static_cast<double> (selected().processSample (0.0f));
    }

    // Sets the ramp target of the currently selected slot.
    void setFrequency (float hz) noexcept { selected().setFrequency (hz); }

    float getFrequency() const noexcept { return oscillators[selectedIndex()].getFrequency(); }

    static constexpr int numWaves = static_cast<int> (NumWaves);

    // Selected slot, written by the caller; values outside the bank select the nearest slot.
    int waveIndex = 0;

private:
    void initialiseOscillators()
    {
        for (size_t i = 0; i < NumWaves; ++i)
            oscillators[i].initialise (waves[i]);
    }

    size_t selectedIndex() const noexcept
    {
        return static_cast<size_t> (juce::jlimit (0, numWaves - 1, waveIndex));
    }

    juce::dsp::Oscillator<float>& selected() noexcept { return oscillators[selectedIndex()]; }

    Waves waves;
    std::array<juce::dsp::Oscillator<float>, NumWaves> oscillators;
};

// Rate of a tempo-synced LFO: one cycle per note value syncValues[syncIndex], with the tempo in
// whole notes per second.
double syncedLfoRate (double wholeNotesPerSecond, int syncIndex) noexcept;
