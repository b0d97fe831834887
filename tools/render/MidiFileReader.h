#pragma once

// Reads a Standard MIDI File (format 0 or 1) into one time-ordered event list with its tempo map.

#include <juce_audio_basics/juce_audio_basics.h>

#include "RenderError.h"

#include <cstdint>
#include <vector>

namespace vorna::render
{
struct MidiEvent
{
    std::int64_t tick = 0;
    juce::MidiMessage message;
};

struct TempoChange
{
    std::int64_t tick = 0;
    int microsecondsPerQuarter = 500000;
};

struct TimeSignature
{
    std::int64_t tick = 0;
    int numerator = 4;
    int denominator = 4;
};

struct MidiFileData
{
    int format = 0;
    int numTracks = 0;

    // Musical time: ticks per quarter note. SMPTE time: ticksPerQuarter is 0 and ticksPerSecond is set.
    int ticksPerQuarter = 0;
    double ticksPerSecond = 0.0;

    // Channel and system-exclusive messages of all tracks, merged by tick; at equal ticks the
    // earlier track comes first, and within a track the file order is kept.
    // A note-on of velocity 0 is stored as a note-off.
    std::vector<MidiEvent> events;
    std::vector<TempoChange> tempoChanges;
    std::vector<TimeSignature> timeSignatures;

    // The tick of the last event or end-of-track mark of any track.
    std::int64_t endTick = 0;
};

/** Parses the bytes of a file; throws RenderError with a one-line reason when they are not a usable SMF. */
MidiFileData parseMidiFile (const void* data, size_t size);
} // namespace vorna::render
