/*
 * Cuts the file's time line into segments of constant tempo, each storing the tick, seconds and
 * quarter notes at its start. A query finds the segment in force and extends linearly from that
 * start. The constructor builds the list with the same tick conversion that callers use, so tempo
 * changes must come in tick order.
 */
#include "TempoMap.h"

#include <algorithm>

namespace vorna::render
{
namespace
{
constexpr int defaultMicrosecondsPerQuarter = 500000; // 120 BPM, the SMF default
}

TempoMap::TempoMap (const MidiFileData& file)
    : ticksPerQuarter (file.ticksPerQuarter),
      ticksPerSecond (file.ticksPerSecond),
      timeSignatures (file.timeSignatures)
{
    // Gives lookups a segment to land on before the first tempo change, and at tick 0.
    segments.push_back ({ 0, 0.0, 0.0, defaultMicrosecondsPerQuarter });

    for (const auto& change : file.tempoChanges)
    {
        // Only the segments so far are consulted, which is enough because this change starts after
        // them. With 480 ticks per quarter, a change at tick 960 under the default tempo lands at
        // 1.0 s and 2 quarter notes.
        const double seconds = secondsAtTick (change.tick);
        const auto& last = segments.back();
        const double quarters = last.quarterNotes + (seconds - last.seconds) * 1.0e6 / last.microsecondsPerQuarter;

        // Of several changes at one tick, the last one counts.
        if (change.tick == last.tick)
            segments.back().microsecondsPerQuarter = change.microsecondsPerQuarter;
        else
            segments.push_back ({ change.tick, seconds, quarters, change.microsecondsPerQuarter });
    }

    for (const auto& signature : timeSignatures)
        timeSignatureSeconds.push_back (secondsAtTick (signature.tick));
}

const TempoMap::Segment& TempoMap::segmentAtTick (std::int64_t tick) const noexcept
{
    // Finds the first segment starting after the tick and steps back one, so a tick exactly on a
    // change gets the new tempo. Ticks must not be negative, or there would be nothing to step
    // back to.
    const auto after = std::upper_bound (segments.begin(), segments.end(), tick,
                                         [] (std::int64_t t, const Segment& s) { return t < s.tick; });
    return *(after - 1);
}

const TempoMap::Segment& TempoMap::segmentAtSeconds (double seconds) const noexcept
{
    const auto after = std::upper_bound (segments.begin(), segments.end(), seconds,
                                         [] (double t, const Segment& s) { return t < s.seconds; });
    return after == segments.begin() ? segments.front() : *(after - 1);
}

double TempoMap::secondsAtTick (std::int64_t tick) const noexcept
{
    // Zero marks a file whose ticks have a fixed length in seconds, so tempo changes do not move
    // its events.
    if (ticksPerQuarter == 0)
        return (double) tick / ticksPerSecond;

    const auto& segment = segmentAtTick (tick);
    return segment.seconds + (double) (tick - segment.tick) * segment.microsecondsPerQuarter / (1.0e6 * ticksPerQuarter);
}

double TempoMap::bpmAt (double seconds) const noexcept
{
    return 60.0e6 / segmentAtSeconds (seconds).microsecondsPerQuarter;
}

double TempoMap::quarterNotesAt (double seconds) const noexcept
{
    const auto& segment = segmentAtSeconds (seconds);
    return segment.quarterNotes + (seconds - segment.seconds) * 1.0e6 / segment.microsecondsPerQuarter;
}

TimeSignature TempoMap::timeSignatureAt (double seconds) const noexcept
{
    // Of several signatures at the same time, the last one is returned.
    const auto after = std::upper_bound (timeSignatureSeconds.begin(), timeSignatureSeconds.end(), seconds);
    if (after == timeSignatureSeconds.begin())
        return {};
    return timeSignatures[(size_t) (after - timeSignatureSeconds.begin() - 1)];
}
} // namespace vorna::render
