// An item is its WAV and its parameter file together: an interrupt, a failed render or a failed
// rename leaves both new files or neither, with the older pair untouched and no temporary file.

#include "RenderToolRunner.h"

#include "ItemCommit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>

// posix_spawn below is handed this list, so the renderer runs with the test's own environment.
extern char** environ;

using namespace vorna::render;
using namespace vorna::test;

namespace
{
// A file that cannot be read gives an empty block, because the result of loading is not checked;
// callers must rule out two empty blocks comparing equal.
juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

// Names of the WAVs without a parameter file and of the parameter files without a WAV.
juce::String unpaired (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, true, "*.wav"))
        if (! f.withFileExtension ("json").existsAsFile())
            names.add (f.getRelativePathFrom (folder));
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, true, "*.json"))
        if (! f.withFileExtension ("wav").existsAsFile())
            names.add (f.getRelativePathFrom (folder));
    return names.joinIntoString (" ");
}
} // namespace

TEST (WholeItems, AnInterruptWithSeveralWorkersLeavesOnlyWholeItems)
{
    for (const int signal : { SIGINT, SIGTERM })
    {
        ScratchDirectory scratch;
        const auto out = scratch.file ("out");
        out.createDirectory();
        juce::StringArray lines;
        // Item 5 goes to part1/5.wav: the number keeps names distinct while the remainder spreads
        // them over four subfolders.
        for (int i = 0; i < 2000; ++i)
            lines.add (R"({"notes": [[60, 100, 0, 0.05]], "tail": 0.02, "output": "part)" + juce::String (i % 4) + "/" + juce::String (i) + R"(.wav"})");
        scratch.file ("jobs.jsonl").replaceWithText (lines.joinIntoString ("\n") + "\n");

        // These strings own the characters argv points at, so they must live until posix_spawn has
        // returned.
        const std::string tool = VORNA_RENDER_TOOL, manifest = scratch.path ("jobs.jsonl").toStdString(), outDir = out.getFullPathName().toStdString();
        char* argv[] = { const_cast<char*> (tool.c_str()), const_cast<char*> ("--batch"), const_cast<char*> (manifest.c_str()),
                         const_cast<char*> ("--out-dir"), const_cast<char*> (outDir.c_str()), const_cast<char*> ("--jobs"),
                         const_cast<char*> ("6"), nullptr };
        pid_t pid = 0;
        ASSERT_EQ (::posix_spawn (&pid, tool.c_str(), nullptr, nullptr, argv, environ), 0);

        // Stopped once items are being written.
        for (int i = 0; i < 500 && out.findChildFiles (juce::File::findFiles, true, "*.wav").size() < 30; ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        ::kill (pid, signal);
        // Waiting for the process to end comes before the folder is counted, as its workers could
        // still be writing files until then.
        int status = 0;
        ::waitpid (pid, &status, 0);

        // The renderer has to die of the signal itself; an ordinary exit, whatever its code, fails
        // here.
        EXPECT_TRUE (WIFSIGNALED (status) && WTERMSIG (status) == signal) << "status " << status;
        const auto written = out.findChildFiles (juce::File::findFiles, true, "*.wav").size();
        // Thirty or more shows the loop above ended on its count and not after its 500 tries;
        // fewer than 2000 shows the signal cut the batch short.
        EXPECT_GE (written, 30) << signal;
        EXPECT_LT (written, 2000) << signal;
        EXPECT_EQ (unpaired (out), "") << signal;
        EXPECT_FALSE (showsTemporaryFile (scratch.listing())) << signal;
    }
}

TEST (WholeItems, ARunThatFailsLateLeavesTheOlderPairUntouched)
{
    ScratchDirectory scratch;
    scratch.file ("out").createDirectory();
    // Writes a one-item batch over the last one. The output name stays the same, so a second run
    // aims at the pair the first one left.
    const auto line = [&] (const char* cutoff) {
        scratch.file ("jobs.jsonl").replaceWithText (R"({"notes": [[60, 100, 0, 0.5]], "tail": 0, "set": {"cutoff": )" + juce::String (cutoff)
                                                     + R"(}, "output": "sub/item.wav"})" "\n");
    };
    line ("0.5");
    const juce::StringArray args { "--batch", scratch.path ("jobs.jsonl"), "--out-dir", scratch.path ("out") };
    ASSERT_EQ (runRenderTool (args).exitCode, 0);
    const auto wav = bytesOf (scratch.file ("out/sub/item.wav")), params = bytesOf (scratch.file ("out/sub/item.json"));
    // Also rules out a missing WAV, which bytesOf would return as empty. The size must lie well
    // above the 40000-byte limit set below, since the second render asks for the same length.
    ASSERT_GT (wav.getSize(), 60000u);

    // The parameter file fits under the limit, the WAV does not.
    line ("0.25");
    juce::StringArray limited { "prlimit", "--fsize=40000", VORNA_RENDER_TOOL };
    limited.addArray (args);
    const auto run = runCommand (limited);
    // A write past the limit raises SIGXFSZ, which kills a process by default; exit code 1 with
    // the system's error text shows the renderer got the failure as an error.
    EXPECT_EQ (run.exitCode, 1) << run.output;
    EXPECT_TRUE (run.output.contains ("File too large")) << run.output;

    EXPECT_EQ (bytesOf (scratch.file ("out/sub/item.wav")), wav);
    EXPECT_EQ (bytesOf (scratch.file ("out/sub/item.json")), params);
    EXPECT_FALSE (showsTemporaryFile (scratch.listing())) << scratch.listing();
}

TEST (WholeItems, AParameterFileThatCannotBeWrittenLeavesNoNewWav)
{
    ScratchDirectory scratch;
    const auto song = scratch.write ("in.mid", referencePhrase());
    const auto full = scratch.file ("full");
    // On Linux, character device 1, 7 refuses writes with ENOSPC. Making it takes the right to
    // create device nodes, without which the test stops here.
    ASSERT_EQ (::mknod (full.getFullPathName().toRawUTF8(), S_IFCHR | 0666, makedev (1, 7)), 0);

    const auto run = runRenderTool ({ "--quiet", "--tail", "0", "--write-params", full.getFullPathName(), song.getFullPathName(), scratch.path ("out.wav") });
    EXPECT_EQ (run.exitCode, 1) << run.output;
    EXPECT_TRUE (run.output.contains ("No space left on device")) << run.output;
    EXPECT_EQ (scratch.listing(), "full in.mid");
}

TEST (WholeItems, AWavThatCannotTakeItsPlacePutsTheOlderParameterFileBack)
{
    for (const bool hadParameterFile : { true, false })
    {
        ScratchDirectory scratch;
        if (hadParameterFile)
            scratch.file ("x.json").replaceWithText ("older");
        // A folder where the WAV goes, made after the target was found: only the last rename fails.
        {
            const OutputTarget wavTarget { scratch.file ("x.wav"), OutputTarget::Kind::replaceFile, openFolder (scratch.dir), "x.wav" };
            WavFileOutput wav (wavTarget, 44100.0, 2, SampleFormat::int24);
            TextFileOutput parameters (besideWithExtension (wavTarget, "json"), "newer");
            // create() makes the missing parent x.wav as a folder, and a file cannot be renamed
            // over a folder.
            scratch.file ("x.wav/keep").create();
            EXPECT_THROW (commitItem (wav, parameters), RenderError);
        }
        // Both outputs have been destroyed by now, so their cleanup counts too. Without an older
        // file, undoing means x.json is gone again.
        EXPECT_EQ (scratch.file ("x.json").existsAsFile(), hadParameterFile);
        if (hadParameterFile)
        {
            EXPECT_EQ (scratch.file ("x.json").loadFileAsString(), "older");
        }
        EXPECT_FALSE (showsTemporaryFile (scratch.listing())) << scratch.listing();
    }

    // The same setup without the folder in the way: the commit must replace the older parameter
    // file, which ties the failures above to the blocked rename.
    ScratchDirectory scratch;
    scratch.file ("x.json").replaceWithText ("older");
    {
        const OutputTarget wavTarget { scratch.file ("x.wav"), OutputTarget::Kind::replaceFile, openFolder (scratch.dir), "x.wav" };
        WavFileOutput wav (wavTarget, 44100.0, 2, SampleFormat::int24);
        TextFileOutput parameters (besideWithExtension (wavTarget, "json"), "newer");
        commitItem (wav, parameters);
    }
    EXPECT_EQ (scratch.file ("x.json").loadFileAsString(), "newer");
    EXPECT_EQ (scratch.listing(), "x.json x.wav");
}
