#include "PresetTestSupport.h"

#include "processor/PresetFileStore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

using namespace vorna::test;

namespace
{
// Rewrites the file in place with `from` replaced by a text of the same length and gives it back its
// times: by its stamp it is the same version, so only an instance that reads it sees the change.
void changeKeepingStamp (const juce::File& file, const std::string& from, const std::string& to)
{
    ASSERT_EQ (from.size(), to.size());
    const auto path = file.getFullPathName().toStdString();
    struct stat before {};
    ASSERT_EQ (::stat (path.c_str(), &before), 0);

    std::string bytes;
    {
        std::ifstream in (path, std::ios::binary);
        bytes.assign (std::istreambuf_iterator<char> (in), {});
    }
    const auto at = bytes.find (from);
    ASSERT_NE (at, std::string::npos);
    bytes.replace (at, from.size(), to);
    {
        std::fstream out (path, std::ios::in | std::ios::out | std::ios::binary);
        out.write (bytes.data(), (std::streamsize) bytes.size());
    }

    const timespec times[2] { before.st_atim, before.st_mtim };
    ASSERT_EQ (::utimensat (AT_FDCWD, path.c_str(), times, 0), 0);
    ASSERT_EQ (PresetFile::stampOf (file), (PresetFile::FileStamp { true, before.st_ino, before.st_size,
                                                                    (juce::int64) before.st_mtim.tv_sec * 1000000000 + before.st_mtim.tv_nsec }));
}

// Instances in one process over a preset file that starts with the factory presets 1 to 3.
struct SharedPresetReading : ::testing::Test
{
    ScopedPresetFolder folder;

    void SetUp() override
    {
        auto factory = VornaSynthAudioProcessor().buildFactoryPresets();
        factory.erase (factory.begin() + 3, factory.end());
        ASSERT_TRUE (PresetFile::write (folder.file(), factory));
    }
};
} // namespace

TEST_F (SharedPresetReading, ALaterInstanceTakesTheListWithoutReadingTheUnchangedFile)
{
    const VornaSynthAudioProcessor first;
    changeKeepingStamp (folder.file(), "\"Preset 2\"", "\"Preset X\"");

    const VornaSynthAudioProcessor second;
    EXPECT_EQ (presetNames (second.programs), juce::StringArray ({ "Preset 1", "Preset 2", "Preset 3" }));
}

TEST_F (SharedPresetReading, AChangedFileIsReadAgain)
{
    const VornaSynthAudioProcessor first;
    auto list = first.programs;
    list[1].name = "Renamed";
    ASSERT_TRUE (PresetFile::write (folder.file(), list));

    const VornaSynthAudioProcessor second;
    EXPECT_EQ (presetNames (second.programs), juce::StringArray ({ "Preset 1", "Renamed", "Preset 3" }));
}

TEST_F (SharedPresetReading, ASavedListIsSharedWithTheOtherInstancesAndLaterOnes)
{
    VornaSynthAudioProcessor a, b;
    ASSERT_EQ (a.saveCurrentSoundAsPreset ("From A"), 4);
    const juce::StringArray saved { "Preset 1", "Preset 2", "Preset 3", "From A" };

    // What the save wrote is what the others take, without parsing the file again.
    changeKeepingStamp (folder.file(), "\"From A\"", "\"From Z\"");
    b.followPresetFile();
    EXPECT_EQ (presetNames (b.programs), saved);
    const VornaSynthAudioProcessor later;
    EXPECT_EQ (presetNames (later.programs), saved);
}

TEST_F (SharedPresetReading, EveryInstanceIsToldOfADamagedFile)
{
    ASSERT_TRUE (folder.file().replaceWithText ("{\"Presets\": [ {\"PresetName\": \"Only\"}, 17 ]"));

    const VornaSynthAudioProcessor first, second;
    EXPECT_EQ (presetNames (second.programs), juce::StringArray ({ "Only" }));
    EXPECT_TRUE (first.lastPresetFileMessage().isNotEmpty());
    EXPECT_EQ (second.lastPresetFileMessage(), first.lastPresetFileMessage());
}
