#pragma once

#include "processor/PluginProcessor.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace vorna::test
{
struct TimedMessage
{
    double seconds;
    juce::MidiMessage message;
};

using Passage = std::vector<TimedMessage>;

/** Appends a note of `length` seconds starting at `start`. */
inline void addNote (Passage& passage, int note, int velocity, double start, double length)
{
    passage.push_back ({ start, juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity) });
    passage.push_back ({ start + length, juce::MidiMessage::noteOff (1, note) });
}

/** A six-note chord at full velocity, held for `seconds`. */
inline Passage fullChord (double seconds = 1.0)
{
    Passage events;
    for (const int note : { 48, 52, 55, 60, 64, 67 })
        addNote (events, note, 127, 0.0, seconds);
    return events;
}

/** Twelve notes a second over two octaves with the sustain pedal down: more notes ring than there
    are voices, so sounding voices are taken over. */
inline Passage sustainedRun()
{
    Passage events { { 0.0, juce::MidiMessage::controllerEvent (1, 64, 127) } };
    const int pattern[] = { 60, 64, 67, 72, 76, 79, 84, 79, 76, 72, 67, 64 };
    for (int i = 0; i < 18; ++i)
        addNote (events, pattern[i % 12], 110 + (i * 7) % 18, i / 12.0, 0.06);
    events.push_back ({ 1.5, juce::MidiMessage::controllerEvent (1, 64, 0) });
    return events;
}

/** Six seconds of busy playing, all at full velocity: six-note chords every half second, a run of
    sixteenths leaping over five octaves, and two bass notes held throughout. */
inline Passage denseChordsAndRun()
{
    Passage events;
    addNote (events, 36, 127, 0.0, 6.0);
    addNote (events, 43, 127, 0.0, 6.0);
    const int chords[2][6] = { { 60, 64, 67, 72, 76, 79 }, { 57, 60, 64, 69, 72, 76 } };
    for (int i = 0; i < 12; ++i)
        for (const int note : chords[i % 2])
            addNote (events, note, 127, i * 0.5, 0.45);
    for (int i = 0; i < 96; ++i)
        addNote (events, 36 + (i * 7) % 61, 127, i / 16.0, 0.1);
    return events;
}

/** Triads over five octaves, one every quarter second, each held a second and a half, so that
    each overlaps the next five. */
inline Passage overlappingTriads()
{
    Passage events;
    const int roots[] = { 36, 48, 60, 72, 84, 43, 55, 67 };
    for (int i = 0; i < 24; ++i)
        for (const int interval : { 0, 4, 7 })
            addNote (events, roots[i % 8] + interval, 127, i * 0.25, 1.5);
    return events;
}

/** High notes eight a second over a chord struck every half second: echoes and reverb pile up. */
inline Passage repeatedHighNotes()
{
    Passage events;
    for (int i = 0; i < 48; ++i)
    {
        addNote (events, 84 + (i % 3) * 7, 127, i / 8.0, 0.1);
        if (i % 4 == 0)
            for (const int note : { 48, 55, 60, 64, 67, 72 })
                addNote (events, note, 127, i / 8.0, 0.4);
    }
    return events;
}

struct Levels
{
    float peak = 0.0f;
    double rms = 0.0;
    double loudest = 0.0; // RMS of the loudest 0.4 s
};

/** Prepares the processor afresh, plays the passage for `seconds` in blocks of 512 at 44.1 kHz and
    measures its output. */
inline Levels play (VornaSynthAudioProcessor& synth, const Passage& events, double seconds)
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 512;
    synth.setPlayConfigDetails (0, 2, sampleRate, blockSize);
    synth.prepareToPlay (sampleRate, blockSize);

    constexpr int windowBlocks = 35; // about 0.4 s
    std::vector<double> blockSums;
    Levels levels;
    double sumOfSquares = 0.0;
    const int blocks = (int) (seconds * sampleRate) / blockSize;
    for (int b = 0; b < blocks; ++b)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (const auto& e : events)
        {
            const auto sample = (int) std::lround (e.seconds * sampleRate) - b * blockSize;
            if (sample >= 0 && sample < blockSize)
                midi.addEvent (e.message, sample);
        }
        synth.processBlock (buffer, midi);

        double blockSum = 0.0;
        for (int c = 0; c < 2; ++c)
        {
            levels.peak = std::max (levels.peak, buffer.getMagnitude (c, 0, blockSize));
            for (int i = 0; i < blockSize; ++i)
                blockSum += (double) buffer.getSample (c, i) * buffer.getSample (c, i);
        }
        sumOfSquares += blockSum;
        blockSums.push_back (blockSum);
        if ((int) blockSums.size() >= windowBlocks)
        {
            const auto window = std::accumulate (blockSums.end() - windowBlocks, blockSums.end(), 0.0);
            levels.loudest = std::max (levels.loudest, std::sqrt (window / (2.0 * windowBlocks * blockSize)));
        }
    }
    levels.rms = std::sqrt (sumOfSquares / (2.0 * blocks * blockSize));
    return levels;
}

inline double decibels (double level) { return 20.0 * std::log10 (level); }
} // namespace vorna::test
