/*
 * Drives the processor's program list by selecting, saving, deleting and resetting presets, then
 * checks the file, the live parameters and the view. processorWithPresets writes distinct records
 * to the temporary preset file and constructs a processor that reads them. Program 0 is Init and
 * program p is entry p - 1 of the list, so stored[p - 1] is the record to expect after a plain
 * selection. Records are compared by capturing the parameters again, and RecordingPresetView notes
 * the calls to the view in order, with 0 for a changed list.
 */
#include "PresetTestSupport.h"
#include "TestProcessor.h"

#include "processor/FactoryPresets.h"
#include "processor/ProgramParameters.h"

#include <gtest/gtest.h>

#include <thread>

using namespace vorna::test;

namespace
{
/** A record of valid, non-default values for every parameter, different for each `seed`. */
VornaSynthProgram makeValidRecord (VornaSynthAudioProcessor& processor, const juce::String& name, int seed)
{
    juce::Random random (seed);
    auto& state = processor.treeState;

    // setValueNotifyingHost takes a value from 0 to 1 and each parameter maps it to its own range.
    // The record is then captured from the parameters, so it holds the values they really took,
    // and a later capture can be compared exactly.
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());

    auto record = captureProgram (state, name);

    // A connected chain and positions that differ from the defaults.
    for (auto& row : record.effectConn)
        std::fill (row.begin(), row.end(), 0);
    // One effect sits between nodes 0 and 11: seed 1 gives node 3, seed 5 gives node 2. For the
    // seeds used here the result stays within 2 to 6, so it never meets either end. The random
    // connections are cleared first, since they would add other routes.
    const auto effectNode = (size_t) (2 + seed % 5);
    record.effectConn[0][effectNode] = 1;
    record.effectConn[effectNode][11] = 1;

    for (int n = 0; n < numEffectNodes; ++n)
    {
        record.effectCoordX[(size_t) n] = 11 * n + seed;
        record.effectCoordY[(size_t) n] = 500 + n + seed;
    }

    return record;
}

/** Every value a record stores, read back from the live parameters. */
void expectParametersHold (VornaSynthAudioProcessor& processor, const VornaSynthProgram& record)
{
    EXPECT_EQ (captureProgram (processor.treeState, record.name), record);
}

struct ProgramTest : ::testing::Test
{
    ScopedPresetFolder presetFolder;

    /** Writes `count` distinct presets, then constructs a processor that reads them. */
    std::unique_ptr<VornaSynthAudioProcessor> processorWithPresets (int count)
    {
        // A separate processor makes the records, so its random settings never reach the one under
        // test, which has to start from the file. The file is written before the second
        // construction, because the list is read there.
        auto scratch = std::make_unique<VornaSynthAudioProcessor>();
        for (int i = 1; i <= count; ++i)
            stored.push_back (makeValidRecord (*scratch, "P" + juce::String (i), i));

        EXPECT_TRUE (PresetFile::write (presetFolder.file(), stored));
        auto processor = std::make_unique<VornaSynthAudioProcessor>();
        processor->setPresetListView (&view);
        return processor;
    }

    std::vector<VornaSynthProgram> stored;
    RecordingPresetView view;
};
} // namespace

TEST_F (ProgramTest, FivePresetsMakeSixPrograms)
{
    auto processor = processorWithPresets (5);

    EXPECT_EQ (processor->programs, stored);
    EXPECT_EQ (processor->getNumPrograms(), 6);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_EQ (processor->getProgramName (0), "Init");

    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ (processor->getProgramName (i), "P" + juce::String (i));

    EXPECT_EQ (processor->getProgramName (6), "");
    EXPECT_EQ (processor->getProgramName (-1), "");

    processor->changeProgramName (1, "Renamed");
    EXPECT_EQ (processor->getProgramName (1), "P1");
}

TEST_F (ProgramTest, NoPresetFileMeansOnlyInit)
{
    VornaSynthAudioProcessor processor;
    EXPECT_TRUE (processor.programs.empty());
    EXPECT_EQ (processor.getNumPrograms(), 1);
}

