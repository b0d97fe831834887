// No output of a batch, WAV or parameter file, may replace the manifest or a file any line reads:
// files that exist are compared by device and inode, files still to be written by name.

#include "RenderToolRunner.h"

#include <gtest/gtest.h>

using namespace vorna::test;

TEST (ManifestGuard, OutputsNeverReplaceTheManifestOrAnInput)
{
    // The input files with .wav names hold MIDI data, so the same name can serve as a line's input
    // and as an output.
    ScratchDirectory scratch;
    const auto m = scratch.file ("m");
    m.createDirectory();
    ASSERT_TRUE (m.createSymbolicLink (scratch.file ("alias"), true));
    for (const auto* name : { "phrase.wav", "shared.wav", "made.wav", "in.mid" })
        scratch.write ("m/" + juce::String (name), referencePhrase());
    scratch.file ("m/saved.json").replaceWithText ("x");
    scratch.file ("m/made.json").replaceWithText ("x");

    const juce::String note = R"("notes": [[60, 100, 0, 0.1]], "tail": 0)";
    const std::vector<std::pair<juce::String, juce::String>> cases {
        { "{" + note + R"(, "output": "jobs.wav"})", "'jobs.json' would overwrite the manifest" },
        { R"({"midi": "phrase.wav", "tail": 0, "output": "phrase.wav"})", "'phrase.wav' would overwrite the input file of line 2" },
        { "{" + note + R"(, "state": "saved.json", "output": "saved.wav"})", "'saved.json' would overwrite the input file of line 3" },
        { R"({"midi": "shared.wav", "tail": 0, "output": "first.wav"})", "" },
        { "{" + note + R"(, "output": "shared.wav"})", "'shared.wav' would overwrite the input file of line 4" },
        { "{" + note + R"(, "output": "made.wav"})", "" },
        { R"({"midi": "made.wav", "tail": 0, "output": "second.wav"})", "\"midi\" file '" },
        { R"({"midi": "in.mid", "state": "made.json", "tail": 0, "output": "third.wav"})", "\"state\" file '" },
    };
    juce::StringArray lines;
    for (const auto& c : cases)
        lines.add (c.first);
    const auto manifest = scratch.file ("m/jobs.json");
    manifest.replaceWithText (lines.joinIntoString ("\n") + "\n");
    const auto manifestText = manifest.loadFileAsString();

    // The output folder named through a link: the same files by another path.
    const auto run = runRenderTool ({ "--batch", manifest.getFullPathName(), "--out-dir", scratch.path ("alias"), "--jobs", "1" });
    EXPECT_EQ (run.exitCode, 1) << run.output;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const auto prefix = "line " + juce::String ((int) i + 1) + ": ";
        const auto message = run.output.fromFirstOccurrenceOf (prefix, false, false).upToFirstOccurrenceOf ("\n", false, false);
        // Checks both ways: a case with a message must have its line reported, and a case without
        // one must not be mentioned at all.
        EXPECT_EQ (run.output.contains (prefix), cases[i].second.isNotEmpty()) << cases[i].first << "\n" << run.output;
        EXPECT_TRUE (message.contains (cases[i].second)) << cases[i].first << "\n" << run.output;
    }
    EXPECT_TRUE (run.output.contains ("written by an earlier line")) << run.output;
    EXPECT_TRUE (run.output.contains ("batch: 2 rendered, 6 failed")) << run.output;

    EXPECT_EQ (manifest.loadFileAsString(), manifestText);
    const auto phrase = scratch.write ("copy.mid", referencePhrase());
    for (const auto* name : { "phrase.wav", "shared.wav" })
        EXPECT_TRUE (scratch.file ("m/" + juce::String (name)).hasIdenticalContentTo (phrase)) << name;
    EXPECT_EQ (scratch.file ("m/saved.json").loadFileAsString(), "x");
}
