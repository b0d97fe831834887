// Batch rendering: every output is a function of its line alone, whatever the worker count, the
// shard or what the reused processor rendered before; bad lines are refused by number and leave
// nothing behind while the others render.

#include "RenderToolRunner.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace vorna::test;

namespace
{
// All ten effects in one chain from In to Out, with the given settings on top.
juce::String effectChainLine (const juce::String& output, const juce::String& settings)
{
    // Neighbouring entries become connections, so twelve nodes give eleven: 0 to 6 first, 8 to 11
    // last.
    const int chain[] { 0, 6, 5, 10, 3, 4, 2, 1, 9, 7, 8, 11 };
    // The direct connection from In to Out is switched off, so no dry sound can bypass the chain
    // and hide a broken link in it.
    juce::String set = R"("EFFECTCONN0-11": 0)";
    for (size_t i = 0; i + 1 < std::size (chain); ++i)
        set << ", \"EFFECTCONN" << chain[i] << "-" << chain[i + 1] << "\": 1";
    // `settings` is pasted in after a comma, so it must hold at least one key and value and must
    // not end in a comma, or the line is no longer valid JSON.
    return R"({"notes": [[57, 110, 0, 0.3], [64, 90, 0.05, 0.2]], "tail": 0.2, "output": ")" + output + R"(", "set": {)"
         + set + ", " + settings + "}}";
}

// Items that leave a reused processor changed: a random patch, a preset, mono, noise, effects with
// long memories (delay, reverb), filter states and smoothers that survive a prepare.
const juce::StringArray soundLines {
    R"({"notes": [[64, 100, 0, 0.3], [67, 90, 0.1, 0.2]], "output": "random.wav", "random": 77, "tail": 0.2})",
    R"({"notes": [[60, 100, 0, 0.3]], "output": "plain.wav", "tail": 0.2})",
    effectChainLine ("fx-a.wav", R"("BITDECIMATOR": 6, "RATEDECIMATOR": 3, "CUTOFFDECIMATOR": 3000, "DISTMODE": 3, "DISTDRIVE": 40,)"
                                 R"( "DISTCUTOFF": 5000, "COMBFILTERDELAY": 8, "COMBFILTERDEPTH": 0.9, "CHORUSRATE": 7, "PHASERRATE": 3,)"
                                 R"( "DELAYTIMEDELAY": 0.2, "DELAYFEEDBACKDELAY": 0.7, "REVERBROOMSIZE": 0.9, "PITCHVALUE": 0.5,)"
                                 R"( "PITCHSLIDEVALUE": 0.3, "VIBRATOWIDTH": 0.6, "VIBRATOLFOFREQ": 6, "TREMOLOFREQ": 9, "TREMOLODEPTH": 0.8)"),
    R"({"notes": [[48, 110, 0, 0.3]], "output": "sub/preset.wav", "preset": 5, "set": {"syhthMono": 1}, "tail": 0.2})",
    effectChainLine ("fx-b.wav", R"("BITDECIMATOR": 10, "RATEDECIMATOR": 2, "CUTOFFDECIMATOR": 9000, "DISTMODE": 1, "DISTDRIVE": 5,)"
                                 R"( "DISTCUTOFF": 12000, "COMBFILTERDELAY": 2, "COMBFILTERDEPTH": 0.2, "CHORUSRATE": 1, "PHASERRATE": 0.5,)"
                                 R"( "DELAYTIMEDELAY": 0.05, "DELAYFEEDBACKDELAY": 0.2, "REVERBROOMSIZE": 0.4, "PITCHVALUE": -0.5,)"
                                 R"( "VIBRATOWIDTH": 0.2, "VIBRATOLFOFREQ": 1, "TREMOLOFREQ": 3, "TREMOLODEPTH": 0.3)"),
    R"({"notes": [[72, 100, 0, 0.3]], "output": "noise.wav", "set": {"waveselect": 4}, "seed": 4, "tail": 0.2, "sample_rate": 22050, "channels": 1, "format": "16"})",
    R"({"notes": [[60, 100, 0, 0.3]], "output": "plain-again.wav", "tail": 0.2})",
};

// GoogleTest makes a new fixture for each test, so every test starts with a scratch directory of
// its own. Within a test, runs are kept apart by the name of their output folder.
struct BatchRender : ::testing::Test
{
    ScratchDirectory scratch;

    ToolRun batch (const juce::StringArray& lines, const juce::String& outDir, const juce::StringArray& extra = {})
    {
        // The manifest lies beside the output folder, not in it, so contents() never picks it up
        // as an output.
        const auto manifest = scratch.file (outDir + ".jsonl");
        // An empty string in `lines` becomes a blank line of the manifest and still takes up a
        // line number.
        manifest.replaceWithText (lines.joinIntoString ("\n") + "\n");
        // An existing folder keeps its files, while the manifest is replaced. Several calls with
        // the same `outDir` therefore gather their outputs in one folder, which the shard and
        // single-line runs rely on.
        scratch.file (outDir).createDirectory();
        juce::StringArray args { "--batch", manifest.getFullPathName(), "--out-dir", scratch.path (outDir) };
        args.addArray (extra);
        return runRenderTool (args);
    }

