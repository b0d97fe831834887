#pragma once

// Builds Standard MIDI File bytes for the renderer's tests.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vorna::test
{
using Bytes = std::vector<std::uint8_t>;

inline Bytes variableLength (std::uint32_t value)
{
    Bytes bytes { (std::uint8_t) (value & 0x7f) };
    while ((value >>= 7) != 0)
        bytes.insert (bytes.begin(), (std::uint8_t) ((value & 0x7f) | 0x80));
    return bytes;
}

/** Events of one track: each a delta time and the raw bytes that follow it (running status allowed). */
class TrackBuilder
{
public:
    TrackBuilder& event (std::uint32_t delta, std::initializer_list<std::uint8_t> bytes)
    {
        const auto time = variableLength (delta);
        body.insert (body.end(), time.begin(), time.end());
        body.insert (body.end(), bytes.begin(), bytes.end());
        return *this;
    }

    TrackBuilder& tempo (std::uint32_t delta, std::uint32_t microsecondsPerQuarter)
    {
        return event (delta, { 0xff, 0x51, 0x03, (std::uint8_t) (microsecondsPerQuarter >> 16),
                               (std::uint8_t) (microsecondsPerQuarter >> 8), (std::uint8_t) microsecondsPerQuarter });
    }

    /** The chunk, closed by an end-of-track mark after the given delta. */
    Bytes chunk (std::uint32_t endDelta = 0) const
    {
        auto events = body;
        const auto time = variableLength (endDelta);
        events.insert (events.end(), time.begin(), time.end());
        events.insert (events.end(), { 0xff, 0x2f, 0x00 });

        Bytes bytes { 'M', 'T', 'r', 'k' };
        appendBigEndian (bytes, (std::uint32_t) events.size(), 4);
        bytes.insert (bytes.end(), events.begin(), events.end());
        return bytes;
    }

    static void appendBigEndian (Bytes& bytes, std::uint32_t value, int numBytes)
    {
        for (int i = numBytes - 1; i >= 0; --i)
            bytes.push_back ((std::uint8_t) (value >> (8 * i)));
    }

private:
    Bytes body;
};

inline Bytes midiFile (int format, std::uint16_t division, const std::vector<Bytes>& trackChunks)
{
    Bytes bytes { 'M', 'T', 'h', 'd', 0, 0, 0, 6 };
    TrackBuilder::appendBigEndian (bytes, (std::uint32_t) format, 2);
    TrackBuilder::appendBigEndian (bytes, (std::uint32_t) trackChunks.size(), 2);
    TrackBuilder::appendBigEndian (bytes, division, 2);
    for (const auto& chunk : trackChunks)
        bytes.insert (bytes.end(), chunk.begin(), chunk.end());
    return bytes;
}

/**
    The renderer's reference phrase, format 1 at 480 ticks per quarter note. The tempo is 120 BPM and
    drops to 60 BPM at tick 1440 (1.5 s), so the notes start at 0.5, 1.5, 2.5 and 3.5 s:
    - A4 (440 Hz) 0.5 to 1.0 s, ended by a note-on of velocity 0 in running status;
    - E5 (659.26 Hz) 1.5 to 2.0 s;
    - E4 (329.63 Hz) 2.5 to 3.0 s, bent up half an octave by a wheel position of 12288 set before it;
    - G4 (392 Hz) from 3.5 s, released at 3.625 s while the sustain pedal is down, so it sounds until
      the pedal comes up at 4.0 s.
    The file ends at 4.5 s.
*/
inline Bytes referencePhrase()
{
    TrackBuilder conductor;
    conductor.tempo (0, 500000).tempo (1440, 1000000);

    TrackBuilder notes;
    notes.event (480, { 0x90, 69, 100 })
        .event (480, { 69, 0 })
        .event (480, { 76, 100 })
        .event (240, { 0x80, 76, 64 })
        .event (180, { 0xe0, 0x00, 0x60 })  // wheel 12288
        .event (60, { 0x90, 64, 100 })
        .event (240, { 64, 0 })
        .event (10, { 0xe0, 0x00, 0x40 })   // wheel back to the centre
        .event (10, { 0xb0, 64, 127 })
        .event (220, { 0x90, 67, 100 })
        .event (60, { 67, 0 })
        .event (180, { 0xb0, 64, 0 });

    return midiFile (1, 480, { conductor.chunk (1440), notes.chunk (240) });
}

inline constexpr double referencePhraseSeconds = 4.5;
} // namespace vorna::test
