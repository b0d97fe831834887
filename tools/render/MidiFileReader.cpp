/*
 * Turns the bytes of a MIDI file into one event list ordered by tick. parseMidiFile walks the
 * chunks with one ByteReader and hands the header and each track a reader of their own, so a bad
 * length inside a track cannot run into the next chunk. TrackParser sums the delta times, sends
 * channel and system-exclusive messages to a shared list, and puts tempo, time signatures and the
 * end tick straight into the result. Sorting comes last, once the tracks have been read. Truncated
 * data ends in a RenderError.
 */
#include "MidiFileReader.h"

#include <algorithm>
#include <cstring>

namespace vorna::render
{
namespace
{
// Bounds-checked big-endian reading over one region of the file.
class ByteReader
{
public:
    // Holds only pointers: the bytes must outlive the reader and whatever take() returned.
    ByteReader (const std::uint8_t* start, size_t length, const char* whatForErrors)
        : data (start), size (length), what (whatForErrors) {}

    bool atEnd() const noexcept { return position >= size; }
    size_t remaining() const noexcept { return size - position; }

    std::uint8_t peek() const
    {
        need (1);
        return data[position];
    }

    std::uint8_t byte()
    {
        need (1);
        return data[position++];
    }

    std::uint32_t bigEndian (int numBytes)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < numBytes; ++i)
            value = (value << 8) | byte();
        return value;
    }

    // Each byte gives seven bits, and a set top bit says another follows: 0x81 0x48 gives (1 << 7)
    // + 72 = 200. Four bytes are the limit, so the value stays below 2^28.
    std::uint32_t variableLength()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
        {
            const auto b = byte();
            value = (value << 7) | (b & 0x7fu);
            if ((b & 0x80u) == 0)
                return value;
        }
        throw RenderError (std::string ("bad variable-length number in ") + what);
    }

    const std::uint8_t* take (size_t numBytes)
    {
        need (numBytes);
        const auto* start = data + position;
        position += numBytes;
        return start;
    }

private:
    void need (size_t numBytes) const
    {
        // position never passes size, so the subtraction cannot wrap, whereas position + numBytes
        // could with a huge length.
        if (numBytes > size - position)
            throw RenderError (std::string ("truncated MIDI file (") + what + " ends early)");
    }

    const std::uint8_t* data;
    size_t size;
    size_t position = 0;
    const char* what;
};

struct TrackEvent
{
    MidiEvent event;
    int track = 0;
};

// Meant for channel statuses, 0x80 to 0xef: program change and channel pressure carry one data
// byte, the others two.
int dataBytesOf (std::uint8_t status) noexcept
{
    const auto type = status & 0xf0;
    return (type == 0xc0 || type == 0xd0) ? 1 : 2;
}

juce::MidiMessage channelMessage (std::uint8_t status, const std::uint8_t* bytes)
{
    const int numBytes = 1 + dataBytesOf (status);

    // A note-on of velocity 0 is a note-off by the MIDI standard.
    if ((status & 0xf0) == 0x90 && bytes[1] == 0)
        return juce::MidiMessage::noteOff ((status & 0x0f) + 1, bytes[0]);

    return numBytes == 2 ? juce::MidiMessage (status, bytes[0]) : juce::MidiMessage (status, bytes[0], bytes[1]);
}

struct TrackParser
{
    MidiFileData& file;
    std::vector<TrackEvent>& merged;
    int trackIndex;

    void parse (ByteReader track)
    {
        std::int64_t tick = 0;
        std::uint8_t runningStatus = 0;

        while (! track.atEnd())
        {
            tick += track.variableLength();
            // Taken before the event is read, so that the delta time in front of an end-of-track
            // mark counts as well.
            file.endTick = std::max (file.endTick, tick);

            // Only peeked at: below 0x80 it is already the first data byte of an event that reuses
            // the last status, and must stay unread. After 90 3c 40, the bytes 00 3e 40 are a
            // delta time and another note-on.
            std::uint8_t status = track.peek();
            if (status >= 0x80)
                track.byte();
            else if (runningStatus != 0)
                status = runningStatus;
            else
                throw RenderError ("corrupt MIDI file: data byte without a status in track " + std::to_string (trackIndex + 1));

            if (status < 0xf0)
            {
                runningStatus = status;
                std::uint8_t bytes[2] {};
                for (int i = 0; i < dataBytesOf (status); ++i)
                    if ((bytes[i] = track.byte()) >= 0x80)
                        throw RenderError ("corrupt MIDI file: bad data byte in track " + std::to_string (trackIndex + 1));
                add (tick, channelMessage (status, bytes));
            }
            // Meta and system-exclusive events leave the running status as it was: files in the wild
            // rely on it, common readers accept it, and a data byte after them can mean nothing else.
            else if (status == 0xff)
            {
                const auto type = track.byte();
                const auto length = track.variableLength();
                const auto* body = track.take (length);
                // The body is already consumed, so a type that meta() has no use for is simply
                // passed over. At the end-of-track mark the rest of the chunk is ignored.
                if (meta (tick, type, body, length))
                    return;
            }
            else if (status == 0xf0 || status == 0xf7)
            {
                const auto length = track.variableLength();
                const auto* body = track.take (length);
                // createSysExMessage adds the 0xf0 and 0xf7 itself, so a closing 0xf7 in the body
                // is left out. An 0xf7 event is read past but not stored.
                if (status == 0xf0)
                    add (tick, juce::MidiMessage::createSysExMessage (body, (int) length - (length > 0 && body[length - 1] == 0xf7 ? 1 : 0)));
            }
            else
            {
                throw RenderError ("corrupt MIDI file: status byte " + juce::String::toHexString ((int) status).toStdString()
                                     + " in track " + std::to_string (trackIndex + 1));
            }
        }
    }