    // Every file below the folder, by relative name, with its bytes.
    std::map<juce::String, juce::MemoryBlock> contents (const juce::String& outDir) const
    {
        std::map<juce::String, juce::MemoryBlock> files;
        const auto dir = scratch.file (outDir);
        // The search goes into subfolders, so an output such as sub/preset.wav is found and keyed
        // by that relative name. A file that can't be read still gets an entry, with an empty
        // block.
        for (const auto& f : dir.findChildFiles (juce::File::findFiles, true))
            f.loadFileAsData (files[f.getRelativePathFrom (dir)]);
        return files;
    }

    // The names of the files missing, extra or different from the reference (none when all match).
    std::string differences (const juce::String& outDir, const std::map<juce::String, juce::MemoryBlock>& reference) const
    {
        const auto actual = contents (outDir);
        juce::StringArray names;
        // The first pass finds what is missing or has other bytes, the second what the reference
        // lacks. With a and b expected but a and c present, the result is "b, c (extra)".
        for (const auto& [name, bytes] : reference)
            if (actual.count (name) == 0 || actual.at (name) != bytes)
                names.add (name);
        for (const auto& [name, bytes] : actual)
            if (reference.count (name) == 0)
                names.add (name + " (extra)");
        // Returned as text rather than a bool so that a failed comparison with "" prints the names
        // of the files at fault.
        return names.joinIntoString (", ").toStdString();
    }
};
} // namespace

TEST_F (BatchRender, OutputsDependOnlyOnTheirLineWhateverJobsShardsOrReuse)
{
    // One worker renders all seven lines in turn on the processor it reuses. Its files are the
    // reference that the runs below must match byte for byte.
    ASSERT_EQ (batch (soundLines, "one", { "--jobs", "1" }).exitCode, 0);
    const auto reference = contents ("one");
    ASSERT_EQ (reference.size(), 14u); // seven WAVs, seven parameter files

    // This line asks for its own rate and channel count, so its file shows that options set on a
    // line reach the output.
    const auto noise = readWav (scratch.file ("one/noise.wav"));
    EXPECT_EQ (noise.sampleRate, 22050.0);
    EXPECT_EQ (noise.numChannels, 1);
    EXPECT_GT (noise.samples.getMagnitude (0, noise.length()), 0.01f);
    // The same line after other items on the same processor sounds as it did on the fresh one.
    EXPECT_EQ (reference.at ("plain.wav"), reference.at ("plain-again.wav"));
    // Sound passes the whole chain, and the two settings of it sound different.
    const auto fxA = readWav (scratch.file ("one/fx-a.wav")), fxB = readWav (scratch.file ("one/fx-b.wav"));
    // Two silent files would also match between runs, so the chain has to be heard before equal
    // bytes prove anything.
    EXPECT_GT (fxA.samples.getMagnitude (0, fxA.length()), 0.01f);
    EXPECT_NE (reference.at ("fx-a.wav"), reference.at ("fx-b.wav"));

    ASSERT_EQ (batch (soundLines, "two", { "--jobs", "2" }).exitCode, 0);
    EXPECT_EQ (differences ("two", reference), "");

    // The shards are numbered from 0, as 0/3, 1/3 and 2/3, and write into one folder one after
    // another. Together they must produce the full set: a line that no shard took would be listed
    // as missing.
    for (int k = 0; k < 3; ++k)
        ASSERT_EQ (batch (soundLines, "shards", { "--jobs", "2", "--shard", juce::String (k) + "/3" }).exitCode, 0);
    EXPECT_EQ (differences ("shards", reference), "");

    // Each line alone, in a process of its own, on a fresh processor.
    for (int i = 0; i < soundLines.size(); ++i)
        ASSERT_EQ (batch ({ soundLines[i] }, "alone", { "--jobs", "1" }).exitCode, 0) << soundLines[i];
    EXPECT_EQ (differences ("alone", reference), "");

}

