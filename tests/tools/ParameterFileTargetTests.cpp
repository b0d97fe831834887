// --write-params writes under the WAV output's rules: character devices and pipes are written
// straight in and stay what they are, directories, block devices and sockets are refused, and the
// files a render writes are never the files it reads, however the paths reach them.

#include "RenderToolRunner.h"
#include "SpecialFiles.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
struct ParameterFileTarget : ::testing::Test
{
    ScratchDirectory scratch;
    // Must stay below scratch: members are initialised in order of declaration, and the song is
    // written into that folder.
    juce::File song = scratch.write ("in.mid", referencePhrase());

    ToolRun render (const juce::StringArray& args)
    {
        // Every run gets the same seed, so parameter files from different runs can be compared
        // byte for byte.
        juce::StringArray all { "--quiet", "--tail", "0", "--seed", "3" };
        all.addArray (args);
        return runRenderToolIn (scratch.dir, all);
    }
};
} // namespace

TEST_F (ParameterFileTarget, DevicesAndPipesAreWrittenIntoAndSpecialFilesRefused)
{
    ASSERT_EQ (render ({ "--write-params", "expected.json", "in.mid", "expected.wav" }).exitCode, 0);
    juce::MemoryBlock expected;
    scratch.file ("expected.json").loadFileAsData (expected);
    // A file that could not be read would leave the block empty, and an equally empty pipe would
    // then pass as equal.
    ASSERT_GT (expected.getSize(), 1000u);

    const auto pipe = scratch.file ("pipe");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0666), 0);
    juce::ChildProcess reader;
    // The reader starts before the render because opening a pipe for writing normally waits until
    // another process opens it for reading. With exec, cat takes the place of the shell, so kill()
    // below reaches cat itself.
    ASSERT_TRUE (reader.start (juce::StringArray { "/bin/sh", "-c", "exec cat \"$1\" > \"$2\"", "sh", pipe.getFullPathName(), scratch.path ("from-pipe") }));
    const auto toPipe = render ({ "--write-params", "pipe", "in.mid", "a.wav" });
    EXPECT_EQ (toPipe.exitCode, 0) << toPipe.output;
    // Had a regular file taken the pipe's place, cat could still be waiting on the old pipe for a
    // writer that never comes.
    if (fileType (pipe) != S_IFIFO)
        reader.kill();
    // cat ends once the writer has closed the pipe, so from-pipe is read only after this wait.
    reader.waitForProcessToFinish (10000);
    EXPECT_EQ (fileType (pipe), (mode_t) S_IFIFO);
    juce::MemoryBlock fromPipe;
    scratch.file ("from-pipe").loadFileAsData (fromPipe);
    EXPECT_EQ (fromPipe, expected);

    ASSERT_TRUE (makeDevice (scratch.file ("null"), S_IFCHR, 1, 3));
    ASSERT_TRUE (scratch.file ("null").createSymbolicLink (scratch.file ("null-link"), true));
    ASSERT_TRUE (makeSocket (scratch.file ("socket")));
    ASSERT_TRUE (makeDevice (scratch.file ("disk"), S_IFBLK, 7, 250));
    scratch.file ("folder").createDirectory();

    const struct
    {
        const char* target;
        mode_t type; // what it must still be afterwards
        const char* error; // empty when written into
    } cases[] = {
        { "null", S_IFCHR, "" },
        { "null-link", S_IFLNK, "" },
        { "folder", S_IFDIR, "it is a directory" },
        { "socket", S_IFSOCK, "it is a socket" },
        { "disk", S_IFBLK, "it is a block device" },
    };
    for (const auto& c : cases)
    {
        // Removed before each row, so that the check for b.wav below speaks of this run and not of
        // an earlier one.
        scratch.file ("b.wav").deleteFile();
        const auto run = render ({ "--write-params", c.target, "in.mid", "b.wav" });
        // A row with an error text, such as folder, expects exit 1 and no b.wav: a refused
        // parameter file stops the WAV too.
        EXPECT_EQ (run.exitCode, *c.error == 0 ? 0 : 1) << c.target << ": " << run.output;
        EXPECT_TRUE (run.output.contains (c.error)) << c.target << ": " << run.output;
        EXPECT_EQ (fileType (scratch.file (c.target)), c.type) << c.target;
        EXPECT_EQ (scratch.file ("b.wav").existsAsFile(), *c.error == 0) << c.target;
    }
    // The null-link row looks at the link itself, so the device behind it is checked here.
    EXPECT_EQ (fileType (scratch.file ("null")), (mode_t) S_IFCHR);
    EXPECT_FALSE (showsTemporaryFile (scratch.listing())) << scratch.listing();
}

