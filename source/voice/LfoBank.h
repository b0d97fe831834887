#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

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

// One LFO oscillator with the arithmetic of juce::dsp::Oscillator<float>, sample for sample
// (same frequency smoother, same phase accumulator, same float operations), calling its wave
// through a plain function pointer and able to advance without evaluating the wave, which
// the voices do for LFOs whose depth is zero.
class LfoOscillator
{
public:
    // Sets the sample rate, resets the phase to 0 and gives the frequency a 50 ms ramp.
    void prepare (double newSampleRate) noexcept
    {
        sampleRate = static_cast<float> (newSampleRate);
        incrementFrequency = -1.0f;
        phase.reset();
        if (sampleRate > 0)
            frequency.reset (sampleRate, 0.05);
    }

    void setFrequency (float hz) noexcept { frequency.setTargetValue (hz); }
    float getFrequency() const noexcept { return frequency.getTargetValue(); }

    float processSample (lfowaves::Function wave) noexcept { return wave (advance() - juce::MathConstants<float>::pi); }

    // processSample for numSamples samples, with the wave known here so that it is inlined. At a
    // steady rate the phases come first, from a local, and the wave then runs over them in a loop
    // of its own that the compiler can vectorise.
    template <lfowaves::Function wave>
    void render (double* output, int numSamples) noexcept
    {
        constexpr auto pi = juce::MathConstants<float>::pi;
        float step = 0.0f;
        if (! steadyIncrement (step))
        {
            for (int i = 0; i < numSamples; ++i)
                output[i] = static_cast<double> (wave (advance() - pi));
            return;
        }

        constexpr int maxRun = 64;
        std::array<float, maxRun> positions;
        for (int done = 0; done < numSamples; done += maxRun)
        {
            const auto run = std::min (maxRun, numSamples - done);
            juce::dsp::Phase<float> p { phase.phase };
            for (int i = 0; i < run; ++i)
                positions[(size_t) i] = p.advance (step) - pi;
            phase.phase = p.phase;

            for (int i = 0; i < run; ++i)
                output[done + i] = static_cast<double> (wave (positions[(size_t) i]));
        }
    }

    // Moves the phase and the frequency ramp on by one sample without evaluating the wave.
    void skipSample() noexcept { advance(); }

    // For skipping many samples at once: while the frequency holds still every sample adds the
    // same increment to the phase, which the caller may then do itself (PhaseGroup).
    // False while the frequency ramps.
    bool steadyIncrement (float& step) noexcept
    {
        if (frequency.isSmoothing())
            return false;

        syncIncrement (frequency.getTargetValue());
        step = increment;
        return true;
    }

    float& phaseValue() noexcept { return phase.phase; }

    // Moves the phase on by numSamples samples in one step, for an LFO whose output is not used.
    // Once the rate holds still the phase lands where stepping sample by sample would put it, up to
    // the rounding of the float steps (at most half a float step of the phase per sample), and
    // wraps at the same float 2 pi; while the rate ramps, it steps sample by sample.
    void jumpSamples (int numSamples) noexcept
    {
        float step = 0.0f;
        if (! steadyIncrement (step))
        {
            for (int i = 0; i < numSamples; ++i)
                skipSample();
            return;
        }

        constexpr auto wrap = static_cast<double> (juce::MathConstants<float>::twoPi);
        const auto next = static_cast<float> (std::fmod (static_cast<double> (phase.phase) + static_cast<double> (step) * numSamples, wrap));
        phase.phase = next < juce::MathConstants<float>::twoPi ? next : 0.0f;
    }

    // Back to phase 0, at the frequency last set without a ramp: as the oscillator would be at the
    // start had it always run at that frequency.
    void restart() noexcept
    {
        phase.reset();
        frequency.setCurrentAndTargetValue (frequency.getTargetValue());
    }

private:
    float advance() noexcept
    {
        syncIncrement (frequency.getNextValue());
        return phase.advance (increment);
    }

    // The division is redone only when the frequency moved: same operands, same increment.
    void syncIncrement (float hz) noexcept
    {
        if (hz != incrementFrequency)
        {
            incrementFrequency = hz;
            increment = juce::MathConstants<float>::twoPi * hz / sampleRate;
        }
    }

