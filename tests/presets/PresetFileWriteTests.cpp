/*
 * Saves and deletes presets through the processor while the preset file is a link, read-only, a
 * folder, cut off by a size limit or given special permissions, and checks the file, the list in
 * memory and the messages to the view. PresetFileWrite points the processor at a temporary folder;
 * a test first puts the file in place, then constructs the processor, which reads it, and then
 * triggers the change. The last test works without the fixture, with separate shipped and user
 * files.
 */
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace vorna::test;

namespace
{
mode_t modeOf (const juce::File& file)
{
    // lstat describes a link itself rather than its target. If it fails, the zeroed struct gives
    // mode 0.
    struct stat info {};
    ::lstat (file.getFullPathName().toRawUTF8(), &info);
    return info.st_mode;
}

// Makes writes beyond a few kilobytes fail as they do on a full disk.
struct ScopedFullDisk
{
    ScopedFullDisk()
    {
        getrlimit (RLIMIT_FSIZE, &old);
        auto limit = old;
        limit.rlim_cur = 16 * 1024;
        setrlimit (RLIMIT_FSIZE, &limit);
    }

    ~ScopedFullDisk()
    {
        // Undone in reverse: the limit goes up before the old signal handler returns. On the way
        // in, the member initialiser of oldHandler runs ahead of the constructor body, so SIGXFSZ
        // is already ignored when the limit drops.
        setrlimit (RLIMIT_FSIZE, &old);
        std::signal (SIGXFSZ, oldHandler);
    }

    void (*oldHandler) (int) = std::signal (SIGXFSZ, SIG_IGN);
    rlimit old {};
};

struct PresetFileWrite : ::testing::Test
{
    ScopedPresetFolder folder;
    RecordingPresetView view;
    std::unique_ptr<VornaSynthAudioProcessor> processor;

    void startWith (int presets)
    {
        // A throwaway processor supplies the factory list, of which the first entries are kept.
        // The number must lie between 0 and the length of that list. The file has to be written
        // before open(), because the constructor reads it.
        auto factory = VornaSynthAudioProcessor().buildFactoryPresets();
        factory.erase (factory.begin() + presets, factory.end());
        ASSERT_TRUE (PresetFile::write (folder.file(), factory));
        open();
    }

    void open()
    {
        processor = std::make_unique<VornaSynthAudioProcessor>();
        processor->setPresetListView (&view);
    }

    void TearDown() override
    {
        if (processor != nullptr)
            processor->setPresetListView (nullptr);
    }

    // A save that cannot be written is refused as a whole: the user is told why, the list and
    // the current program stay as they were.
    void expectRefusedSave (const juce::String& reason)
    {
        const auto programsBefore = processor->programs;
        const int currentBefore = processor->getCurrentProgram();
        view.events.clear();

        EXPECT_EQ (processor->saveCurrentSoundAsPreset ("Lost"), 0);
        EXPECT_EQ (processor->programs, programsBefore);
        EXPECT_EQ (processor->getCurrentProgram(), currentBefore);
        EXPECT_TRUE (view.events.empty());
        // problems is not cleared here, so the caller must not have caused one before.
        ASSERT_EQ (view.problems.size(), 1);
        EXPECT_TRUE (view.problems[0].contains (reason)) << view.problems[0];
        EXPECT_TRUE (view.problems[0].contains ("Nothing was saved")) << view.problems[0];
    }
};
} // namespace

TEST_F (PresetFileWrite, ALinkedFileIsWrittenThroughItsLink)
{
    const auto real = folder.folder.getChildFile ("elsewhere").getChildFile ("presets.json");
    auto factory = VornaSynthAudioProcessor().buildFactoryPresets();
    factory.erase (factory.begin() + 2, factory.end());
    ASSERT_TRUE (PresetFile::write (real, factory));
    ASSERT_TRUE (real.createSymbolicLink (folder.file(), true));
    open();
    ASSERT_EQ (processor->programs.size(), 2u);

    EXPECT_EQ (processor->saveCurrentSoundAsPreset ("Through the link"), 3);

    // Renaming a new file over the link would have left a plain file here and the old list in
    // elsewhere.
    EXPECT_TRUE (S_ISLNK (modeOf (folder.file())));
    EXPECT_EQ (folder.file().getLinkedTarget(), real);
    ASSERT_EQ (PresetFile::read (real).size(), 3u);
    EXPECT_EQ (PresetFile::read (real)[2].name, "Through the link");
    EXPECT_TRUE (view.problems.isEmpty());
}

