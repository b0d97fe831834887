// Error messages name what is actually wrong, and the summary never goes into a file an output replaced.

#include "RenderToolRunner.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace vorna::test;

// Drives the renderer into failures with a missing file, an oversized one, unusable preset values
// and an output folder that cannot be made, and looks for the exact wording of each message. A
// second test writes the WAV through /dev/stdout into a redirected file and checks that the audio
// is complete and the summary is on stderr.
TEST (RenderMessages, EachMistakeIsNamedForWhatItIs)
{
    ScratchDirectory scratch;
    const auto song = scratch.write ("song.mid", referencePhrase()).getFullPathName();
    const auto out = scratch.path ("out.wav");
    // Sparse: large to the reader, nothing on the disk.
    ASSERT_TRUE (scratch.file ("big.json").create().wasOk() && ::truncate (scratch.path ("big.json").toRawUTF8(), 17LL << 20) == 0);
    // A regular file where the last case wants its output folder. That case must report the folder
    // although its manifest has a bad preset too.
    scratch.file ("not-a-folder").replaceWithText ("x");
    scratch.file ("out").createDirectory();
    // The preset is pasted in as raw JSON, so 1.5 stays a number and [1] a list.
    const auto lineWith = [] (const juce::String& preset) {
        return R"({"notes": [[60, 100, 0, 0.1]], "tail": 0, "output": "a.wav", "preset": )" + preset + "}\n";
    };
    // 10000000000 does not fit in 32 bits, so a reader that narrowed it would report a different
    // number.
    for (const auto& [name, preset] : { std::pair { "huge", "10000000000" }, { "fraction", "1.5" }, { "negative", "-3" }, { "list", "[1]" } })
        scratch.file (juce::String (name) + ".jsonl").replaceWithText (lineWith (preset));

    const auto batch = [&] (const char* manifest, const juce::String& outDir) {
        return juce::StringArray { "--batch", scratch.path (manifest), "--out-dir", outDir };
    };
    // The size quoted for big.json is 17 << 20 = 17825792 bytes, 1 MiB above the limit of 16 MiB.
    const std::vector<std::pair<juce::StringArray, juce::String>> cases {
        { { "--params", scratch.path ("nosuch.json"), song, out }, "cannot read parameter file '" + scratch.path ("nosuch.json") + "': no such file" },
        { { "--params", scratch.path ("big.json"), song, out }, "17825792 bytes, more than a parameter file can sensibly have (16 MiB)" },
        { batch ("huge.jsonl", scratch.path ("out")), "line 1: unknown preset 10000000000 (there are programs 0 to " },
        { batch ("fraction.jsonl", scratch.path ("out")), "line 1: \"preset\" 1.5 is not a program number" },
        { batch ("negative.jsonl", scratch.path ("out")), "line 1: \"preset\" -3 is not a program number" },
        { batch ("list.jsonl", scratch.path ("out")), "line 1: \"preset\" must be a program number or a program name" },
        { batch ("huge.jsonl", scratch.path ("not-a-folder")), "cannot create the folder '" + scratch.path ("not-a-folder") + "': 'not-a-folder': not a directory" },
    };
    for (const auto& [args, message] : cases)
    {
        const auto run = runRenderTool (args);
        EXPECT_NE (run.exitCode, 0) << args.joinIntoString (" ");
        EXPECT_TRUE (run.output.contains (message)) << args.joinIntoString (" ") << "\n" << run.output;
    }
    EXPECT_FALSE (scratch.file ("out.wav").exists());
    EXPECT_FALSE (scratch.file ("out/a.wav").exists());
}

TEST (RenderMessages, SummaryGoesToStderrWhenTheOutputReplacedWhereStdoutWent)
{
    ScratchDirectory scratch;
    scratch.write ("song.mid", referencePhrase());
    // The shell opens out.wav as stdout before the renderer starts. Once the output has replaced
    // that file, text sent to stdout would go into the old one, which has lost its name, so the
    // summary is expected in err.txt.
    const auto run = runShell ("cd \"$1\" && \"$2\" --tail 0 song.mid /dev/stdout > out.wav 2> err.txt",
                               { scratch.dir.getFullPathName(), VORNA_RENDER_TOOL });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    // The 4.50 s of the summary at 44100 Hz make 198450 frames.
    EXPECT_EQ (readWav (scratch.file ("out.wav")).length(), (int) (referencePhraseSeconds * 44100));
    const auto err = scratch.file ("err.txt").loadFileAsString();
    EXPECT_TRUE (err.contains ("4.50 s, 44100 Hz, 2 ch, 24-bit")) << err;
}
