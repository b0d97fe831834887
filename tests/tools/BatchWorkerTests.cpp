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
    item.output = output;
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
