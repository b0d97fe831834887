/*
 * Test helpers that render the synthesiser without the effects network and measure the result.
 * VoiceRig sets parameters, prepares a processor and returns mono samples from successive render
 * calls, with voices carrying on from one call to the next. The free functions build MIDI for
 * those calls and extract frequency, tone amplitude or DC from a range of the samples.
 */
#pragma once

#include "TestProcessor.h"

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace vorna::test
{
/** A processor whose voices are rendered on their own (no effects network), mono, block by block. */
struct VoiceRig
{
    explicit VoiceRig (std::initializer_list<std::pair<const char*, float>> params = {},
                       double rate = 48000.0, int block = 512)
        : processor (std::make_unique<VornaSynthAudioProcessor>()), sampleRate (rate), blockSize (block)
    {
        // Set before prepareToPlay, so preparing already sees these values. A test that needs a
        // later change calls setParam between renders.
        for (const auto& [id, value] : params)
            setParam (*processor, id, value);
        processor->setPlayConfigDetails (0, 2, sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
    }

    /** Renders numSamples more samples; `events` are placed relative to the start of this call. */
    std::vector<float> render (int numSamples, const juce::MidiBuffer& events = {})
    {
        std::vector<float> out;
        juce::AudioBuffer<float> buffer (1, blockSize);
        for (int pos = 0; pos < numSamples; pos += blockSize)
        {
            // The last block may be short: 1000 samples at block size 512 render as 512 and 488.
            const auto n = std::min (blockSize, numSamples - pos);
            juce::MidiBuffer midi;
            // Takes the events in [pos, pos + n) and shifts them to the block's start: one at 700
            // lands at 188 of the second block. Events at or past numSamples are dropped.
            midi.addEvents (events, pos, n, -pos);
            // JUCE voices add to the buffer, so the previous block has to be wiped first.
            buffer.clear();
            processor->synth.renderNextBlock (buffer, midi, 0, n);
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + n);
        }
        return out;
    }

    int seconds (double s) const { return static_cast<int> (s * sampleRate); }

    std::unique_ptr<VornaSynthAudioProcessor> processor;
    double sampleRate;
    int blockSize;
};

// All messages share sample 0 and keep their list order, so a note-off listed before a note-on is
// handled first.
inline juce::MidiBuffer midiEvents (std::initializer_list<juce::MidiMessage> messages)
{
    juce::MidiBuffer midi;
    for (const auto& m : messages)
        midi.addEvent (m, 0);
    return midi;
}

inline juce::MidiMessage noteOn (int note, float velocity = 1.0f) { return juce::MidiMessage::noteOn (1, note, velocity); }
inline juce::MidiMessage noteOff (int note) { return juce::MidiMessage::noteOff (1, note); }

inline double noteHz (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }

/** Frequency from the upward zero crossings in [from, to), interpolated between samples. */
inline double measureFrequency (const std::vector<float>& x, int from, int to, double sampleRate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (int i = std::max (from, 1); i < to; ++i)
    {
        if (x[(size_t) i - 1] < 0.0f && x[(size_t) i] >= 0.0f)
        {
            // Places the crossing on the line between the two samples: -0.25 then 0.75 gives i - 1
            // + 0.25.
            const auto at = i - 1 + x[(size_t) i - 1] / (x[(size_t) i - 1] - x[(size_t) i]);
            if (crossings == 0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    // n crossings span n - 1 periods: three over 200 samples at 48 kHz give 2 * 48000 / 200 = 480
    // Hz. Fewer than two give 0.
    return crossings < 2 ? 0.0 : (crossings - 1) * sampleRate / (last - first);
}

/** Amplitude of the component at `hz` in [from, to), Hann-windowed. */
inline double toneAmplitude (const std::vector<float>& x, int from, int to, double hz, double sampleRate)
{
    const auto n = to - from;
    const auto w = juce::MathConstants<double>::twoPi * hz / sampleRate;
    double re = 0.0, im = 0.0, windowSum = 0.0;
    for (int i = 0; i < n; ++i)
    {
        // The window falls to zero at both ends, which limits leakage from other notes. The range
        // needs at least two samples, because n - 1 divides.
        const auto window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / (n - 1));
        const auto v = x[(size_t) (from + i)] * window;
        re += v * std::cos (w * i);
        im -= v * std::sin (w * i);
        windowSum += window;
    }
    // Dividing by the window's sum undoes its gain, and the 2 restores the half of a real sine
    // that lies at negative frequency, so a sine of peak 0.3 reads about 0.3. At 0 Hz this would
    // double the value; use mean for DC.
    return 2.0 * std::sqrt (re * re + im * im) / windowSum;
}

// The range must not be empty, as its length is the divisor.
inline double mean (const std::vector<float>& x, int from, int to)
{
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += x[(size_t) i];
    return sum / (to - from);
}
} // namespace vorna::test