TEST_F (ProgramTest, ProgramZeroAndIndicesOutsideTheListChangeNothing)
{
    auto processor = processorWithPresets (5);
    processor->setCurrentProgram (3);
    // Moves the sound away from preset 3, so applying that preset again by mistake would show. The
    // flag and the events are cleared because the selection above set them.
    setParam (*processor, "cutoff", 0.123f);
    processor->matrixChanged = false;
    view.events.clear();
    const auto before = allRawValues (*processor);

    for (int index : { 0, 6, 7, -1 })
    {
        processor->setCurrentProgram (index);
        EXPECT_EQ (processor->getCurrentProgram(), 3);
        EXPECT_EQ (allRawValues (*processor), before);
        EXPECT_FALSE (processor->matrixChanged.load());
    }

    EXPECT_TRUE (view.events.empty());
}

TEST_F (ProgramTest, ApplyingAPresetSetsEveryParameterAndRebuildsTheNetwork)
{
    auto processor = processorWithPresets (3);
    processor->setPlayConfigDetails (0, 2, 48000.0, 256);
    processor->prepareToPlay (48000.0, 256);
    renderBlock (*processor, 256);
    ASSERT_FALSE (processor->matrixChanged.load());

    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } counter;
    processor->programChangeBroadcaster.addChangeListener (&counter);

    for (int p : { 2, 1, 3 })
    {
        processor->setCurrentProgram (p);
        const auto& record = stored[(size_t) p - 1];

        EXPECT_EQ (processor->getCurrentProgram(), p);
        expectParametersHold (*processor, record);
        EXPECT_TRUE (processor->matrixChanged.load());

        // Selecting raises matrixChanged; rendering the next block takes over the connections as
        // effectMatrix and lowers it again. The checks on both sides of this call depend on that
        // order.
        renderBlock (*processor, 256);
        EXPECT_FALSE (processor->matrixChanged.load());
        EXPECT_EQ (processor->effectMatrix, record.effectConn);
    }

    // Change messages are sent asynchronously and pending ones merge, so three selections may
    // arrive as a single callback. dispatchPendingMessages delivers it now, without a running
    // message loop.
    processor->programChangeBroadcaster.dispatchPendingMessages();
    EXPECT_GE (counter.count, 1);
    // counter is destroyed before processor, so it has to leave the listener list here.
    processor->programChangeBroadcaster.removeChangeListener (&counter);

    EXPECT_EQ (view.events, (std::vector<int> { 2, 1, 3 }));
}

TEST_F (ProgramTest, AProgramChangeOffTheMessageThreadReachesTheViewOnTheMessageThread)
{
    auto processor = processorWithPresets (4);

    std::thread hostThread ([&processor] { processor->setCurrentProgram (4); });
    hostThread.join();

    EXPECT_EQ (processor->getCurrentProgram(), 4);
    expectParametersHold (*processor, stored[3]);
    EXPECT_TRUE (view.events.empty()); // nothing touched the view from the host's thread

    // The selection has been waiting for the message thread; flushing delivers it here, on the
    // test's own thread.
    processor->flushPresetListView();
    EXPECT_EQ (view.events, (std::vector<int> { 4 }));

    // Without a view the change still applies.
    processor->setPresetListView (nullptr);
    std::thread another ([&processor] { processor->setCurrentProgram (1); });
    another.join();
    processor->flushPresetListView();
    expectParametersHold (*processor, stored[0]);
    EXPECT_EQ (view.events, (std::vector<int> { 4 }));
}

TEST_F (ProgramTest, SavingAppendsSelectsAndWritesTheCurrentSound)
{
    auto processor = processorWithPresets (3);
    processor->setCurrentProgram (2);
    setParam (*processor, "cutoff", 0.42f);
    setParam (*processor, "DISTDRIVE", 33.0f);
    setParam (*processor, "EFFECTCONN4-9", 1.0f);
    setParam (*processor, "XCOORD7", 1234.0f);
    setParam (*processor, "syhthMono", 1.0f);
    // Captured before the save, as the new preset has to hold these edited values and not those of
    // preset 2.
    const auto expected = captureProgram (processor->treeState, "Preset ?");
    view.events.clear();

    EXPECT_EQ (processor->saveCurrentSoundAsPreset ("Preset ?"), 4);

    EXPECT_EQ (processor->programs.size(), 4u);
    EXPECT_EQ (processor->programs.back(), expected);
    EXPECT_TRUE (expected.monoSynth);
    EXPECT_EQ (expected.effectConn[4][9], 1);
    EXPECT_EQ (expected.effectCoordX[7], 1234);
    EXPECT_EQ (processor->getCurrentProgram(), 4);
    EXPECT_EQ (processor->getProgramName (4), "Preset ?");
    // The list change comes first, so the view knows of entry 4 when it is selected.
    EXPECT_EQ (view.events, (std::vector<int> { 0, 4 }));
    EXPECT_EQ (PresetFile::read (presetFolder.file()), processor->programs);

    // Any name is accepted, the empty one and duplicates included.
    processor->saveCurrentSoundAsPreset ("");
    processor->saveCurrentSoundAsPreset ("P1");
    EXPECT_EQ (processor->getNumPrograms(), 7);
    EXPECT_EQ (processor->getProgramName (5), "");
    EXPECT_EQ (processor->getProgramName (6), "P1");
}

