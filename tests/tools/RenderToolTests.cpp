/*
 * Runs the built renderer as a separate process and judges it from outside, by its exit code, its
 * printed text and the WAV files it leaves. Tests that expect success on the reference phrase
 * mostly go through the fixture: renderCrisp adds settings that make a result measurable and
 * passes on to render, which adds the file names, runs the tool and reads the WAV back. Tests that
 * expect an error, or need another song, call the runner helpers directly. Results are then
 * measured for timing and pitch, or compared with another render byte by byte or sample by sample.
 */
#include "RenderToolRunner.h"

#include "processor/PluginProcessor.h"
#include "state/StateBlockBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vorna::test;

namespace
{
// Short envelopes make each note's start and end measurable to the millisecond.
const juce::StringArray crispEnvelopes { "--set", "attackEnvAmp=0.01", "--set", "attackEnvAmp2=0.01",
                                         "--set", "releaseEnvAmp=0.01", "--set", "releaseEnvAmp2=0.01" };

// GoogleTest builds a new fixture for each test, so every test has its own folder and its own copy
// of the phrase, and file names may repeat between tests.
struct RenderTool : ::testing::Test
{
    ScratchDirectory scratch;
    // Must stay declared after scratch: members are initialised in order, and this one writes into
    // that folder.
    juce::File phrase = scratch.write ("phrase.mid", referencePhrase());

    /** Renders the reference phrase to NAME with the given options; fails the test if the tool does. */
    WavContents render (const juce::String& name, juce::StringArray options)
    {
        // The two inserts put the input first and the output second, ahead of the options. The
        // list was passed by value, so the caller's copy is unchanged.
        options.insert (0, phrase.getFullPathName());
        options.insert (1, scratch.path (name));
        options.add ("--quiet");
        const auto run = runRenderTool (options);
        // A fatal assertion cannot be used in a function that returns a value, so a failed run is
        // only recorded here. If no WAV was written, readWav then returns empty contents with a
        // sample rate of 0.
        EXPECT_EQ (run.exitCode, 0) << run.output;
        return readWav (scratch.file (name));
    }

    // At 48000 Hz the 1 ms frame of soundingSegments is exactly 48 samples, while a block of 4096
    // lasts about 85 ms, far more than the few milliseconds the timing test tolerates.
    WavContents renderCrisp (const juce::String& name, juce::StringArray options = {})
    {
        options.addArray (crispEnvelopes);
        // Large blocks: an event played at its block's start instead of its own sample would be far off.
        options.addArray ({ "--format", "32f", "--sample-rate", "48000", "--block-size", "4096", "--tail", "0" });
        return render (name, options);
    }

    // Compares whole files, header included, so two renders match only if their format and length
    // agree as well as their samples.
    bool sameFiles (const juce::String& a, const juce::String& b) const
    {
        return scratch.file (a).hasIdenticalContentTo (scratch.file (b));
    }
};
} // namespace

TEST_F (RenderTool, PhraseNotesSoundAtTheirTempoMappedTimesAndPitches)
{
    const auto wav = renderCrisp ("phrase.wav");
    ASSERT_EQ (wav.sampleRate, 48000.0);
    ASSERT_EQ (wav.numChannels, 2);
    EXPECT_EQ (wav.length(), (int) (referencePhraseSeconds * 48000));

    const auto segments = soundingSegments (wav);
    // Fatal, because the loop below uses the segment index to read the table of four expected
    // notes.
    ASSERT_EQ (segments.size(), 4u);

    const struct
    {
        // Times are in seconds. The third note's wheel value lies (12288 - 8192) / 8192 = 0.5 of
        // the way up, so it should sound near 466.2 Hz.
        double start, end, frequency;
    } expected[] = {
        { 0.5, 1.0, 440.0 },
        { 1.5, 2.0, 659.255 },
        { 2.5, 3.0, 329.628 * std::sqrt (2.0) }, // pitch wheel at 12288: half an octave up
        { 3.5, 4.0, 391.995 },                   // held by the sustain pedal past its note-off at 3.625 s
    };

    for (size_t i = 0; i < segments.size(); ++i)
    {
        // The 10 ms attack and release put the measured edges a few milliseconds after the events.
        EXPECT_NEAR (segments[i].start, expected[i].start + 0.004, 0.004) << "note " << i;
        EXPECT_NEAR (segments[i].end, expected[i].end + 0.008, 0.008) << "note " << i;
        // The window skips the attack and ends before the release. For the first note it runs from
        // 0.6 to 0.95 s, about 154 periods of 440 Hz.
        const double f = measuredFrequency (wav, expected[i].start + 0.1, expected[i].end - 0.05);
        // Comparing the ratio gives every note the same tolerance: 0.5 percent is under a tenth of
        // a semitone.
        EXPECT_NEAR (f / expected[i].frequency, 1.0, 0.005) << "note " << i << ": " << f << " Hz";
    }
}