    juce::SmoothedValue<float> frequency { 440.0f };
    float incrementFrequency = -1.0f, increment = 0.0f;
    float sampleRate = 48000.0f;
    juce::dsp::Phase<float> phase;
};

// A bank of oscillators, one per wave shape, of which only the selected one runs. Each slot
// keeps its own phase and frequency ramp, so switching waves resumes a slot where it stopped.
template <size_t NumWaves>
class LfoBank
{
public:
    using Waves = std::array<lfowaves::Function, NumWaves>;

    explicit LfoBank (const Waves& waveFunctions) : waves (waveFunctions) {}

    // Resets every slot's phase to 0 and gives its frequency a 50 ms ramp.
    void setParamaters (juce::dsp::ProcessSpec spec)
    {
        for (auto& oscillator : oscillators)
            oscillator.prepare (spec.sampleRate);
    }

    // One sample of the selected slot; the other slots stand still.
    double processSample() noexcept
    {
        const auto index = selectedIndex();
        return static_cast<double> (oscillators[index].processSample (waves[index]));
    }

    // The selected slot's next numSamples values, as processSample() gives them one by one. The
    // shapes of lfowaves are inlined into the loop; any other is called.
    void render (double* output, int numSamples) noexcept
    {
        const auto index = selectedIndex();
        LfoOscillator& oscillator = oscillators[index];
        const lfowaves::Function wave = waves[index];
        if (wave == &lfowaves::sine)
            oscillator.render<lfowaves::sine> (output, numSamples);
        else if (wave == &lfowaves::saw)
            oscillator.render<lfowaves::saw> (output, numSamples);
        else if (wave == &lfowaves::triangle)
            oscillator.render<lfowaves::triangle> (output, numSamples);
        else if (wave == &lfowaves::square)
            oscillator.render<lfowaves::square> (output, numSamples);
        else if (wave == &lfowaves::inverseSaw)
            oscillator.render<lfowaves::inverseSaw> (output, numSamples);
        else
            for (int i = 0; i < numSamples; ++i)
                output[i] = static_cast<double> (oscillator.processSample (wave));
    }

    // Advances the selected slot as processSample() does, for a caller that does not need the value.
    void skipSample() noexcept { selectedOscillator().skipSample(); }

    LfoOscillator& selectedOscillator() noexcept { return oscillators[selectedIndex()]; }

    // Restarts every slot (LfoOscillator::restart).
    void restart() noexcept
    {
        for (auto& oscillator : oscillators)
            oscillator.restart();
    }

    // Sets the ramp target of the currently selected slot.
    void setFrequency (float hz) noexcept { oscillators[selectedIndex()].setFrequency (hz); }

    float getFrequency() const noexcept { return oscillators[selectedIndex()].getFrequency(); }

    static constexpr int numWaves = static_cast<int> (NumWaves);

    // Selected slot, written by the caller; values outside the bank select the nearest slot.
    int waveIndex = 0;

private:
    size_t selectedIndex() const noexcept
    {
        return static_cast<size_t> (juce::jlimit (0, numWaves - 1, waveIndex));
    }

    Waves waves;
    std::array<LfoOscillator, NumWaves> oscillators;
};

// Phases of several LFOs moved on together by many samples, each by its own steady increment,
// giving exactly what juce::dsp::Phase::advance gives sample by sample. All phases run in one
// loop, in vector registers, without branches.
class PhaseGroup
{
public:
    static constexpr size_t capacity = 8;

    // Adds a phase (up to `capacity`) that moves by `step` each sample, for the first activeSamples
    // samples of the advance only, if given.
    void add (float& phase, float step, int activeSamples = std::numeric_limits<int>::max()) noexcept
    {
        jassert (count < capacity);
        if (count < capacity)
        {
            phases[count] = &phase;
            steps[count] = step;
            active[count++] = activeSamples;
        }
    }

