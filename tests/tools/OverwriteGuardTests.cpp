// The output may not be one of the files the render reads, however the path reaches it.

#include "RenderToolRunner.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace vorna::test;

// Gives a song and a state file second names through a symbolic link to their folder and a hard
// link to the song, then runs the renderer once per row with such a name as the output. Each run
// must exit with 2 and name the file at risk, and afterwards the song must have its old bytes and
// the state file its size of one byte.
TEST (OverwriteGuard, InputOrStateFileReachedThroughLinksIsNeverOverwritten)
{
    ScratchDirectory scratch;
    scratch.file ("real").createDirectory();
    const auto song = scratch.write ("real/song.mid", referencePhrase());
    const auto state = scratch.write ("real/saved.state", { 'x' });
    scratch.file ("real").createSymbolicLink (scratch.file ("link"), true);
    // A hard link has no target to resolve, so comparing resolved paths would not show that both
    // names are one file.
    ASSERT_EQ (::link (song.getFullPathName().toRawUTF8(), scratch.path ("hard.mid").toRawUTF8()), 0);

    const struct
    {
        juce::StringArray args;
        const char* error;
    } cases[] = {
        { { song.getFullPathName(), scratch.path ("link/song.mid") }, "the output file would overwrite the input file" },
        { { song.getFullPathName(), scratch.path ("hard.mid") }, "the output file would overwrite the input file" },
        { { song.getFullPathName(), scratch.path ("link/saved.state"), "--state", state.getFullPathName() },
          "the output file would overwrite the state file" },
    };

    for (const auto& c : cases)
    {
        const auto run = runRenderTool (c.args);
        EXPECT_EQ (run.exitCode, 2) << run.output;
        EXPECT_TRUE (run.output.contains (c.error)) << run.output;
    }

    const auto phrase = referencePhrase();
    EXPECT_TRUE (song.hasIdenticalContentTo (scratch.write ("copy.mid", phrase)));
    EXPECT_EQ (state.getSize(), 1);
}
