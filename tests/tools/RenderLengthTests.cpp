// How long a render may run: files longer than the length limit are refused before rendering,
// silence after the last event ends the render, and an interrupted render leaves no file.

#include "RenderToolRunner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

using namespace vorna::test;

namespace
{
/** One note from the start, released after `noteTicks` (never when 0), with the end mark at `endTick`.
    One tick per quarter note at `microsecondsPerQuarter`. */
Bytes noteThenSilence (std::uint32_t noteTicks, std::uint32_t endTick, std::uint32_t microsecondsPerQuarter)
{
    TrackBuilder track;
    track.tempo (0, microsecondsPerQuarter).event (0, { 0x90, 69, 100 });
    if (noteTicks > 0)
        track.event (noteTicks, { 0x80, 69, 0 });
    return midiFile (0, 1, { track.chunk (endTick - noteTicks) });
}

struct RenderLength : ::testing::Test
{
    ScratchDirectory scratch;
};
} // namespace

TEST_F (RenderLength, FileLongerThanTheLimitIsRefusedBeforeRendering)
{
    // 40 bytes whose end mark lies 4.5e9 s away: 2^28 ticks of 16.8 s.
    const auto song = scratch.write ("far.mid", noteThenSilence (1, 0x0fffffff, 0xffffff));

    const auto refused = runRenderTool ({ song.getFullPathName(), scratch.path ("out.wav") });
    EXPECT_EQ (refused.exitCode, 1) << refused.output;
    EXPECT_TRUE (refused.output.contains ("far.mid: the music lasts 4503599")) << refused.output;
    EXPECT_TRUE (refused.output.contains ("more than the 3600 s limit (see --max-length)")) << refused.output;
    EXPECT_EQ (refused.output.trimEnd().indexOfChar ('\n'), -1) << refused.output;

    // 4 s of music under a limit lowered to 3 s.
    scratch.write ("four.mid", noteThenSilence (8, 8, 500000));
    const auto lowered = runRenderTool ({ scratch.path ("four.mid"), scratch.path ("out.wav"), "--max-length", "3" });
    EXPECT_EQ (lowered.exitCode, 1) << lowered.output;
    EXPECT_TRUE (lowered.output.contains ("four.mid: the music lasts 4.0 s, more than the 3 s limit")) << lowered.output;

    EXPECT_EQ (scratch.listing(), "far.mid four.mid");
}

TEST_F (RenderLength, SilenceAfterTheLastEventEndsTheRenderBeforeADistantEndMark)
{
    // A 0.5 s note, then 1200 s of nothing until the end mark, under a raised limit.
    const auto song = scratch.write ("late-end.mid", noteThenSilence (1, 2400, 500000));
    const auto run = runRenderTool ({ song.getFullPathName(), scratch.path ("out.wav"), "--quiet", "--max-length", "7200",
                                      "--set", "releaseEnvAmp=0.01", "--set", "releaseEnvAmp2=0.01" });
    EXPECT_EQ (run.exitCode, 0) << run.output;

    const auto wav = readWav (scratch.file ("out.wav"));
    const double seconds = wav.length() / wav.sampleRate;
    EXPECT_GT (seconds, 1.0); // the note, its release and half a second of silence
    EXPECT_LT (seconds, 1.5);
}

TEST_F (RenderLength, InterruptedRenderRemovesItsTemporaryFile)
{
    // A note held for ten minutes: it never falls silent, so the render runs until stopped.
    const auto song = scratch.write ("held.mid", noteThenSilence (0, 1200, 500000));
    const auto output = scratch.path ("out.wav");

    for (const int signal : { SIGTERM, SIGINT })
    {
        const std::string tool = VORNA_RENDER_TOOL, in = song.getFullPathName().toStdString(), out = output.toStdString();
        char* argv[] = { const_cast<char*> (tool.c_str()), const_cast<char*> (in.c_str()), const_cast<char*> (out.c_str()),
                         const_cast<char*> ("--quiet"), nullptr };
        pid_t pid = 0;
        ASSERT_EQ (::posix_spawn (&pid, tool.c_str(), nullptr, nullptr, argv, environ), 0);

        // Wait until the render is writing its temporary file.
        for (int i = 0; i < 200 && scratch.listing() == "held.mid"; ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        std::this_thread::sleep_for (std::chrono::milliseconds (200));
        EXPECT_TRUE (showsTemporaryFile (scratch.listing())) << "no render in progress: " << scratch.listing();

        ::kill (pid, signal);
        int status = 0;
        ::waitpid (pid, &status, 0);
        EXPECT_TRUE (WIFSIGNALED (status) && WTERMSIG (status) == signal) << "status " << status;
        EXPECT_EQ (scratch.listing(), "held.mid") << "signal " << signal;
    }
}
