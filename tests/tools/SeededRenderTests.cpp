// Reproducible renders: seeded noise, seeded random patches, and parameter files that set a
// rendered sound again exactly.

#include "RenderToolRunner.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
// Half a second of one note at 120 bpm (one tick per quarter note).
Bytes shortNote()
{
    // The song has no tempo event, so the MIDI default of 120 BPM applies.
    TrackBuilder track;
    track.event (0, { 0x90, 60, 100 }).event (1, { 0x80, 60, 0 });
    return midiFile (0, 1, { track.chunk (0) });
}

// Renders a short note and hands back the run unchecked, so the same helper serves tests that
// expect success and tests that expect a refusal. Each test has to check the exit code itself. The
// song is written through scratch, which must therefore stay declared first.
struct SeededRender : ::testing::Test
{
    ScratchDirectory scratch;
    juce::File song = scratch.write ("note.mid", shortNote());

    ToolRun render (const juce::String& output, const juce::StringArray& extra)
    {
        // The tail keeps renders at or below 0.6 s: 0.5 s of song and up to 0.1 s after it.
        juce::StringArray args { "-q", "--tail", "0.1" };
        args.addArray (extra);
        args.addArray ({ song.getFullPathName(), scratch.path (output) });
        return runRenderTool (args);
    }

    // A file that can't be read gives an empty block, and two empty blocks compare equal. Check
    // that the renders succeeded before comparing their bytes.
    juce::MemoryBlock bytes (const juce::String& name) const
    {
        juce::MemoryBlock block;
        scratch.file (name).loadFileAsData (block);
        return block;
    }

    juce::var parameters (const juce::String& name) const { return juce::JSON::parse (scratch.file (name))["parameters"]; }
};
} // namespace

TEST_F (SeededRender, NoiseRepeatsExactlyWithASeedAndOnlyThen)
{
    const juce::StringArray noise { "--set", "waveselect=4", "--set", "waveselect2=4" };
    // Copies the noise options and adds the seed, so that the seeded and unseeded runs differ in
    // nothing else.
    auto seeded = [&] (const juce::String& seed) { auto a = noise; a.addArray ({ "--seed", seed }); return a; };

    for (const auto& [name, args] : std::vector<std::pair<juce::String, juce::StringArray>> {
             { "a.wav", seeded ("7") }, { "b.wav", seeded ("7") }, { "c.wav", seeded ("8") }, { "d.wav", noise }, { "e.wav", noise } })
        ASSERT_EQ (render (name, args).exitCode, 0) << name;

    const auto wav = readWav (scratch.file ("a.wav"));
    ASSERT_GT (wav.length(), 0);
    // The first quarter of the file, at most 0.15 s, lies inside the note. Without this check,
    // silent files would pass the equality test that follows.
    EXPECT_GT (wav.samples.getMagnitude (0, wav.length() / 4), 0.01f); // the noise is there
    EXPECT_EQ (bytes ("a.wav"), bytes ("b.wav"));
    // A different seed must give different noise, which shows that the seed's value is used and
    // not merely its presence.
    EXPECT_NE (bytes ("a.wav"), bytes ("c.wav"));
    EXPECT_NE (bytes ("d.wav"), bytes ("e.wav")); // unseeded noise differs from run to run, as in a host
}

