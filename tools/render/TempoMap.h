#pragma once

#include "MidiFileReader.h"

#include <vector>

namespace vorna::render
{
/** Converts file ticks to seconds and answers tempo and musical position at any time, from a file's tempo changes. */
class TempoMap
{
public:
    explicit TempoMap (const MidiFileData& file);

    double secondsAtTick (std::int64_t tick) const noexcept;
    double bpmAt (double seconds) const noexcept;
    double quarterNotesAt (double seconds) const noexcept;

    /** The time signature in force at a time, 4/4 until the file sets one. */
    TimeSignature timeSignatureAt (double seconds) const noexcept;

private:
    struct Segment
    {
        std::int64_t tick;
        double seconds;
        double quarterNotes;
        int microsecondsPerQuarter;
    };

    const Segment& segmentAtTick (std::int64_t tick) const noexcept;
    const Segment& segmentAtSeconds (double seconds) const noexcept;

    int ticksPerQuarter;
    double ticksPerSecond;
    std::vector<Segment> segments;
    std::vector<TimeSignature> timeSignatures;
    std::vector<double> timeSignatureSeconds;
};
} // namespace vorna::render
