// Options that would be ignored or quietly applied to every batch item, and manifest lines or parameter
// files with more than one JSON value, are refused with a message that says why.

#include "RenderToolRunner.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
// Prepares a song, a manifest with one item, a parameter file and an output folder, from which
// batch() and single() build command lines for the two modes. One test gives options to the mode
// that has no use for them, expects exit 2 and no output, and then gives some of them where they
// do apply. The other puts text after the JSON object in manifest lines and in a parameter file.
struct RefusedOptions : ::testing::Test
{
    ScratchDirectory scratch;
    // This initialiser writes the song into scratch, which therefore has to be declared first. The
    // two members below are only paths until the constructor creates what they name.
    juce::String song = scratch.write ("song.mid", referencePhrase()).getFullPathName();
    juce::String manifest = scratch.path ("jobs.jsonl");
    juce::String outDir = scratch.path ("out");

    RefusedOptions()
    {
        // The item is valid by itself, so a refused batch run can be blamed on the added option.
        scratch.file ("jobs.jsonl").replaceWithText (R"({"notes": [[60, 100, 0, 0.1]], "tail": 0, "output": "a.wav"})" "\n");
        scratch.file ("out").createDirectory();
        // The file exists and holds parameters, so a refusal of --params is not merely about a
        // missing file.
        scratch.file ("p.json").replaceWithText (R"({"seed": 1, "parameters": {"cutoff": 0.5}})");
    }

    juce::StringArray batch (const juce::StringArray& extra) const
    {
        juce::StringArray args { "--batch", manifest, "--out-dir", outDir };
        args.addArray (extra);
        return args;
    }

    juce::StringArray single (const juce::StringArray& extra) const
    {
        // The options under test go before the two file names: --jobs 2 gives -q --tail 0 --jobs
        // 2, then the song and single.wav.
        juce::StringArray args { "-q", "--tail", "0" };
        args.addArray (extra);
        args.addArray ({ song, scratch.path ("single.wav") });
        return args;
    }
};
} // namespace

TEST_F (RefusedOptions, OptionsWithoutAMeaningWhereGivenAreRefused)
{
    const std::vector<std::pair<juce::StringArray, juce::String>> cases {
        { batch ({ "--seed", "3" }), "--seed cannot be used with --batch" },
        { batch ({ "--write-params", scratch.path ("w.json") }), "--write-params cannot be used with --batch" },
        { batch ({ "--params", scratch.path ("p.json") }), "--params cannot be used with --batch" },
        { batch ({ "--preset", "1" }), "--preset cannot be used with --batch" },
        { batch ({ "--set", "cutoff=0.5" }), "--set cannot be used with --batch" },
        { batch ({ "--state", scratch.path ("p.json") }), "--state cannot be used with --batch" },
        { batch ({ "--random-patch", "4" }), "--random-patch cannot be used with --batch" },
        { single ({ "--protect", "cutoff" }), "--protect is used only with --random-patch" },
        { single ({ "--jobs", "2" }), "--jobs is used only with --batch" },
        { single ({ "--shard", "0/2" }), "--shard is used only with --batch" },
        { single ({ "--out-dir", outDir }), "--out-dir is used only with --batch" },
    };
    for (const auto& [args, message] : cases)
    {
        const auto run = runRenderTool (args);
        EXPECT_EQ (run.exitCode, 2) << args.joinIntoString (" ") << "\n" << run.output;
        EXPECT_TRUE (run.output.contains (message)) << args.joinIntoString (" ") << "\n" << run.output;
    }
    // One check after the loop covers all the cases, since none may write anything. It has to come
    // before the accepted runs below, which do write single.wav and a.wav.
    EXPECT_FALSE (scratch.file ("single.wav").exists());
    EXPECT_FALSE (scratch.file ("out/a.wav").exists());
    EXPECT_FALSE (scratch.file ("w.json").exists());

    // The same options where they mean something are taken.
    EXPECT_EQ (runRenderTool (single ({ "--random-patch", "4", "--protect", "cutoff" })).exitCode, 0);
    // Shard 0/1 is the only shard, so the single item falls into it. The WAV's rate then shows
    // that --sample-rate reaches batch items.
    EXPECT_EQ (runRenderTool (batch ({ "--jobs", "1", "--shard", "0/1", "--sample-rate", "22050" })).exitCode, 0);
    EXPECT_EQ (readWav (scratch.file ("out/a.wav")).sampleRate, 22050.0);
}

TEST_F (RefusedOptions, TextAfterTheJsonObjectIsRefused)
{
    // Stops inside an open string, which each case closes with a file name, so what follows the
    // closing brace is the text under test.
    const juce::String note = R"({"notes": [[60, 100, 0, 0.1]], "tail": 0, "output": ")";
    // In the f.wav row the brace inside the string value must not end the object. If it did, the
    // reported text would start at the quote after it instead of being just ']'.
    const std::vector<std::pair<juce::String, juce::String>> cases {
        { note + R"(a.wav"} {"notes": [[61, 100, 0, 0.1]], "output": "b.wav"})", "more than one JSON object" },
        { note + R"(c.wav"}{})", "more than one JSON object" },
        { note + R"(d.wav"} trailing words)", "text after the JSON object: 'trailing words'" },
        { note + R"(e.wav"}, 5)", "text after the JSON object: ', 5'" },
        { note + R"(f.wav", "x": "}"} ])", "text after the JSON object: ']'" },
        { note + R"(g.wav"}   )", "" }, // white space after the object is no text
    };
    juce::StringArray lines;
    for (const auto& [line, message] : cases)
        lines.add (line);
    scratch.file ("jobs.jsonl").replaceWithText (lines.joinIntoString ("\n") + "\n");

    const auto run = runRenderTool (batch ({}));
    // Refused lines make the whole batch exit with 1, yet the good g.wav line is still rendered.
    EXPECT_EQ (run.exitCode, 1) << run.output;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const auto prefix = "line " + juce::String ((int) i + 1) + ": ";
        const auto message = run.output.fromFirstOccurrenceOf (prefix, false, false).upToFirstOccurrenceOf ("\n", false, false);
        if (cases[i].second.isEmpty())
        {
            EXPECT_FALSE (run.output.contains (prefix)) << run.output;
        }
        else
        {
            EXPECT_TRUE (message.contains (cases[i].second)) << cases[i].first << "\n" << run.output;
        }
    }
    // A first line rendered up to its second object would leave a.wav here and raise the count.
    EXPECT_EQ (scratch.file ("out").getNumberOfChildFiles (juce::File::findFiles), 2); // g.wav and g.json

    // Each object would do alone, so taking either 0.5 or 0.9 would hide the other.
    scratch.file ("two.json").replaceWithText (R"({"parameters": {"cutoff": 0.5}} {"parameters": {"cutoff": 0.9}})");
    const auto params = runRenderTool (single ({ "--params", scratch.path ("two.json") }));
    // The option itself is allowed here and the file's content is at fault, hence 1 and not the 2
    // of a misused option.
    EXPECT_EQ (params.exitCode, 1);
    EXPECT_TRUE (params.output.contains ("two.json': more than one JSON object")) << params.output;
    EXPECT_FALSE (scratch.file ("single.wav").exists());
}
