// A batch worker prepares its processor only when an item's rate, block size or channel count
// differs from the item before, yet every item sounds as it would on a new processor.

#include "RenderToolRunner.h"

#include "BatchWorker.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace vorna::render;
using namespace vorna::test;

namespace
{
struct CountingProcessor : VornaSynthAudioProcessor
{
    int prepares = 0;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override
    {
        ++prepares;
        VornaSynthAudioProcessor::prepareToPlay (sampleRate, samplesPerBlock);
    }
};

struct Setting
{
    double sampleRate;
    int channels;
    int blockSize;
    int expectedPrepares; // after this item
};

BatchItem itemFor (const Setting& setting, const juce::File& output)
{
    BatchItem item;
    item.options.sampleRate = setting.sampleRate;
    item.options.channels = setting.channels;
    item.options.blockSize = setting.blockSize;
    item.options.tailSeconds = 0.1;
    item.notes = notesAsMidi ({ { 60.0, 100.0, 0.0, 0.2 } });
    item.outDir = openFolder (output.getParentDirectory());
    item.output = output.getFileName();
    return item;
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}
} // namespace

TEST (BatchWorker, PreparesOnlyWhenRateBlockOrChannelsChange)
{
    const Setting settings[] {
        { 48000.0, 2, 512, 1 },
        { 48000.0, 2, 512, 1 },
        { 44100.0, 2, 512, 2 },
        { 44100.0, 1, 512, 3 },
        { 44100.0, 1, 512, 3 },
        { 44100.0, 1, 256, 4 },
        { 48000.0, 2, 512, 5 },
    };

    ScratchDirectory scratch;
    CountingProcessor processor;
    BatchWorker worker (processor);
    for (size_t i = 0; i < std::size (settings); ++i)
    {
        worker.render (itemFor (settings[i], scratch.file (juce::String (i) + ".wav")));
        EXPECT_EQ (processor.prepares, settings[i].expectedPrepares) << "item " << i;
    }

    // Unprepared or prepared again, the same settings give the same file.
    EXPECT_EQ (bytesOf (scratch.file ("1.wav")), bytesOf (scratch.file ("0.wav")));
    EXPECT_EQ (bytesOf (scratch.file ("6.wav")), bytesOf (scratch.file ("0.wav")));
    EXPECT_EQ (bytesOf (scratch.file ("4.wav")), bytesOf (scratch.file ("3.wav")));

    const auto first = readWav (scratch.file ("0.wav"));
    EXPECT_GT (first.samples.getMagnitude (0, first.length()), 0.01f);
}

TEST (BatchWorker, APedalOrWheelLeftByOneItemDoesNotReachTheNext)
{
    const Setting setting { 48000.0, 2, 512, 1 };
    ScratchDirectory scratch;

    // Sustain and sostenuto held and the wheel bent at the end of the item: a host would carry them on.
    auto leaving = itemFor (setting, scratch.file ("leaving.wav"));
    for (const auto& message : { juce::MidiMessage::controllerEvent (1, 64, 127), juce::MidiMessage::controllerEvent (1, 66, 127),
                                 juce::MidiMessage::pitchWheel (1, 16383) })
        leaving.notes->events.insert (leaving.notes->events.begin(), MidiEvent { 0, message });

    VornaSynthAudioProcessor reused;
    BatchWorker worker (reused);
    worker.render (leaving);
    worker.render (itemFor (setting, scratch.file ("after.wav")));

    VornaSynthAudioProcessor fresh;
    BatchWorker freshWorker (fresh);
    freshWorker.render (itemFor (setting, scratch.file ("alone.wav")));

    EXPECT_EQ (bytesOf (scratch.file ("after.wav")), bytesOf (scratch.file ("alone.wav")));
    EXPECT_NE (bytesOf (scratch.file ("leaving.wav")), bytesOf (scratch.file ("alone.wav")));
}

// The randomiser measures its sound at the tempo the processor knows; a tempo left by the item
// before must not change how loud the next item's random sound is made.
TEST (BatchWorker, ATempoLeftByOneItemDoesNotReachTheNextRandomSound)
{
    const Setting setting { 44100.0, 2, 512, 1 };
    ScratchDirectory scratch;

    auto fast = itemFor (setting, scratch.file ("fast.wav"));
    fast.notes->ticksPerSecond = 0.0;
    fast.notes->ticksPerQuarter = 480;
    fast.notes->tempoChanges = { { 0, 250000 } }; // 240 bpm

    auto random = itemFor (setting, scratch.file ("after.wav"));
    random.options.randomPatch = 138; // an LFO synced to the tempo
    random.options.seed = 138;

    VornaSynthAudioProcessor reused;
    BatchWorker worker (reused);
    worker.render (fast);
    worker.render (random);

    random.output = "alone.wav";
    VornaSynthAudioProcessor fresh;
    BatchWorker freshWorker (fresh);
    freshWorker.render (random);

    EXPECT_EQ (bytesOf (scratch.file ("after.json")), bytesOf (scratch.file ("alone.json")));
    EXPECT_EQ (bytesOf (scratch.file ("after.wav")), bytesOf (scratch.file ("alone.wav")));
}