TEST_F (RenderTool, OutputFollowsRateChannelAndFormatOptions)
{
    const struct
    {
        const char* rate;
        const char* channels;
        const char* format;
        int bits;
        // Tells 32-bit float from 32-bit integer, which the bit count alone cannot.
        bool isFloat;
    } cases[] = {
        { "44100", "2", "16", 16, false },
        { "96000", "1", "24", 24, false },
        { "192000", "2", "32f", 32, true },
    };

    for (const auto& c : cases)
    {
        const auto wav = render (juce::String ("out") + c.rate + ".wav",
                                 { "--sample-rate", c.rate, "--channels", c.channels, "--format", c.format, "--tail", "0" });
        // The expected numbers come from the very strings handed to the tool, so a row cannot ask
        // for one rate and check another.
        const double rate = juce::String (c.rate).getDoubleValue();
        EXPECT_EQ (wav.sampleRate, rate) << c.rate;
        EXPECT_EQ (wav.numChannels, juce::String (c.channels).getIntValue()) << c.rate;
        EXPECT_EQ (wav.bitsPerSample, c.bits) << c.rate;
        EXPECT_EQ (wav.isFloat, c.isFloat) << c.rate;
        EXPECT_EQ (wav.length(), (int) (referencePhraseSeconds * rate)) << c.rate;
    }
}

TEST_F (RenderTool, TailRunsItsFullLengthWhileSoundingAndStopsEarlyOnceSilent)
{
    // A release of 5 s outlasts the 0.5 s tail, so silence cannot cut the tail short and its exact
    // length can be checked.
    const auto ringing = render ("ringing.wav", { "--set", "releaseEnvAmp=5", "--set", "releaseEnvAmp2=5", "--tail", "0.5" });
    EXPECT_EQ (ringing.length(), (int) ((referencePhraseSeconds + 0.5) * 44100));

    auto options = crispEnvelopes;
    options.addArray ({ "--tail", "10" });
    const auto stopped = render ("stopped.wav", options);
    const double seconds = stopped.length() / stopped.sampleRate;
    EXPECT_GE (seconds, referencePhraseSeconds);
    // The 10 ms release fades almost at once and about half a second of silence ends the render,
    // so 0.6 s leaves a small margin. Running the whole tail would add 10 s.
    EXPECT_LT (seconds, referencePhraseSeconds + 0.6);
}

TEST_F (RenderTool, RendersAreDeterministic)
{
    renderCrisp ("first.wav");
    renderCrisp ("second.wav");
    // The two renders come from separate processes, so nothing held in memory can make them agree.
    EXPECT_TRUE (sameFiles ("first.wav", "second.wav"));
}

TEST_F (RenderTool, SetChangesTheSoundInTheParametersUnits)
{
    const auto octaveUp = renderCrisp ("octave.wav", { "--set", "ocatave=1", "--set", "ocatave2=1" });
    // One octave above the phrase's first note, 440 Hz, is 880 Hz. The window lies inside that
    // note, which sounds from 0.5 to 1.0 s.
    EXPECT_NEAR (measuredFrequency (octaveUp, 0.6, 0.95) / 880.0, 1.0, 0.005);
}