TEST_F (ParameterFileTarget, NoOutputIsAFileTheRenderReadsOrTheOtherOutput)
{
    // Leaves p.json and p.wav in place, to serve below as the --params input and as outputs that
    // already exist.
    ASSERT_EQ (render ({ "--write-params", "p.json", "in.mid", "p.wav" }).exitCode, 0);
    scratch.write ("saved.state", { 'x' });
    // A link from elsewhere into this folder: another path to the same files.
    ScratchDirectory elsewhere;
    ASSERT_TRUE (scratch.dir.createSymbolicLink (elsewhere.file ("up"), true));
    const auto up = [&] (const char* name) { return elsewhere.path ("up/" + juce::String (name)); };
    ASSERT_EQ (::link (song.getFullPathName().toRawUTF8(), scratch.path ("hard.mid").toRawUTF8()), 0);

    // The last two rows aim both outputs at one file. No x.wav exists yet, so that clash has to be
    // found from the paths alone, while p.wav is already there.
    const struct
    {
        juce::StringArray args;
        const char* error;
    } cases[] = {
        { { "--write-params", "in.mid", "in.mid", "x.wav" }, "the parameter file would overwrite the input file" },
        { { "--write-params", up ("in.mid"), "in.mid", "x.wav" }, "the parameter file would overwrite the input file" },
        { { "--write-params", "hard.mid", "in.mid", "x.wav" }, "the parameter file would overwrite the input file" },
        { { "--write-params", up ("saved.state"), "--state", "saved.state", "in.mid", "x.wav" }, "the parameter file would overwrite the state file" },
        { { "--write-params", "p.json", "--params", up ("p.json"), "in.mid", "x.wav" }, "the parameter file would overwrite the --params file" },
        { { "--params", "p.json", "in.mid", up ("p.json") }, "the output file would overwrite the --params file" },
        { { "--write-params", "./x.wav", "in.mid", up ("x.wav") }, "the parameter file would overwrite the output file" },
        { { "--write-params", "p.wav", "in.mid", up ("p.wav") }, "the parameter file would overwrite the output file" },
    };

    juce::MemoryBlock params, wav;
    scratch.file ("p.json").loadFileAsData (params);
    scratch.file ("p.wav").loadFileAsData (wav);
    // Equal listings show that no refused run left an x.wav or a temporary file. Names do not
    // reveal a rewritten file, so contents are compared as well.
    const auto before = scratch.listing();
    for (const auto& c : cases)
    {
        const auto run = render (c.args);
        // A clash between the given paths exits with 2, unlike the refused special files above,
        // which exit with 1.
        EXPECT_EQ (run.exitCode, 2) << c.args.joinIntoString (" ") << ": " << run.output;
        EXPECT_TRUE (run.output.contains (c.error)) << c.args.joinIntoString (" ") << ": " << run.output;
    }
    EXPECT_EQ (scratch.listing(), before);
    // Comes after the listing check, because writing copy.mid adds a name to the folder.
    EXPECT_TRUE (song.hasIdenticalContentTo (scratch.write ("copy.mid", referencePhrase())));
    EXPECT_EQ (scratch.file ("saved.state").getSize(), 1);
    juce::MemoryBlock paramsAfter, wavAfter;
    scratch.file ("p.json").loadFileAsData (paramsAfter);
    scratch.file ("p.wav").loadFileAsData (wavAfter);
    EXPECT_EQ (paramsAfter, params);
    EXPECT_EQ (wavAfter, wav);
}
