// A parameter file the renderer writes, read back by a fresh processor, gives the same file again, byte
// for byte, and the same render: for every factory preset and for many random patches.

#include "RenderToolRunner.h"

#include "BatchManifest.h"
#include "ParameterFile.h"
#include "ProcessorSetup.h"
#include "RenderSession.h"
#include "SoundSetup.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace vorna::render;
using namespace vorna::test;

namespace
{
struct Rendered
{
    juce::String parameterFile;
    juce::MemoryBlock wav;
};

// Two overlapping notes, long enough for every envelope, LFO and effect to leave its mark.
MidiFileData twoNotes()
{
    return notesAsMidi ({ { 48.0, 100.0, 0.0, 0.25 }, { 55.0, 90.0, 0.1, 0.25 } });
}

RenderOptions renderOptions()
{
    RenderOptions options;
    options.sampleRate = 22050.0;
    options.tailSeconds = 0.25;
    options.format = SampleFormat::float32;
    return options;
}

// Renders with a processor already set to its sound, as the renderer does after configureSound.
Rendered renderAndDescribe (VornaSynthAudioProcessor& processor, const RenderOptions& options, std::optional<juce::int64> seed)
{
    Rendered result { parameterFileText (processor, seed), {} };
    const auto midi = twoNotes();
    prepareForRendering (processor, options);
    RenderSession session (processor, midi, options);

    {
        // The writer completes the header when it goes.
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
            new juce::MemoryOutputStream (result.wav, false), options.sampleRate, (unsigned int) options.channels, 32, {}, 0));
        session.render (*writer, [] (double) {});
    }
    return result;
}

// The file written for a sound, read into a fresh processor by --params and written again.
Rendered readBack (const ScratchDirectory& scratch, const Rendered& original)
{
    const auto file = scratch.file ("sound.json");
    file.replaceWithText (original.parameterFile);

    auto options = renderOptions();
    options.paramsFile = file.getFullPathName();
    VornaSynthAudioProcessor fresh;
    const auto sound = configureSound (fresh, options, scratch.dir);
    return renderAndDescribe (fresh, options, sound.seed);
}

void expectSame (const Rendered& original, const Rendered& again, const juce::String& what)
{
    EXPECT_EQ (again.parameterFile, original.parameterFile) << what;
    EXPECT_GT (original.wav.getSize(), 20000u) << what;
    EXPECT_TRUE (again.wav == original.wav) << what << " renders differently after the round trip";
}
} // namespace

TEST (ParameterRoundTrip, EveryFactoryPresetComesBackExactly)
{
    ScratchDirectory scratch;
    VornaSynthAudioProcessor reference;
    const auto presets = reference.buildFactoryPresets();
    ASSERT_EQ (presets.size(), 49u);

    for (int program = 1; program <= (int) presets.size(); ++program)
    {
        VornaSynthAudioProcessor processor;
        processor.programs = presets;
        processor.setCurrentProgram (program);
        auto options = renderOptions();
        options.seed = program;
        const auto sound = configureSound (processor, options, scratch.dir);
        const auto original = renderAndDescribe (processor, options, sound.seed);
        expectSame (original, readBack (scratch, original), "preset " + juce::String (program));
    }
}

TEST (ParameterRoundTrip, RandomPatchesComeBackExactly)
{
    ScratchDirectory scratch;
    for (juce::int64 seed = 1; seed <= 200; ++seed)
    {
        VornaSynthAudioProcessor processor;
        auto options = renderOptions();
        options.randomPatch = seed * 7919;
        options.seed = seed;
        const auto sound = configureSound (processor, options, scratch.dir);
        const auto original = renderAndDescribe (processor, options, sound.seed);
        expectSame (original, readBack (scratch, original), "random patch " + juce::String (*options.randomPatch));
    }
}