TEST_F (RenderTool, StateFileReproducesTheSavedSound)
{
    VornaSynthAudioProcessor processor;
    for (const auto& [id, value] : { std::pair { "ocatave", 1.0f }, { "ocatave2", 1.0f }, { "volumeosc2", 0.3f } })
    {
        auto* parameter = processor.treeState.getParameter (id);
        // The host interface takes a position from 0 to 1, so the value in the parameter's own
        // units is converted first.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    // The state is saved by this process and loaded by the tool's, so the sound can only travel
    // through the file.
    scratch.file ("saved.state").replaceWithData (state.getData(), state.getSize());

    const auto restored = renderCrisp ("restored.wav", { "--state", scratch.path ("saved.state") });
    renderCrisp ("set.wav", { "--set", "ocatave=1", "--set", "ocatave2=1", "--set", "volumeosc2=0.3" });
    renderCrisp ("default.wav");

    EXPECT_TRUE (sameFiles ("restored.wav", "set.wav"));
    // Without this, the match above would also pass if --state and --set both had no effect.
    EXPECT_FALSE (sameFiles ("restored.wav", "default.wav"));
    EXPECT_NEAR (measuredFrequency (restored, 0.6, 0.95) / 880.0, 1.0, 0.005);
}

TEST_F (RenderTool, PresetsSelectByNumberOrNameAndChangeTheSound)
{
    renderCrisp ("default.wav");
    renderCrisp ("init.wav", { "--preset", "Init" });
    EXPECT_TRUE (sameFiles ("default.wav", "init.wav"));

    renderCrisp ("preset1.wav", { "--preset", "1" });
    renderCrisp ("named.wav", { "--preset", "preset 1" });
    EXPECT_TRUE (sameFiles ("preset1.wav", "named.wav"));
    // Shows that the two matching renders did not simply both ignore --preset.
    EXPECT_FALSE (sameFiles ("preset1.wav", "default.wav"));
}

TEST_F (RenderTool, BadInputGivesOneLineErrorAndNoOutputFile)
{
    scratch.write ("text.mid", { 'n', 'o', 't', ' ', 'm', 'i', 'd', 'i' });
    auto cut = referencePhrase();
    cut.resize (cut.size() / 2);
    scratch.write ("cut.mid", cut);
    scratch.write ("bad.state", { 'V', 'C', '2', '!', 3, 0, 0, 0, 'a', 'b', 'c', 0 });
    // This block must get the same ordinary refusal as the small bad one: a crash would fail the
    // checks on the message below.
    const auto deep = nestedStateBlock (100000);
    scratch.write ("deep.state", Bytes (deep.begin(), deep.end()));

    const auto in = phrase.getFullPathName();
    const auto out = scratch.path ("out.wav");
    const struct
    {
        juce::StringArray args;
        // A fragment of the message. The prefix and the single line are checked for every case in
        // the loop.
        const char* error;
    } cases[] = {
        { { scratch.path ("missing.mid"), out }, "no such file" },
        { { scratch.path ("text.mid"), out }, "not a Standard MIDI File" },
        { { scratch.path ("cut.mid"), out }, "truncated MIDI file" },
        { { in, out, "--preset", "999" }, "unknown preset 999" },
        { { in, out, "--preset", "No Such Sound" }, "unknown preset 'No Such Sound'" },
        { { in, out, "--preset=" }, "--preset needs a value" },
        { { in, out, "--state=" }, "--state needs a value" },
        { { in, out, "--set", "nosuchparam=1" }, "unknown parameter id 'nosuchparam'" },
        { { in, out, "--set", "volumegen=loud" }, "not a number" },
        { { in, out, "--set", "volumegen=3" }, "out of range 0 to 2" },
        { { in, out, "--set", "waveselect=1.5" }, "whole number" },
        { { in, out, "--set", "volumegen" }, "--set needs ID=VALUE" },
        { { in, out, "--sample-rate", "384000" }, "unsupported sample rate" },
        { { in, out, "--sample-rate", "fast" }, "--sample-rate needs a number" },
        { { in, out, "--format", "8" }, "unsupported format '8'" },
        { { in, out, "--channels", "6" }, "unsupported channel count" },
        { { in, out, "--block-size", "0" }, "unsupported block size" },
        { { in, out, "--tail", "-1" }, "unsupported tail" },
        { { in, out, "--state", scratch.path ("bad.state") }, "not a plug-in state block" },
        { { in, out, "--state", scratch.path ("deep.state") }, "not a plug-in state block" },
        { { in, out, "--state", scratch.path ("missing.state") }, "no such file" },
        { { in, out, "--bogus" }, "unknown option '--bogus'" },
        { { in }, "expected an input MIDI file and an output WAV file" },
        { { in, scratch.path ("no/such/dir/out.wav") }, "no such directory" },
    };

    // Counted after all the inputs are written, so any change comes from the tool. Hidden files
    // and folders count too, which catches a leftover temporary file.
    const auto filesBefore = scratch.dir.findChildFiles (juce::File::findFilesAndDirectories, true).size();

    for (const auto& c : cases)
    {
        const auto run = runRenderTool (c.args);
        const auto label = c.args.joinIntoString (" ");
        EXPECT_NE (run.exitCode, 0) << label;
        EXPECT_TRUE (run.output.startsWith ("vornasynth-render: error: ")) << label << ": " << run.output;
        EXPECT_TRUE (run.output.contains (c.error)) << label << ": " << run.output;
        // With the final line break trimmed, -1 means that no other remains, so the message is a
        // single line.
        EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << label << ": " << run.output;
        EXPECT_EQ (scratch.dir.findChildFiles (juce::File::findFilesAndDirectories, true).size(), filesBefore) << label;
    }
}

TEST_F (RenderTool, DoubleDashEndsTheOptionsSoFileNamesMayStartWithADash)
{
    scratch.write ("-song.mid", referencePhrase());
    // Run from inside the folder because a full path would begin with a slash and never put the
    // leading dash to the test.
    const auto run = runRenderToolIn (scratch.dir, { "--quiet", "--tail", "0", "--", "-song.mid", "--out.wav" });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_EQ (readWav (scratch.file ("--out.wav")).length(), (int) (referencePhraseSeconds * 44100));

    // Here --quiet follows the double dash, so it counts as a third file name and the run ends as
    // a usage error.
    const auto late = runRenderToolIn (scratch.dir, { "--", "-song.mid", "out.wav", "--quiet" });
    EXPECT_EQ (late.exitCode, 2) << late.output;
    EXPECT_TRUE (late.output.contains ("expected an input MIDI file and an output WAV file")) << late.output;
}

TEST_F (RenderTool, ASingleNoteUpToItsReleaseDoesNotDependOnTheBlockSize)
{
    // A note from the very first sample: the start of the render is where block sizes would show.
    TrackBuilder track;
    // Times count from the previous event. With 480 ticks to a quarter note and the MIDI default
    // of 120 quarter notes a minute, 240 ticks last 0.25 s. The end mark comes 240 ticks later, so
    // the file lasts 0.5 s, or 22050 samples at 44100 Hz.
    track.event (0, { 0x90, 69, 100 }).event (240, { 0x80, 69, 0 });
    scratch.write ("start.mid", midiFile (0, 480, { track.chunk (240) }));

    const auto renderAt = [&] (const char* blockSize) {
        const auto name = juce::String ("block") + blockSize + ".wav";
        const auto run = runRenderTool ({ scratch.path ("start.mid"), scratch.path (name), "--quiet", "--format", "32f",
                                          "--tail", "0", "--block-size", blockSize });
        EXPECT_EQ (run.exitCode, 0) << run.output;
        return readWav (scratch.file (name));
    };

    const auto reference = renderAt ("512");
    ASSERT_EQ (reference.length(), 22050);
    // The note must already sound within the first 1024 samples, about 23 ms, or the comparison
    // would match silence with silence.
    ASSERT_GT (reference.samples.getMagnitude (0, 0, 1024), 0.05f);

    // The release falls at sample 11025, which is inside a block at every size here but 1. For
    // 4096 it is 2833 samples into the third block.
    for (const auto* blockSize : { "1", "64", "4096", "16384" })
    {
        const auto wav = renderAt (blockSize);
        // Fatal, because the loops below read the reference at every index of this render.
        ASSERT_EQ (wav.length(), reference.length()) << blockSize;
        float largestDifference = 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < wav.length(); ++i)
                largestDifference = std::max (largestDifference, std::abs (wav.samples.getSample (c, i) - reference.samples.getSample (c, i)));
        EXPECT_LT (largestDifference, 1.0e-6f) << "block size " << blockSize;
    }
}