TEST_F (SeededRender, RandomPatchIsReproducibleHonoursProtectionAndItsFileRendersTheSameBytes)
{
    // The noise seed is given apart from the patch number, because --random-patch picks the
    // parameters and --seed fixes the noise during the render.
    const juce::StringArray patch { "--random-patch", "12345", "--protect", "cutoff,attackEnvAmp", "--seed", "3" };
    // The parameter file's name is the one option that differs between the first two runs.
    auto withParams = [&] (const juce::String& file) { auto a = patch; a.addArray ({ "--write-params", scratch.path (file) }); return a; };

    ASSERT_EQ (render ("a.wav", withParams ("a.json")).exitCode, 0);
    ASSERT_EQ (render ("b.wav", withParams ("b.json")).exitCode, 0);
    ASSERT_EQ (render ("plain.wav", { "--write-params", scratch.path ("plain.json") }).exitCode, 0);
    // Reads a.json, so it has to come after the first run. No --seed is given here: the seed
    // stored in the file must be enough to reproduce the bytes of a.wav.
    ASSERT_EQ (render ("again.wav", { "--params", scratch.path ("a.json") }).exitCode, 0);

    EXPECT_EQ (scratch.file ("a.json").loadFileAsString(), scratch.file ("b.json").loadFileAsString());
    EXPECT_EQ (bytes ("a.wav"), bytes ("b.wav"));
    EXPECT_EQ (bytes ("a.wav"), bytes ("again.wav"));

    const auto random = parameters ("a.json"), plain = parameters ("plain.json");
    // The parameter file lists all parameters, not just the changed ones. The count is exact, so
    // adding or removing a parameter means updating it here.
    ASSERT_EQ (random.getDynamicObject()->getProperties().size(), 466);
    EXPECT_EQ (juce::JSON::parse (scratch.file ("a.json"))["seed"], juce::var (3));
    // Protected parameters must keep the values of the plain render, which used no patch.
    for (const char* id : { "cutoff", "attackEnvAmp" })
        EXPECT_EQ ((double) random[id], (double) plain[id]) << id;
    int changed = 0;
    // Counts the parameters that moved away from the plain values; more than 50 of the 466 must do
    // so, or the patch would hardly be random.
    for (const auto& [id, value] : random.getDynamicObject()->getProperties())
        changed += (double) value != (double) plain[id] ? 1 : 0;
    EXPECT_GT (changed, 50);
    EXPECT_NE ((double) random["volumegen"], (double) plain["volumegen"]); // levelled for the new sound
}

TEST_F (SeededRender, BadSeedsProtectionsAndParameterFilesAreRefused)
{
    // Each file has a single defect: broken JSON, an unknown id, a value above the maximum, a text
    // value, and a seed that is not whole.
    scratch.file ("notjson.json").replaceWithText ("[1, 2");
    scratch.file ("unknown.json").replaceWithText (R"({"parameters": {"nosuchid": 1}})");
    scratch.file ("range.json").replaceWithText (R"({"parameters": {"volumegen": 3}})");
    scratch.file ("type.json").replaceWithText (R"({"parameters": {"volumegen": "loud"}})");
    scratch.file ("seed.json").replaceWithText (R"({"seed": 1.5, "parameters": {}})");

    // The --write-params case with out.wav names the same path that render uses for its output
    // below. The last case pairs a good --write-params with a bad --set, to show that the
    // parameter file isn't written before all options are accepted.
    const std::vector<std::pair<juce::StringArray, juce::String>> cases {
        { { "--seed", "-1" }, "--seed needs a whole number" },
        { { "--seed", "x" }, "--seed needs a whole number" },
        { { "--random-patch", "1", "--protect", "cutoff,bogus" }, "unknown parameter id 'bogus'" },
        { { "--params", scratch.path ("notjson.json") }, "not a JSON object" },
        { { "--params", scratch.path ("unknown.json") }, "unknown parameter id 'nosuchid'" },
        { { "--params", scratch.path ("range.json") }, "out of range" },
        { { "--params", scratch.path ("type.json") }, "is not a number" },
        { { "--params", scratch.path ("seed.json") }, "\"seed\" is not a whole number" },
        { { "--params", scratch.path ("missing.json") }, "missing.json" },
        { { "--write-params", scratch.path ("out.wav") }, "would overwrite the output file" },
        { { "--write-params", scratch.path ("p.json"), "--set", "cutoff=9" }, "out of range" },
    };
    for (const auto& [args, message] : cases)
    {
        const auto run = render ("out.wav", args);
        EXPECT_NE (run.exitCode, 0) << args.joinIntoString (" ");
        EXPECT_TRUE (run.output.contains (message)) << args.joinIntoString (" ") << "\n" << run.output;
        // Checked after each case, so a file left by one refusal is reported next to the options
        // that caused it.
        EXPECT_FALSE (scratch.file ("out.wav").exists());
        EXPECT_FALSE (scratch.file ("p.json").exists());
    }
}