TEST_F (BatchRender, BadLinesAreReportedByNumberAndLeaveNothingWhileOthersRender)
{
    // The link inside the output folder leads to a folder outside it. Both folders must exist
    // before the batch starts, because the link is created in one and points to the other.
    scratch.file ("elsewhere").createDirectory();
    scratch.file ("bad").createDirectory();
    ASSERT_EQ (::symlink (scratch.path ("elsewhere").toRawUTF8(), scratch.path ("bad/link").toRawUTF8()), 0);
    scratch.file ("empty.mid").replaceWithText ("");

    const juce::String note = R"("notes": [[60, 100, 0, 0.2]], "tail": 0.1)";
    // Each pair is a manifest line and a text its error must contain; the case at index i is line
    // i + 1. The first is the one good line and has no error. The `pad` value is 5 << 20, or
    // 5,242,880 characters, which alone takes its line past 4 MiB (4,194,304 bytes).
    const std::vector<std::pair<juce::String, juce::String>> cases {
        { "{" + note + R"(, "output": "good.wav"})", "" },
        { "{" + note + R"(, "output": "good.wav"})", "appears on an earlier line" },
        { "{" + note + R"(, "output": "/tmp/abs.wav"})", "must stay inside the output folder" },
        { "{" + note + R"(, "output": "../up.wav"})", "must stay inside the output folder" },
        { "{" + note + R"(, "output": "link/x.wav"})", "goes through the link 'link'" },
        { "{" + note + R"(, "output": "good.json"})", "must end in .wav" },
        { "{" + note + R"(, "output": "k.wav", "volume": 1})", "unknown key \"volume\"" },
        { "{" + note + R"(, "output": "t.wav", "tail": "long"})", "\"tail\"" },
        { "{" + note + R"(, "output": "p.wav", "preset": "No Such Preset"})", "unknown preset" },
        { "{" + note + R"(, "output": "i.wav", "set": {"nosuchid": 1}})", "unknown parameter id" },
        { "{" + note + R"(, "output": "r.wav", "set": {"cutoff": 5}})", "out of range" },
        { "{" + note + R"(, "output": "s.wav", "random": -3})", "\"random\" must be a whole number" },
        { "{" + note + R"(, "output": "n.wav", "sample_rate": 1})", "unsupported sample rate" },
        { R"({"notes": [[60, 0, 0, 1]], "output": "v.wav"})", "velocity 1 to 127" },
        { R"({"notes": [[60, 100, 0, 1]], "midi": "x.mid", "output": "both.wav"})", "either \"midi\" or \"notes\"" },
        { R"({"midi": "missing.mid", "output": "m.wav"})", "missing or unreadable" },
        { R"({"midi": "empty.mid", "output": "e.wav"})", "empty.mid" }, // passes the checks, fails to render
        { "{" + note + R"(, "output": "long.wav", "pad": ")" + juce::String::repeatedString ("x", 5 << 20) + "\"}", "longer than 4 MiB" },
        { R"([1, 2])", "not a JSON object" },
        { R"({"notes": )", "not valid JSON" },
    };

    juce::StringArray lines;
    for (const auto& c : cases)
        lines.add (c.first);
    const auto run = batch (lines, "bad", { "--jobs", "2" });

    // One failed line is enough for exit code 1, even though another line rendered.
    EXPECT_EQ (run.exitCode, 1);
    for (size_t i = 1; i < cases.size(); ++i)
        EXPECT_TRUE (run.output.contains ("line " + juce::String ((int) i + 1) + ": ")
                     && run.output.fromFirstOccurrenceOf ("line " + juce::String ((int) i + 1) + ": ", false, false)
                            .upToFirstOccurrenceOf ("\n", false, false).contains (cases[i].second))
            << cases[i].first << "\n" << run.output;
    // With the 20 cases above this reads 1 rendered, 19 failed. Two lines get as far as rendering,
    // the good one and the one with empty.mid, so there is work for both workers.
    EXPECT_TRUE (run.output.contains ("batch: 1 rendered, " + juce::String ((int) cases.size() - 1) + " failed, 2 workers")) << run.output;
    EXPECT_FALSE (run.output.contains ("line 1: "));
    // The exact listing also catches stray files: ../up.wav would appear beside the folder `bad`,
    // link/x.wav under `elsewhere`, and a half-written e.wav inside `bad`.
    EXPECT_EQ (scratch.listing(), "bad bad.jsonl bad/good.json bad/good.wav bad/link elsewhere empty.mid");
}

TEST_F (BatchRender, NoMoreWorkersThanItemsAndNoneForAnEmptyManifest)
{
    // The blank line between the two items is neither rendered nor counted as a failure, and the
    // 256 jobs asked for shrink to two workers.
    const auto two = batch ({ soundLines[1], "", soundLines[0] }, "few", { "--jobs", "256" });
    EXPECT_EQ (two.exitCode, 0) << two.output;
    EXPECT_TRUE (two.output.contains ("batch: 2 rendered, 0 failed, 2 workers")) << two.output;

    // A line of spaces counts as blank too. A manifest with nothing to do is a success, with exit
    // code 0 and no worker started.
    const auto none = batch ({ "", "  " }, "none", { "--jobs", "4" });
    EXPECT_EQ (none.exitCode, 0) << none.output;
    EXPECT_TRUE (none.output.contains ("batch: 0 rendered, 0 failed, 0 workers")) << none.output;
}