TEST_F (ProgramTest, DeletingTheLastPresetSelectsThePreviousOne)
{
    auto processor = processorWithPresets (3);
    processor->setCurrentProgram (3);
    view.events.clear();

    processor->deleteCurrentPreset();

    EXPECT_EQ (processor->programs, (std::vector<VornaSynthProgram> { stored[0], stored[1] }));
    // Number 3 no longer exists, so the selection falls back to 2 and the values of that preset
    // are applied.
    EXPECT_EQ (processor->getCurrentProgram(), 2);
    expectParametersHold (*processor, stored[1]);
    EXPECT_EQ (view.events, (std::vector<int> { 0, 2 }));
    EXPECT_EQ (PresetFile::read (presetFolder.file()), processor->programs);
}

TEST_F (ProgramTest, DeletingAMiddlePresetSelectsTheOneThatMovedUp)
{
    auto processor = processorWithPresets (3);
    processor->setCurrentProgram (2);

    processor->deleteCurrentPreset();

    EXPECT_EQ (processor->programs, (std::vector<VornaSynthProgram> { stored[0], stored[2] }));
    // The number stays 2 but now means the former third preset, whose values must be applied all
    // the same.
    EXPECT_EQ (processor->getCurrentProgram(), 2);
    expectParametersHold (*processor, stored[2]);
    EXPECT_EQ (PresetFile::read (presetFolder.file()), processor->programs);
}

TEST_F (ProgramTest, DeleteLeavesTheLastPresetAndIgnoresInit)
{
    auto processor = processorWithPresets (1);
    processor->setCurrentProgram (1);
    const auto fileBefore = presetFolder.file().loadFileAsString();

    processor->deleteCurrentPreset();
    EXPECT_EQ (processor->programs, stored);
    EXPECT_EQ (processor->getCurrentProgram(), 1);
    EXPECT_EQ (presetFolder.file().loadFileAsString(), fileBefore);

    auto fresh = std::make_unique<VornaSynthAudioProcessor>();
    // With two presets in the list, the rule that keeps the last one cannot be what stops the
    // deletion; the current program being Init is. The entry was added in memory alone, so the
    // file must stay as it was.
    fresh->programs.push_back (stored[0]);
    fresh->deleteCurrentPreset(); // the current program is "Init"
    EXPECT_EQ (fresh->programs.size(), 2u);
    EXPECT_EQ (fresh->getCurrentProgram(), 0);
    EXPECT_EQ (presetFolder.file().loadFileAsString(), fileBefore);
}

TEST_F (ProgramTest, FactoryResetReplacesTheListWithoutApplyingAnything)
{
    auto processor = processorWithPresets (5);
    processor->setCurrentProgram (4);
    setParam (*processor, "q", 0.77f);
    processor->matrixChanged = false;
    const auto before = allRawValues (*processor);
    view.events.clear();

    processor->resetToFactoryPresets();

    EXPECT_EQ (allRawValues (*processor), before);
    // Number 4 stays selected although entry 4 is now a factory preset, so the sound and the entry
    // no longer match.
    EXPECT_EQ (processor->getCurrentProgram(), 4);
    EXPECT_FALSE (processor->matrixChanged.load());
    EXPECT_EQ (view.events, (std::vector<int> { 0 }));
    EXPECT_EQ (processor->getNumPrograms(), 50);

    for (int k = 1; k <= 49; ++k)
        EXPECT_EQ (processor->getProgramName (k), "Preset " + juce::String (k));

    EXPECT_EQ (processor->programs, processor->buildFactoryPresets());
    EXPECT_EQ (PresetFile::read (presetFolder.file()), processor->programs);
}
