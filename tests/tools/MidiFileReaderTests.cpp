/*
 * Feeds MIDI files built in memory to parseMidiFile and checks the merged event list, the
 * tick-to-time conversion and the reasons given for refusal. The bytes come from referencePhrase
 * or from TrackBuilder chunks joined by midiFile, so nothing is read from disk. TempoMap is built
 * from the parsed result, which means its tests also depend on the parser getting ticks and tempo
 * changes right.
 */
#include "SmfBuilder.h"

#include "MidiFileReader.h"
#include "TempoMap.h"

#include <gtest/gtest.h>

#include <string>

using namespace vorna::render;
using namespace vorna::test;

namespace
{
MidiFileData parse (const Bytes& bytes) { return parseMidiFile (bytes.data(), bytes.size()); }

// Turns a refusal into text that can be searched. An accepted file gives "no error", which
// contains none of the expected reasons, so it fails the check; exceptions other than RenderError
// pass through.
std::string parseError (const Bytes& bytes)
{
    try
    {
        parse (bytes);
    }
    catch (const RenderError& e)
    {
        return e.what();
    }
    return "no error";
}

// Byte 11 is the low half of the header's big-endian track count, after the 4-byte id, 4-byte
// length and 2-byte format. The bytes must already hold a full header.
Bytes claimingTracks (Bytes bytes, std::uint8_t numTracks)
{
    bytes[11] = numTracks;
    return bytes;
}
} // namespace

TEST (MidiFileReader, ReferencePhraseGivesMergedChannelEventsWithNoteOffsForVelocityZero)
{
    const auto file = parse (referencePhrase());

    EXPECT_EQ (file.format, 1);
    EXPECT_EQ (file.ticksPerQuarter, 480);
    EXPECT_EQ (file.endTick, 2880);
    ASSERT_EQ (file.events.size(), 12u);

    const auto& first = file.events[0].message;
    EXPECT_TRUE (first.isNoteOn());
    EXPECT_EQ (first.getNoteNumber(), 69);
    EXPECT_EQ (first.getVelocity(), 100);

    // The running-status note-on with velocity 0 arrives as a real note-off.
    const auto& release = file.events[1];
    EXPECT_EQ (release.tick, 960);
    EXPECT_EQ (release.message.getRawData()[0], 0x80);
    EXPECT_EQ (release.message.getNoteNumber(), 69);

    EXPECT_EQ (file.events[4].tick, 1860);
    // The wheel's centre is 8192, so 12288 is half of the way up.
    EXPECT_EQ (file.events[4].message.getPitchWheelValue(), 12288);
    EXPECT_EQ (file.events[8].tick, 2180);
    EXPECT_TRUE (file.events[8].message.isSustainPedalOn());
    EXPECT_TRUE (file.events[10].message.isNoteOff());
    EXPECT_EQ (file.events[10].message.getNoteNumber(), 67);
    EXPECT_TRUE (file.events[11].message.isSustainPedalOff());
}

TEST (MidiFileReader, TracksMergeByTickWithEarlierTrackFirstAtEqualTicks)
{
    // Times are deltas from the previous event of the same track: a plays at 10 and 20, b at 5, 10
    // and 30. At tick 10 both have a note, and 60 from the first track precedes 71.
    TrackBuilder a, b;
    a.event (10, { 0x90, 60, 1 }).event (10, { 0x90, 61, 1 });
    b.event (5, { 0x91, 70, 1 }).event (5, { 0x91, 71, 1 }).event (20, { 0x91, 72, 1 });
    const auto file = parse (midiFile (1, 96, { a.chunk(), b.chunk() }));

    std::vector<int> order;
    for (const auto& event : file.events)
        order.push_back (event.message.getNoteNumber());
    EXPECT_EQ (order, (std::vector<int> { 70, 60, 71, 61, 72 }));
    EXPECT_EQ (file.endTick, 30);
}

