/*
 * Runs the snapshot tool as a separate process and checks the PNG pictures it draws of the
 * plug-in's windows. Each Snapshots object stands for one run: its constructor starts the tool on
 * a new temporary folder and keeps the output and exit code, and its destructor deletes the
 * folder. Pictures therefore have to be loaded while the object is alive, and tests look at the
 * exit code before they trust a picture.
 */
#include <gtest/gtest.h>

#include "BuiltTools.h"
#include "UniqueTempFolder.h"
#include "panels/DisplayProbe.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
struct Snapshots
{
    explicit Snapshots (const juce::StringArray& options)
    {
        // No display at all: the pictures must come from software rendering alone.
        juce::StringArray command { "env", "-u", "DISPLAY", VORNA_SNAPSHOT_TOOL };
        command.addArray (options);
        command.add (folder.getFullPathName());

        juce::ChildProcess tool;
        if (tool.start (command))
        {
            // Reading comes before waiting, because a tool that fills the output pipe would block
            // until someone reads it.
            output = tool.readAllProcessOutput();
            tool.waitForProcessToFinish (60000);
            exitCode = (int) tool.getExitCode();
        }
    }

    ~Snapshots() { folder.deleteRecursively(); }

    juce::Image image (const char* name) const { return juce::ImageFileFormat::loadFrom (folder.getChildFile (name)); }

    juce::File folder = vorna::test::createUniqueTempFolder ("vorna-snapshot-test");
    juce::String output;
    // Stays at -1 if the tool can't be started, which matches none of the expected codes.
    int exitCode = -1;
};
} // namespace

TEST (SnapshotTool, DrawsThePluginWindowAndTheEffectNetworkWindowWithoutADisplay)
{
    const Snapshots run ({});
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const auto editor = run.image ("vornasynth-editor.png");
    ASSERT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 1150, 670));
    EXPECT_EQ (editor.getPixelAt (5, 200), juce::Colours::black) << "the window's background, left of the panels";
    EXPECT_EQ (editor.getPixelAt (883, 456), juce::Colour (0xff555555)) << "the preset bar's outline";
    EXPECT_EQ (editor.getPixelAt (50, 630), juce::Colours::white) << "a white key of the keyboard";

    const auto network = run.image ("vornasynth-effect-network.png");
    EXPECT_EQ (network.getBounds(), juce::Rectangle<int> (0, 0, 1000, 600));
}

TEST (SnapshotTool, ChordShowsInTheScopeAndTheSpectrum)
{
    // The temporary object lives until the end of this statement, so the picture is loaded before
    // its folder is deleted. This silent run is the baseline for the chord.
    const auto quiet = vorna::test::probeAudioDisplays (Snapshots ({}).image ("vornasynth-editor.png"));
    EXPECT_EQ (quiet.scopeOffCentre, 0);
    EXPECT_EQ (quiet.spectrumRaised, 0);

    const Snapshots run ({ "--chord" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto playing = vorna::test::probeAudioDisplays (run.image ("vornasynth-editor.png"));
    EXPECT_GT (playing.scopeOffCentre, 200);
    EXPECT_GT (playing.spectrumRaised, 20);
}

TEST (SnapshotTool, ScalesThePicturesAndRefusesBadArguments)
{
    const Snapshots doubled ({ "--scale", "2" });
    ASSERT_EQ (doubled.exitCode, 0) << doubled.output;
    // At scale 2 the width of 1150 becomes 2300, and the network window's height of 600 becomes
    // 1200.
    EXPECT_EQ (doubled.image ("vornasynth-editor.png").getWidth(), 2300);
    EXPECT_EQ (doubled.image ("vornasynth-effect-network.png").getHeight(), 1200);

    // One known option with an impossible value and one unknown option must both end with exit
    // code 2 and draw no editor picture.
    for (const auto& bad : { juce::StringArray { "--scale", "0" }, juce::StringArray { "--colour" } })
    {
        const Snapshots refused (bad);
        EXPECT_EQ (refused.exitCode, 2) << bad.joinIntoString (" ");
        EXPECT_FALSE (refused.folder.getChildFile ("vornasynth-editor.png").exists());
    }
}
