// Output names whose parts start with "~" are ordinary names: the WAV and its parameter file are
// written below the folder they name, never into a home folder.

#include "RenderToolRunner.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
// Runs the renderer from the folder with HOME pointing at an empty folder, so that a write through
// "~" would show up there.
ToolRun runWithHome (const juce::File& folder, const juce::File& home, const juce::StringArray& args)
{
    juce::StringArray all { folder.getFullPathName(), home.getFullPathName(), VORNA_RENDER_TOOL };
    all.addArray (args);
    return runShell ("cd \"$1\" && HOME=\"$2\" && export HOME && shift 2 && exec timeout 60 \"$@\"", all);
}

bool isEmptyFolder (const juce::File& dir)
{
    return dir.isDirectory() && dir.findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty();
}
} // namespace

TEST (TildeNames, BatchOutputsAndTheirParameterFilesStayBelowTheOutputFolder)
{
    ScratchDirectory scratch;
    const auto home = scratch.file ("home");
    home.createDirectory();
    scratch.file ("out").createDirectory();

    const juce::StringArray names { "~/x.wav", "deep/~/x.wav", "~backup/x.wav", "~plain.wav" };
    juce::StringArray lines;
    for (const auto& name : names)
        lines.add (R"({"notes": [[60, 100, 0, 0.1]], "tail": 0.05, "output": ")" + name + "\"}");
    const auto out = scratch.file ("out");
    scratch.file ("jobs.jsonl").replaceWithText (lines.joinIntoString ("\n") + "\n");

    const auto run = runWithHome (scratch.dir, home, { "--batch", "jobs.jsonl", "--out-dir", out.getFullPathName() });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("batch: 4 rendered, 0 failed")) << run.output;

    for (const auto& name : names)
    {
        const auto path = out.getFullPathName() + "/" + name;
        EXPECT_GT (readWav (juce::File (path)).length(), 4000) << name;
        EXPECT_TRUE (juce::File (path.dropLastCharacters (3) + "json").existsAsFile()) << name;
    }
    EXPECT_TRUE (isEmptyFolder (home));
}

TEST (TildeNames, SingleFileOutputAndParameterFileStayInTheCurrentFolder)
{
    ScratchDirectory scratch;
    const auto home = scratch.file ("home");
    home.createDirectory();
    scratch.write ("in.mid", referencePhrase());

    const auto run = runWithHome (scratch.dir, home, { "--quiet", "--tail", "0", "--write-params", "~x.json", "in.mid", "~x.wav" });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_EQ (readWav (juce::File (scratch.dir.getFullPathName() + "/~x.wav")).length(), (int) (referencePhraseSeconds * 44100));
    EXPECT_TRUE (juce::File (scratch.dir.getFullPathName() + "/~x.json").existsAsFile());
    EXPECT_TRUE (isEmptyFolder (home));
}
