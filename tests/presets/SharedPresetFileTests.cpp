#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace vorna::test;

namespace
{
// Two instances of the plug-in in one process, sharing one preset file that starts with the
// factory presets 1 to 3.
struct TwoInstances : ::testing::Test
{
    ScopedPresetFolder folder;
    std::unique_ptr<VornaSynthAudioProcessor> a, b;
    RecordingPresetView viewOfB;

    void SetUp() override
    {
        auto factory = VornaSynthAudioProcessor().buildFactoryPresets();
        factory.erase (factory.begin() + 3, factory.end());
        ASSERT_TRUE (PresetFile::write (folder.file(), factory));

        a = std::make_unique<VornaSynthAudioProcessor>();
        b = std::make_unique<VornaSynthAudioProcessor>();
        b->setPresetListView (&viewOfB);
    }

    void TearDown() override { b->setPresetListView (nullptr); }

    juce::StringArray namesInFile() const { return presetNames (PresetFile::read (folder.file())); }
};
} // namespace

TEST_F (TwoInstances, EachSaveKeepsTheOthersPresets)
{
    EXPECT_EQ (a->saveCurrentSoundAsPreset ("From A"), 4);
    EXPECT_EQ (b->saveCurrentSoundAsPreset ("From B"), 5); // B's list had no "From A" yet
    EXPECT_EQ (namesInFile(), juce::StringArray ({ "Preset 1", "Preset 2", "Preset 3", "From A", "From B" }));
    EXPECT_EQ (presetNames (b->programs), namesInFile());

    // A's list follows the file, and the host hears of it.
    a->followPresetFile();
    EXPECT_EQ (presetNames (a->programs), namesInFile());
    EXPECT_EQ (a->getProgramName (5), "From B");
}

TEST_F (TwoInstances, ADeletedPresetStaysDeletedWhenTheOtherSaves)
{
    a->setCurrentProgram (3);
    a->deleteCurrentPreset();
    EXPECT_EQ (namesInFile(), juce::StringArray ({ "Preset 1", "Preset 2" }));

    b->saveCurrentSoundAsPreset ("From B");
    EXPECT_EQ (namesInFile(), juce::StringArray ({ "Preset 1", "Preset 2", "From B" }));

    // B deletes the preset it shows as program 1 after A has put a preset in front of it: the
    // preset B meant goes, not the one now at B's position.
    a->followPresetFile();
    b->setCurrentProgram (1);
    auto front = a->programs;
    front.insert (front.begin(), front[2]);
    front[0].name = "Inserted by A";
    ASSERT_TRUE (PresetFile::write (folder.file(), front));

    b->deleteCurrentPreset();
    EXPECT_EQ (namesInFile(), juce::StringArray ({ "Inserted by A", "Preset 2", "From B" }));
}

TEST_F (TwoInstances, AnOpenWindowFollowsTheFileAndKeepsItsProgram)
{
    b->setCurrentProgram (2);
    viewOfB.events.clear();

    // Nothing changed: nothing to tell.
    b->followPresetFile();
    EXPECT_TRUE (viewOfB.events.empty());

    a->setCurrentProgram (1);
    a->deleteCurrentPreset();
    b->followPresetFile();

    EXPECT_EQ (presetNames (b->programs), juce::StringArray ({ "Preset 2", "Preset 3" }));
    EXPECT_EQ (viewOfB.events, (std::vector<int> { 0 }));
    EXPECT_EQ (b->getCurrentProgram(), 1); // "Preset 2" moved up
}

TEST_F (TwoInstances, SavingAndDeletingAtTheSameTimeLosesNothing)
{
    constexpr int rounds = 12;

    // Each instance saves presets of its own and deletes every second one right after saving it.
    auto work = [] (VornaSynthAudioProcessor& processor, const juce::String& prefix)
    {
        for (int i = 0; i < rounds; ++i)
        {
            processor.saveCurrentSoundAsPreset (prefix + juce::String (i));
            if (i % 2 == 1)
                processor.deleteCurrentPreset();
        }
    };

    std::thread first (work, std::ref (*a), "A");
    std::thread second (work, std::ref (*b), "B");
    first.join();
    second.join();

    const auto names = namesInFile();
    EXPECT_EQ (names.size(), 3 + rounds);

    for (int i = 0; i < rounds; ++i)
    {
        for (const auto* prefix : { "A", "B" })
        {
            const auto name = prefix + juce::String (i);
            EXPECT_EQ (names.contains (name), i % 2 == 0) << name;
        }
    }

    for (const auto* name : { "Preset 1", "Preset 2", "Preset 3" })
        EXPECT_TRUE (names.contains (name)) << name;

    // No temporary file is left behind; the lock file stays for the next change.
    const auto files = folder.folder.findChildFiles (juce::File::findFiles, false, "*");
    EXPECT_EQ (files.size(), 2) << files.size();

    for (auto* processor : { a.get(), b.get() })
    {
        processor->followPresetFile();
        EXPECT_EQ (presetNames (processor->programs), names);
    }
}