TEST (MidiFileReader, RunningStatusCarriesAcrossMetaAndSysExEvents)
{
    TrackBuilder track;
    track.event (0, { 0x91, 60, 100 })
        .event (10, { 0xff, 0x01, 0x02, 'h', 'i' }) // text
        .event (0, { 62, 100 })
        .event (10, { 0xf0, 0x03, 0x7e, 0x01, 0xf7 })
        .event (0, { 60, 0 });
    const auto file = parse (midiFile (0, 96, { track.chunk() }));

    ASSERT_EQ (file.events.size(), 4u);
    EXPECT_TRUE (file.events[1].message.isNoteOn());
    EXPECT_EQ (file.events[1].message.getChannel(), 2);
    EXPECT_EQ (file.events[1].message.getNoteNumber(), 62);
    EXPECT_TRUE (file.events[2].message.isSysEx());
    EXPECT_TRUE (file.events[3].message.isNoteOff());
    EXPECT_EQ (file.events[3].tick, 20);
}

TEST (TempoMap, FollowsTempoChangesForSecondsBeatsAndBpm)
{
    const auto file = parse (referencePhrase());
    const TempoMap map (file);

    // The phrase has 480 ticks per quarter and drops from 120 to 60 bpm at tick 1440, which is 1.5
    // s. Tick 2400 is 960 ticks later, two quarters of one second each, so 3.5 s.
    EXPECT_DOUBLE_EQ (map.secondsAtTick (480), 0.5);
    EXPECT_DOUBLE_EQ (map.secondsAtTick (1440), 1.5);
    EXPECT_DOUBLE_EQ (map.secondsAtTick (2400), 3.5);
    EXPECT_DOUBLE_EQ (map.bpmAt (1.49), 120.0);
    // A change counts from its own instant on, so exactly 1.5 s already has the new tempo.
    EXPECT_DOUBLE_EQ (map.bpmAt (1.5), 60.0);
    EXPECT_DOUBLE_EQ (map.quarterNotesAt (0.5), 1.0);
    // Three quarters in the first 1.5 s, then 1.5 more at one per second.
    EXPECT_DOUBLE_EQ (map.quarterNotesAt (3.0), 4.5);
}

TEST (TempoMap, SmpteDivisionCountsTicksInSeconds)
{
    TrackBuilder track;
    track.event (500, { 0x90, 60, 1 });
    // 25 frames per second (0xe7 = -25) with 40 ticks per frame: 1000 ticks per second.
    const auto file = parse (midiFile (0, 0xe728, { track.chunk() }));
    EXPECT_DOUBLE_EQ (TempoMap (file).secondsAtTick (500), 0.5);
}

TEST (MidiFileReader, RejectsUnusableFilesWithAReason)
{
    const auto good = referencePhrase();
    auto truncated = good;
    truncated.resize (good.size() - 10);
    TrackBuilder noStatus;
    noStatus.event (0, { 60, 100 });
    TrackBuilder systemCommon;
    systemCommon.event (0, { 0xf2, 0, 0 });
    // A meta event leaves an earlier running status in place, as tested above, but does not supply
    // one itself.
    TrackBuilder metaThenData;
    metaThenData.tempo (0, 500000).event (0, { 60, 100 });

    // Each reason is a fragment of the message. "header cut" keeps 10 of the header's 14 bytes,
    // enough to be recognised as MIDI, and "track missing" claims two tracks but holds one.
    const struct
    {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        { "empty", {}, "not a Standard MIDI File" },
        { "text", { 'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd' }, "not a Standard MIDI File" },
        { "header cut", Bytes (good.begin(), good.begin() + 10), "truncated" },
        { "track cut", truncated, "truncated" },
        { "track missing", claimingTracks (midiFile (1, 480, { TrackBuilder().chunk() }), 2), "truncated" },
        { "format 2", midiFile (2, 480, { TrackBuilder().chunk() }), "format 2" },
        { "data byte first", midiFile (0, 480, { noStatus.chunk() }), "without a status" },
        { "data byte after meta only", midiFile (0, 480, { metaThenData.chunk() }), "without a status" },
        { "system common", midiFile (0, 480, { systemCommon.chunk() }), "status byte" },
    };

    for (const auto& c : cases)
        EXPECT_NE (parseError (c.bytes).find (c.reason), std::string::npos) << c.name << ": " << parseError (c.bytes);
}
