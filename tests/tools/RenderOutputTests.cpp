// Where the renderer's WAV goes: regular files are replaced whole, special files the user names
// are written into and never replaced, and no failed write passes for success.

#include "RenderToolRunner.h"
#include "SpecialFiles.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
// Renders one song to outputs of different kinds and checks the exit code, the message and whether
// the target is still the kind of file it was. A plain render to a regular file supplies the bytes
// that a pipe and standard output must receive. Temporary files are steered into a folder of the
// test's own, which is checked for left-overs after every test.
struct RenderOutput : ::testing::Test
{
    ScratchDirectory scratch;
    juce::File song = scratch.write ("song.mid", referencePhrase());
    juce::File temporaryFolder = scratch.file ("tmp");

    // The folder has to exist before the first render, which receives it as TMPDIR.
    void SetUp() override { temporaryFolder.createDirectory(); }

    // Temporary files go to the test's own folder, where a left-over one would show.
    ToolRun render (const juce::File& output) const
    {
        // The first argument becomes TMPDIR and shift drops it, leaving the renderer and its own
        // arguments in "$@".
        return runShell ("TMPDIR=\"$1\" && export TMPDIR && shift && exec timeout 60 \"$@\"",
                         { temporaryFolder.getFullPathName(), VORNA_RENDER_TOOL, song.getFullPathName(), output.getFullPathName(),
                           "--quiet", "--tail", "0" });
    }

    void TearDown() override
    {
        // Refused and failed renders are held to this as well, both in TMPDIR and beside the
        // output.
        EXPECT_EQ (temporaryFolder.getNumberOfChildFiles (juce::File::findFiles), 0);
        EXPECT_FALSE (showsTemporaryFile (scratch.listing())) << scratch.listing();
    }

    /** The WAV a plain render to a new regular file gives. */
    juce::File reference()
    {
        const auto file = scratch.file ("reference.wav");
        EXPECT_EQ (render (file).exitCode, 0);
        return file;
    }
};
} // namespace

TEST_F (RenderOutput, CharacterDevicesAndPipesAreWrittenIntoAndStayWhatTheyAre)
{
    const auto expected = reference();

    const auto pipe = scratch.file ("pipe");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0666), 0);
    juce::ChildProcess reader;
    // cat has to be started first, since a writer opening the pipe waits for a reader.
    ASSERT_TRUE (reader.start (juce::StringArray { "/bin/sh", "-c", "exec cat \"$1\" > \"$2\"", "sh", pipe.getFullPathName(),
                                                   scratch.path ("from-pipe.wav") }));

    const auto toPipe = render (pipe);
    EXPECT_EQ (toPipe.exitCode, 0) << toPipe.output;
    EXPECT_EQ (fileType (pipe), (mode_t) S_IFIFO);
    if (fileType (pipe) != S_IFIFO)
        reader.kill();
    reader.waitForProcessToFinish (10000);
    EXPECT_TRUE (scratch.file ("from-pipe.wav").hasIdenticalContentTo (expected));

    // The summary must not end up inside a WAV written to standard output.
    const auto stdoutLink = scratch.file ("stdout");
    // The link leads to descriptor 1 of whichever process opens it, which for the render below is
    // the shell's pipe to cat.
    juce::File ("/proc/self/fd/1").createSymbolicLink (stdoutLink, true);
    // Leaves out --quiet so that there is a summary. The renderer's stdout goes to cat, so a
    // summary found in piped.output came through stderr.
    const auto piped = runShell ("TMPDIR=\"$5\" \"$1\" \"$2\" \"$3\" --tail 0 | cat > \"$4\"",
                                 { VORNA_RENDER_TOOL, song.getFullPathName(), stdoutLink.getFullPathName(),
                                   scratch.path ("from-stdout.wav"), temporaryFolder.getFullPathName() });
    EXPECT_EQ (piped.exitCode, 0) << piped.output;
    EXPECT_TRUE (piped.output.contains ("4.50 s")) << piped.output;
    EXPECT_TRUE (scratch.file ("from-stdout.wav").hasIdenticalContentTo (expected));

    const auto null = scratch.file ("null");
    // Making a device node takes privileges the test run may lack, and this part is then left out.
    if (makeDevice (null, S_IFCHR, 1, 3))
    {
        const auto toNull = render (null);
        EXPECT_EQ (toNull.exitCode, 0) << toNull.output;
        EXPECT_EQ (fileType (null), (mode_t) S_IFCHR);
    }
}

TEST_F (RenderOutput, DeviceThatRefusesWritesFailsTheRender)
{
    const auto full = scratch.file ("full");
    if (! makeDevice (full, S_IFCHR, 1, 7))
        GTEST_SKIP() << "cannot make a device node here";

    const auto run = render (full);
    EXPECT_EQ (run.exitCode, 1) << run.output;
    // Comparing the whole output, not just a part, shows that the error is the only thing printed.
    EXPECT_EQ (run.output.trimEnd(), "vornasynth-render: error: cannot write '" + full.getFullPathName() + "': No space left on device");
    EXPECT_EQ (fileType (full), (mode_t) S_IFCHR);
}

TEST_F (RenderOutput, DirectoriesSocketsAndBlockDevicesAreRefusedUntouched)
{
    const auto socket = scratch.file ("socket");
    ASSERT_TRUE (makeSocket (socket));
    const auto disk = scratch.file ("disk");
    // Kept as a flag instead of skipping the test, because the directory and the socket need no
    // device node.
    const bool haveDisk = makeDevice (disk, S_IFBLK, 7, 250);

    const struct
    {
        juce::File output;
        mode_t type;
        const char* error;
    } cases[] = {
        { scratch.dir, S_IFDIR, "is a directory" },
        { socket, S_IFSOCK, "is a socket" },
        { disk, S_IFBLK, "is a block device" },
    };

    for (const auto& c : cases)
    {
        // Without the node nothing exists at that path, and a render would simply create a regular
        // file there.
        if (c.type == S_IFBLK && ! haveDisk)
            continue;
        const auto run = render (c.output);
        EXPECT_EQ (run.exitCode, 1) << run.output;
        EXPECT_TRUE (run.output.startsWith ("vornasynth-render: error: ")) << run.output;
        EXPECT_TRUE (run.output.contains (c.error)) << run.output;
        EXPECT_EQ (fileType (c.output), c.type) << c.error;
    }
}
