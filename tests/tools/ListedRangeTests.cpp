// The range ends --list-params shows are accepted by --set, though printed and read back as doubles
// they lie a hair outside the float ends.

#include "RenderToolRunner.h"

#include "ProcessorSetup.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace vorna::render;
using namespace vorna::test;

TEST (ListedRanges, MinimaAndMaximaAreAcceptedAsSettings)
{
    VornaSynthAudioProcessor processor;
    int checked = 0;
    for (const auto& line : juce::StringArray::fromLines (describeParameters (processor)))
    {
        const auto fields = juce::StringArray::fromTokens (line, "\t", {});
        if (fields.size() < 4)
            continue;
        for (const auto& end : { fields[2], fields[3] })
        {
            EXPECT_NO_THROW (applySetting (processor, fields[0], end)) << fields[0] << "=" << end;
            ++checked;
        }
    }
    EXPECT_EQ (checked, 2 * 466);
}