    void advance (int numSamples) noexcept
    {
        if (count == 0)
            return;

        constexpr auto twoPi = juce::MathConstants<float>::twoPi;
        alignas (32) std::array<float, capacity> p {}, step {}, lanesActive {}; // unused lanes add 0 to 0
        bool oneWrapAtMost = true;

        for (size_t k = 0; k < count; ++k)
        {
            p[k] = *phases[k];
            step[k] = steps[k];
            lanesActive[k] = (float) std::min (active[k], numSamples);
            oneWrapAtMost = oneWrapAtMost && p[k] < twoPi && step[k] < twoPi;
        }

        if (oneWrapAtMost)
            advanceWrappingOnce (p, step, lanesActive, numSamples);
        else
            for (size_t k = 0; k < count; ++k)
            {
                juce::dsp::Phase<float> phase { p[k] };
                for (int i = 0; i < std::min (active[k], numSamples); ++i)
                    phase.advance (step[k]);
                p[k] = phase.phase;
            }

        for (size_t k = 0; k < count; ++k)
            *phases[k] = p[k];
    }

private:
    using Lanes = juce::dsp::SIMDRegister<float>;
    static constexpr size_t registers = capacity / Lanes::SIMDNumElements;
    static_assert (capacity % Lanes::SIMDNumElements == 0);

    // A phase below 2 pi plus a step below 2 pi stays below 4 pi, reaching it only by rounding, when
    // the library's while loop subtracts 2 pi twice. Both subtractions are exact there (4 pi - 2 pi
    // - 2 pi = 4 pi - 4 pi = 0), so the result is next - 2 pi * (number of wraps), with both tests
    // made on `next` at once; x - 0 is x, sign of zero included. A lane past its active samples
    // adds 0, which leaves its phase (below 2 pi) as it is.
    static void advanceWrappingOnce (std::array<float, capacity>& p, const std::array<float, capacity>& step,
                                     const std::array<float, capacity>& activeSamples, int numSamples) noexcept
    {
        const auto twoPi = Lanes::expand (juce::MathConstants<float>::twoPi);
        const auto fourPi = Lanes::expand (2.0f * juce::MathConstants<float>::twoPi);
        const auto one = Lanes::expand (1.0f);
        std::array<Lanes, registers> phase, increment, activeFor;
        for (size_t r = 0; r < registers; ++r)
        {
            phase[r] = Lanes::fromRawArray (p.data() + r * Lanes::SIMDNumElements);
            increment[r] = Lanes::fromRawArray (step.data() + r * Lanes::SIMDNumElements);
            activeFor[r] = Lanes::fromRawArray (activeSamples.data() + r * Lanes::SIMDNumElements);
        }

        auto done = Lanes::expand (0.0f);
        for (int i = 0; i < numSamples; ++i, done += one)
            for (size_t r = 0; r < registers; ++r)
            {
                const auto next = phase[r] + (increment[r] & Lanes::lessThan (done, activeFor[r]));
                const auto wraps = (twoPi & Lanes::greaterThanOrEqual (next, twoPi)) + (twoPi & Lanes::greaterThanOrEqual (next, fourPi));
                phase[r] = next - wraps;
            }

        for (size_t r = 0; r < registers; ++r)
            phase[r].copyToRawArray (p.data() + r * Lanes::SIMDNumElements);
    }

    std::array<float*, capacity> phases {};
    std::array<float, capacity> steps {};
    std::array<int, capacity> active {};
    size_t count = 0;
};

// Moves an oscillator on by numSamples samples without evaluating its wave, exactly as that many
// calls of skipSample() would: at once while its frequency ramps, else when the group advances by
// numSamples.
inline void skipSamples (LfoOscillator& oscillator, int numSamples, PhaseGroup& group) noexcept
{
    float step = 0.0f;
    if (oscillator.steadyIncrement (step))
    {
        group.add (oscillator.phaseValue(), step);
        return;
    }

    for (int i = 0; i < numSamples; ++i)
        oscillator.skipSample();
}

// Rate of a tempo-synced LFO: one cycle per note value syncValues[syncIndex], with the tempo in
// whole notes per second.
double syncedLfoRate (double wholeNotesPerSecond, int syncIndex) noexcept;
