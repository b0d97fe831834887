// Inputs are read only when they are regular files of a size a MIDI file or a state block can have.

#include "RenderToolRunner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace vorna::test;

TEST (InputFile, SpecialOrOversizedInputsAreRefusedUnread)
{
    // The song is a readable MIDI file, so the two --state cases can fail only on their state
    // argument and not on the input before it.
    ScratchDirectory scratch;
    const auto song = scratch.write ("song.mid", referencePhrase()).getFullPathName();
    const auto out = scratch.path ("out.wav");

    // Sparse files: large to the reader, nothing on the disk.
    for (const auto* name : { "huge.mid", "huge.state" })
        ASSERT_TRUE (scratch.file (name).create().wasOk() && ::truncate (scratch.path (name).toRawUTF8(), 1LL << 30) == 0);
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here:
    // a reader that opened it before looking at its type would hang.
    ASSERT_EQ (::mkfifo (scratch.path ("pipe.mid").toRawUTF8(), 0666), 0);

    // Each error is only a fragment, so a case can leave out the scratch path. The 1073741824 in
    // the huge.mid message is the 1LL << 30 set above.
    const struct
    {
        juce::StringArray args;
        const char* error;
    } cases[] = {
        { { "/dev/zero", out }, "cannot read '/dev/zero': not a regular file" },
        { { scratch.path ("pipe.mid"), out }, "pipe.mid': not a regular file" },
        { { scratch.dir.getFullPathName(), out }, "not a regular file" },
        { { scratch.path ("huge.mid"), out }, "huge.mid': 1073741824 bytes, more than a MIDI file can sensibly have (32 MiB)" },
        { { song, out, "--state", "/dev/zero" }, "cannot read state file '/dev/zero': not a regular file" },
        { { song, out, "--state", scratch.path ("huge.state") }, "more than a state file can sensibly have (16 MiB)" },
    };

    for (const auto& c : cases)
    {
        const auto run = runRenderTool (c.args);
        const auto label = c.args.joinIntoString (" ");
        EXPECT_EQ (run.exitCode, 1) << label << ": " << run.output;
        EXPECT_TRUE (run.output.startsWith ("vornasynth-render: error: ")) << label << ": " << run.output;
        EXPECT_TRUE (run.output.contains (c.error)) << label << ": " << run.output;
        // All cases share one output path, so a file left by one would fail the later ones too.
        EXPECT_FALSE (scratch.file ("out.wav").exists()) << label;
    }
}
