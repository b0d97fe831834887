// A crafted file of very many events at one instant renders in bounded time, without losing the notes.

#include "RenderToolRunner.h"
#include "TimeBounds.h"

#include <gtest/gtest.h>

using namespace vorna::test;

TEST (CrowdedEvents, TwoHundredThousandNoteOnsAtOneInstantRenderInBoundedTime)
{
    // 200,000 note-ons at tick 0 over 48 keys, every key released half a second later (480 ticks per
    // quarter note at 120 bpm).
    TrackBuilder track;
    for (int i = 0; i < 200000; ++i)
        track.event (0, { 0x90, (std::uint8_t) (36 + i % 48), 100 });
    for (int key = 36; key < 84; ++key)
        track.event (key == 36 ? 480 : 0, { 0x80, (std::uint8_t) key, 0 });

    ScratchDirectory scratch;
    scratch.write ("crowd.mid", midiFile (0, 480, { track.chunk (0) }));

    const double start = juce::Time::getMillisecondCounterHiRes();
    const auto run = runRenderTool ({ "--quiet", "--format", "32f", "--tail", "3", "--set", "releaseEnvAmp=0.05", "--set", "releaseEnvAmp2=0.05",
                                      scratch.path ("crowd.mid"), scratch.path ("crowd.wav") });
    const double seconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;

    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_LT (seconds, 10.0 * timeBoundScale);

    // The notes sound, and their releases still come (after the note-ons that waited their turn): the
    // render ends on silence before the file's end plus the whole tail.
    const auto wav = readWav (scratch.file ("crowd.wav"));
    ASSERT_GT (wav.length(), 22050);
    EXPECT_GT (wav.samples.getMagnitude (0, 0, 22050), 0.05f);
    EXPECT_LT (wav.length(), (int) (3.4 * 44100));
    EXPECT_LT (wav.samples.getMagnitude (0, wav.length() - 4410, 4410), 1.0e-4f);
}