TEST_F (PresetFileWrite, AReadOnlyFileIsLeftAsItIs)
{
    startWith (2);
    ASSERT_EQ (::chmod (folder.file().getFullPathName().toRawUTF8(), 0444), 0);
    const auto before = folder.file().loadFileAsString();

    expectRefusedSave ("is read-only");
    EXPECT_EQ ((modeOf (folder.file()) & 0777), 0444u);
    EXPECT_EQ (folder.file().loadFileAsString(), before);

    // Deleting does nothing while Init is current, so a real preset is selected first to reach the
    // write.
    processor->setCurrentProgram (1);
    view.problems.clear();
    processor->deleteCurrentPreset();
    EXPECT_EQ (processor->programs.size(), 2u);
    EXPECT_EQ (view.problems.size(), 1);
    EXPECT_EQ (folder.file().loadFileAsString(), before);
}

TEST_F (PresetFileWrite, AFolderInTheFilesPlaceRefusesTheSave)
{
    startWith (0);
    ASSERT_TRUE (folder.file().deleteFile());
    ASSERT_TRUE (folder.file().createDirectory());

    expectRefusedSave ("is a folder");
    EXPECT_TRUE (folder.file().isDirectory());
}

TEST_F (PresetFileWrite, AFullDiskKeepsTheOldFileAndRefusesTheSave)
{
    startWith (3);
    const auto before = folder.file().loadFileAsString();

    {
        ScopedFullDisk full;
        expectRefusedSave ("could not be written");
    }

    EXPECT_EQ (folder.file().loadFileAsString(), before);
    EXPECT_EQ (folder.folder.findChildFiles (juce::File::findFiles, false, "*." + PresetFile::fileName + ".tmp*").size(), 0);
}

TEST_F (PresetFileWrite, TheNewFileKeepsTheOldPermissions)
{
    startWith (1);
    ASSERT_EQ (::chmod (folder.file().getFullPathName().toRawUTF8(), 0640), 0);

    // 0640 differs from the 0644 that a new file gets under a common umask of 022, so it has to be
    // carried over from the old one.
    EXPECT_EQ (processor->saveCurrentSoundAsPreset ("Private"), 2);
    EXPECT_EQ ((modeOf (folder.file()) & 0777), 0640u);
}

// The shipped list stays the factory set: the first change makes the user's file from it.
TEST (UserPresetFile, FirstChangeCopiesTheFactoryListIntoTheUsersFile)
{
    ScopedPresetFolder shipped;
    juce::TemporaryFile userHolder;
    const auto userFile = userHolder.getFile().getChildFile ("VornaSynth").getChildFile (PresetFile::fileName);

    auto factory = VornaSynthAudioProcessor().buildFactoryPresets();
    ASSERT_TRUE (PresetFile::write (shipped.file(), factory));
    const auto shippedText = shipped.file().loadFileAsString();
    // ScopedPresetFolder had set both paths to the same file. This sets them apart, and its
    // destructor still clears the override at the end.
    PresetFile::overrideLocation ({ shipped.file(), userFile });

    VornaSynthAudioProcessor processor;
    EXPECT_EQ (processor.programs, factory);
    EXPECT_FALSE (userFile.exists());

    EXPECT_EQ (processor.saveCurrentSoundAsPreset ("Mine"), 50);
    EXPECT_EQ (shipped.file().loadFileAsString(), shippedText);
    auto expected = factory;
    expected.push_back (processor.programs.back());
    EXPECT_EQ (PresetFile::read (userFile), expected);

    // Another format or the renderer, started now, reads the user's list.
    VornaSynthAudioProcessor other;
    EXPECT_EQ (other.programs, expected);

    userHolder.getFile().deleteRecursively();
}
