// scripts/bench-in-ardour, the CPU comparison of synthesisers in one headless Ardour run, against
// the build tree's LV2: it must play the chord into every plug-in named and read Ardour's figures.

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace
{
const juce::File ardourLua { "/usr/bin/ardour7-lua" };
const juce::File benchScript { VORNA_BENCH_IN_ARDOUR };
const juce::File lv2Bundle { VORNA_LV2_BUNDLE };

struct Run
{
    juce::uint32 exitCode = 255;
    juce::String output;
};

Run runBench (const juce::StringArray& plugins)
{
    juce::StringArray command { "env", "LV2_PATH=" + lv2Bundle.getParentDirectory().getFullPathName(), benchScript.getFullPathName(), "-s", "2" };
    command.addArray (plugins);
    juce::ChildProcess process;
    if (! process.start (command))
        return {};
    Run run;
    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (10000);
    run.exitCode = process.getExitCode();
    return run;
}

class ArdourCpuSideBySide : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ardourLua.existsAsFile())
            GTEST_SKIP() << "Ardour 7 is not installed (./scripts/deps daw installs it)";
    }
};

TEST_F (ArdourCpuSideBySide, PlaysTheChordIntoEachPluginAndReportsItsCpu)
{
    const auto [exitCode, output] = runBench ({ JucePlugin_LV2URI, JucePlugin_LV2URI });
    ASSERT_EQ (exitCode, 0u) << output;

    juce::StringArray lines;
    lines.addLines (output);
    lines.removeEmptyStrings();
    ASSERT_EQ (lines.size(), 3) << output; // the heading, then one line per plug-in
    for (int i = 1; i < lines.size(); ++i)
    {
        const auto tokens = juce::StringArray::fromTokens (lines[i], " ", "");
        juce::StringArray fields;
        for (const auto& token : tokens)
            if (token.isNotEmpty())
                fields.add (token);
        ASSERT_GE (fields.size(), 12) << lines[i];
        EXPECT_EQ (fields[0], JucePlugin_LV2URI);
        EXPECT_EQ (fields[1], "mean");
        const auto meanMicroseconds = fields[2].getDoubleValue();
        // Six voices take a few tens of microseconds per 1024-sample cycle; a cycle lasts 21 ms.
        EXPECT_GT (meanMicroseconds, 5.0) << lines[i];
        EXPECT_LT (meanMicroseconds, 21333.0) << lines[i];
        EXPECT_EQ (fields[9], "peak");
        EXPECT_GT (fields[10].getDoubleValue(), -30.0) << "the chord sounds: " << lines[i];
    }
    EXPECT_TRUE (lines[2].contains ("x the first")) << output;
}

TEST_F (ArdourCpuSideBySide, AVst2FileThatIsNotThereFailsWithItsName)
{
    const auto [exitCode, output] = runBench ({ JucePlugin_LV2URI, "/nonexistent/synth_vst.so" });
    EXPECT_NE (exitCode, 0u) << output;
    EXPECT_TRUE (output.contains ("no VST2 file /nonexistent/synth_vst.so")) << output;
}
} // namespace