TEST_F (RenderTool, TheDecimatorSoundsTheSameAtEveryBlockSize)
{
    // Its hold groups (7 samples) used to start afresh at every block, so --block-size changed the
    // sound; now they follow the render's timeline.
    TrackBuilder track;
    // The notes sound from 0 to 0.5 s and from 1.0 to 1.5 s, with a gap between them.
    track.event (0, { 0x90, 60, 100 }).event (480, { 0x80, 60, 0 }).event (480, { 0x90, 64, 100 }).event (480, { 0x80, 64, 0 });
    scratch.write ("two.mid", midiFile (0, 480, { track.chunk (0) }));

    const auto renderAt = [&] (const char* blockSize) {
        const auto name = juce::String ("decimated") + blockSize + ".wav";
        const auto run = runRenderTool ({ scratch.path ("two.mid"), scratch.path (name), "--quiet", "--format", "32f", "--tail", "1",
                                          "--set", "EFFECTCONN0-11=0", "--set", "EFFECTCONN0-6=1", "--set", "EFFECTCONN6-11=1",
                                          "--set", "RATEDECIMATOR=7", "--block-size", blockSize });
        EXPECT_EQ (run.exitCode, 0) << run.output;
        return readWav (scratch.file (name));
    };

    const auto at512 = renderAt ("512");
    // More than one second, so the render reaches the second note.
    ASSERT_GT (at512.length(), 44100);
    ASSERT_GT (at512.samples.getMagnitude (0, 0, at512.length()), 0.05f);
    // Groups that restarted with each block would still line up at 7 but not at the others: 256
    // leaves a remainder of 4, and 512 and 4096 each leave 1.
    for (const auto* blockSize : { "7", "256", "4096" })
    {
        const auto wav = renderAt (blockSize);
        // The tail can stop early on silence, so equal lengths are not required here and only the
        // common part is compared.
        const int length = std::min (wav.length(), at512.length());
        float largestDifference = 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                largestDifference = std::max (largestDifference, std::abs (wav.samples.getSample (c, i) - at512.samples.getSample (c, i)));
        EXPECT_LT (largestDifference, 1.0e-6f) << "block size " << blockSize;
    }
}