    // Returns true at the end-of-track mark.
    bool meta (std::int64_t tick, std::uint8_t type, const std::uint8_t* body, std::uint32_t length)
    {
        if (type == 0x2f)
            return true;

        if (type == 0x51 && length == 3)
        {
            // Three bytes, high byte first: 07 a1 20 is 500000 microseconds per quarter note, or
            // 120 beats a minute. Zero would be no tempo and is dropped.
            const int micros = (body[0] << 16) | (body[1] << 8) | body[2];
            if (micros > 0)
                file.tempoChanges.push_back ({ tick, micros });
        }
        else if (type == 0x58 && length >= 2 && body[1] < 8)
        {
            // The denominator is stored as a power of two: 3 means 1 << 3 = 8. The limit above
            // keeps it at 128 or less.
            file.timeSignatures.push_back ({ tick, body[0], 1 << body[1] });
        }
        return false;
    }

    void add (std::int64_t tick, juce::MidiMessage message)
    {
        merged.push_back ({ { tick, std::move (message) }, trackIndex });
    }
};

void readHeader (ByteReader& header, MidiFileData& file)
{
    file.format = (int) header.bigEndian (2);
    file.numTracks = (int) header.bigEndian (2);
    const auto division = header.bigEndian (2);

    if (file.format > 1)
        throw RenderError ("unsupported MIDI file format " + std::to_string (file.format) + " (only formats 0 and 1 are supported)");
    if (file.numTracks < 1)
        throw RenderError ("MIDI file has no tracks");
    if (file.format == 0 && file.numTracks != 1)
        throw RenderError ("corrupt MIDI file: format 0 with " + std::to_string (file.numTracks) + " tracks");

    if ((division & 0x8000u) == 0)
    {
        file.ticksPerQuarter = (int) division;
        if (file.ticksPerQuarter == 0)
            throw RenderError ("corrupt MIDI file: zero ticks per quarter note");
    }
    else
    {
        // The high byte is the frame rate negated in two's complement. A division of 0xe728 gives
        // 256 - 231 = 25 frames of 40 ticks, so 1000 ticks per second.
        const int framesPerSecond = 256 - (int) (division >> 8);
        const int ticksPerFrame = (int) (division & 0xffu);
        if (framesPerSecond != 24 && framesPerSecond != 25 && framesPerSecond != 29 && framesPerSecond != 30)
            throw RenderError ("corrupt MIDI file: bad SMPTE frame rate");
        if (ticksPerFrame == 0)
            throw RenderError ("corrupt MIDI file: zero ticks per frame");
        // Frame rate code 29 stands for 29.97 drop-frame.
        file.ticksPerSecond = (framesPerSecond == 29 ? 29.97 : (double) framesPerSecond) * ticksPerFrame;
    }
}
} // namespace

MidiFileData parseMidiFile (const void* data, size_t size)
{
    ByteReader reader (static_cast<const std::uint8_t*> (data), size, "file");

    if (size < 4 || std::memcmp (data, "MThd", 4) != 0)
        throw RenderError ("not a Standard MIDI File (no MThd header)");

    reader.take (4);
    const auto headerLength = reader.bigEndian (4);
    if (headerLength < 6)
        throw RenderError ("corrupt MIDI file: header too short");

    MidiFileData file;
    // A header longer than the six bytes read from it is accepted; taking its full length puts the
    // reader at the first chunk.
    ByteReader header (reader.take (headerLength), headerLength, "header");
    readHeader (header, file);

    std::vector<TrackEvent> merged;
    // Only track chunks advance the count. Each round consumes at least eight bytes or throws, so
    // the loop ends even when the header promises more tracks than there are.
    for (int track = 0; track < file.numTracks;)
    {
        if (reader.remaining() < 8)
            throw RenderError ("truncated MIDI file: " + std::to_string (track) + " of " + std::to_string (file.numTracks) + " tracks present");

        const auto* chunkType = reader.take (4);
        const auto length = reader.bigEndian (4);
        const auto* body = reader.take (length);

        // Chunks of other types are skipped, as the standard asks.
        if (std::memcmp (chunkType, "MTrk", 4) == 0)
        {
            TrackParser { file, merged, track }.parse (ByteReader (body, length, "track"));
            ++track;
        }
    }

    // Events of one track at one tick compare equal, so only a stable sort keeps them in file
    // order.
    std::stable_sort (merged.begin(), merged.end(), [] (const TrackEvent& a, const TrackEvent& b) {
        if (a.event.tick != b.event.tick)
            return a.event.tick < b.event.tick;
        return a.track < b.track;
    });

    file.events.reserve (merged.size());
    for (auto& e : merged)
        file.events.push_back (std::move (e.event));

    // Collected track by track, so ticks can jump back where the next track begins. Changes at the
    // same tick keep their order, the later track's last.
    std::stable_sort (file.tempoChanges.begin(), file.tempoChanges.end(),
                      [] (const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    std::stable_sort (file.timeSignatures.begin(), file.timeSignatures.end(),
                      [] (const TimeSignature& a, const TimeSignature& b) { return a.tick < b.tick; });
    return file;
}
} // namespace vorna::render