TEST_F (SeededRender, WholeNumbersBeyondSixtyFourBitsAreRefusedNotWrapped)
{
    // Each number would wrap to a small value that renders, or to a negative one.
    const juce::String note = R"("notes": [[60, 100, 0, 0.1]], "tail": 0.05, )";
    // Taken modulo 2^64, the first seed would become 5 and the second 0, both of which look valid;
    // 2^63 would turn negative as a signed number. The last case has many digits after the decimal
    // point, which is a matter of precision and not of range.
    const std::vector<std::pair<juce::String, juce::String>> cases {
        { R"("seed": 18446744073709551621)", "18446744073709551621 does not fit" }, // 2^64 + 5
        { R"("seed": 18446744073709551616)", "18446744073709551616 does not fit" }, // 2^64
        { R"("seed": 9223372036854775808)", "9223372036854775808 does not fit" },   // 2^63
        { R"("seed": 100000000000000000000007)", "100000000000000000000007 does not fit" },
        { R"("random": 18446744073709551617)", "18446744073709551617 does not fit" },
        { R"("preset": 18446744073709551618)", "18446744073709551618 does not fit" },
        { R"("set": {"volumegen": -18446744073709551616})", "-18446744073709551616 does not fit" },
        { R"("seed": 9223372036854775807)", "" }, // the largest that fits renders
        { R"("seed": 5, "set": {"volumegen": 0.50000000000000000000001})", "" },
    };
    // Puts one JSON object on each line, with outputs named by case index, so case 0 writes
    // o0.wav.
    juce::StringArray lines;
    for (size_t i = 0; i < cases.size(); ++i)
        lines.add ("{" + note + cases[i].first + R"(, "output": "o)" + juce::String ((int) i) + ".wav\"}");
    scratch.file ("jobs.jsonl").replaceWithText (lines.joinIntoString ("\n") + "\n");
    scratch.file ("out").createDirectory();

    const auto run = runRenderTool ({ "--batch", scratch.path ("jobs.jsonl"), "--out-dir", scratch.path ("out") });
    // The batch reports failure as a whole, yet the good jobs after the refused ones must still be
    // rendered, as the file checks below show.
    EXPECT_EQ (run.exitCode, 1) << run.output;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const auto prefix = "line " + juce::String ((int) i + 1) + ": ";
        // Cuts out the message for this one line. Searching the whole output could find the number
        // in another job's message, since several of the numbers share their digits.
        const auto message = run.output.fromFirstOccurrenceOf (prefix, false, false).upToFirstOccurrenceOf ("\n", false, false);
        const bool refused = cases[i].second.isNotEmpty();
        EXPECT_EQ (run.output.contains (prefix), refused) << cases[i].first << "\n" << run.output;
        if (refused)
        {
            EXPECT_TRUE (message.contains (cases[i].second)) << cases[i].first << "\n" << run.output;
        }
        EXPECT_EQ (scratch.file ("out/o" + juce::String ((int) i) + ".wav").existsAsFile(), ! refused) << cases[i].first;
    }

    // The same number must also be refused in a parameter file, which is read by way of --params
    // instead of a batch line.
    scratch.file ("wrapped.json").replaceWithText (R"({"seed": 18446744073709551621, "parameters": {}})");
    const auto params = render ("p.wav", { "--params", scratch.path ("wrapped.json") });
    EXPECT_NE (params.exitCode, 0);
    EXPECT_TRUE (params.output.contains ("18446744073709551621 does not fit")) << params.output;
    EXPECT_FALSE (scratch.file ("p.wav").exists());
}

// Random patch 50 draws the first filter's resonance at its very top with a square LFO on the
// cutoff. Played with the demo song, each jump of the cutoff pumped the filter's ringing up to its
// state limit and the render sat at full scale even at a master volume of almost 0.
TEST_F (SeededRender, ARandomPatchsFullResonanceDoesNotRunAwayInASong)
{
    // The demo song is found relative to the source tree, in the tools directory next to the
    // tests.
    const auto demo = juce::File (VORNA_SOURCE_TESTS).getSiblingFile ("tools").getChildFile ("render/demo.mid");
    ASSERT_TRUE (demo.existsAsFile());
    // The seed is fixed so that the measured peak is the same on each run. The fixture's render
    // helper isn't used, because it plays the short note.
    ASSERT_EQ (runRenderTool ({ "-q", "--random-patch", "50", "--seed", "1", demo.getFullPathName(), scratch.path ("song.wav") }).exitCode, 0);
    const auto wav = readWav (scratch.file ("song.wav"));
    ASSERT_GT (wav.length(), 0);
    // The peak of each channel must stay below half of full scale.
    for (int channel = 0; channel < wav.samples.getNumChannels(); ++channel)
        EXPECT_LT (wav.samples.getMagnitude (channel, 0, wav.length()), 0.5f);
}
