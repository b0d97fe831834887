// Parameter files the renderer writes set the same values again, byte for byte, including values at
// the ends of a parameter's range.

#include "RenderToolRunner.h"

#include "ParameterFile.h"
#include "ProcessorSetup.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace vorna::render;
using namespace vorna::test;

namespace
{
// The text a fresh processor writes after reading the file the given processor wrote.
juce::String roundTripped (VornaSynthAudioProcessor& source, const juce::File& file)
{
    file.replaceWithText (parameterFileText (source, 11));
    VornaSynthAudioProcessor copy;
    applyParameterFile (copy, readParameterFile (copy, file));
    return parameterFileText (copy, 11);
}

void setAllNormalised (juce::AudioProcessor& processor, float normalised)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (normalised);
}
} // namespace

TEST (ParameterRoundTrip, EveryFactoryPresetAndEveryRangeEndReadsBackUnchanged)
{
    ScratchDirectory scratch;
    VornaSynthAudioProcessor processor;
    processor.programs = processor.buildFactoryPresets();
    ASSERT_EQ (processor.getNumPrograms(), 50);
    for (int program = 0; program < processor.getNumPrograms(); ++program)
    {
        processor.setCurrentProgram (program);
        const auto file = scratch.file ("preset" + juce::String (program) + ".json");
        EXPECT_EQ (roundTripped (processor, file), file.loadFileAsString()) << processor.getProgramName (program);
    }

    for (const float end : { 0.0f, 1.0f })
    {
        setAllNormalised (processor, end);
        const auto file = scratch.file ("end" + juce::String (end) + ".json");
        EXPECT_EQ (roundTripped (processor, file), file.loadFileAsString()) << "all parameters at " << end;
    }
}
