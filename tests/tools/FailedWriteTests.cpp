// A write that fails part way (a full disk, a file size limit) is an error: a clear message, a
// non-zero exit, and neither the output nor a temporary file left behind.

#include "RenderToolRunner.h"

#include <gtest/gtest.h>

using namespace vorna::test;

TEST (FailedWrite, FileSizeLimitFailsTheRenderWhereverItIsHitAndLeavesNothing)
{
    ScratchDirectory scratch;
    const auto song = scratch.write ("song.mid", referencePhrase());
    const auto out = scratch.path ("out.wav");

    ASSERT_EQ (runRenderTool ({ song.getFullPathName(), out, "--quiet" }).exitCode, 0);
    const auto fullSize = scratch.file ("out.wav").getSize();
    scratch.file ("out.wav").deleteFile();

    // Early in the render, and within the last few bytes, which only the final flush writes.
    for (const auto limit : { (juce::int64) 32768, fullSize - 100 })
    {
        const auto run = runCommand ({ "prlimit", "--fsize=" + juce::String (limit), VORNA_RENDER_TOOL, song.getFullPathName(), out, "--quiet" });
        EXPECT_EQ (run.exitCode, 1) << limit << ": " << run.output;
        EXPECT_EQ (run.output.trimEnd(), "vornasynth-render: error: cannot write '" + out + "': File too large") << limit;
        EXPECT_EQ (scratch.listing(), "song.mid") << limit;
    }
}
