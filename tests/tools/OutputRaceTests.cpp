// A batch writes every file relative to the output folder it opened, entering sub-folders without
// following links: a folder swapped for a link while the batch runs never redirects a write.

#include "RenderToolRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

using namespace vorna::test;

TEST (OutputRace, AFolderSwappedForALinkWhileTheBatchRunsNeverRedirectsAWrite)
{
    ScratchDirectory scratch;
    const auto out = scratch.file ("out"), outside = scratch.file ("outside");
    outside.createDirectory();
    scratch.file ("out/sub").createDirectory();

    constexpr int items = 500;
    juce::StringArray lines;
    for (int i = 0; i < items; ++i)
        lines.add (R"({"notes": [[60, 100, 0, 0.01]], "tail": 0, "output": "sub/)" + juce::String (i) + R"(.wav"})");
    scratch.file ("jobs.jsonl").replaceWithText (lines.joinIntoString ("\n") + "\n");

    std::atomic<bool> done { false };
    ToolRun run;
    std::thread batch ([&] {
        run = runRenderTool ({ "--batch", scratch.path ("jobs.jsonl"), "--out-dir", out.getFullPathName(), "--jobs", "2" });
        done = true;
    });

    // The real folder is moved aside (it stays inside the output folder) and a link to the outside
    // takes its name for a moment, again and again.
    const auto sub = scratch.path ("out/sub").toStdString(), target = outside.getFullPathName().toStdString();
    int swaps = 0;
    while (! done)
    {
        const auto held = scratch.path ("out/held-" + juce::String (swaps)).toStdString();
        if (std::rename (sub.c_str(), held.c_str()) == 0)
        {
            const bool linked = ::symlink (target.c_str(), sub.c_str()) == 0;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
            if (linked)
                ::unlink (sub.c_str());
            std::rename (held.c_str(), sub.c_str());
            ++swaps;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    batch.join();

    EXPECT_GT (swaps, 10);
    EXPECT_TRUE (outside.findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty())
        << outside.findChildFiles (juce::File::findFilesAndDirectories, true).size() << " files written outside";

    // Every item either rendered inside, with its parameter file, or failed at the swapped folder
    // (a link in its place, or a folder the swap removed while the item was being written).
    const auto wavs = out.findChildFiles (juce::File::findFiles, true, "*.wav");
    const auto failed = run.output.upToLastOccurrenceOf ("\nbatch:", false, false);
    EXPECT_TRUE (run.output.contains ("batch: " + juce::String (wavs.size()) + " rendered, " + juce::String (items - wavs.size()) + " failed"))
        << run.output;
    for (const auto& line : juce::StringArray::fromLines (failed))
        EXPECT_TRUE (line.isEmpty() || line.contains ("sub")) << line;
    for (const auto& wav : wavs)
        EXPECT_TRUE (wav.withFileExtension ("json").existsAsFile()) << wav.getFullPathName();
    EXPECT_FALSE (showsTemporaryFile (scratch.listing())) << scratch.listing();
}
