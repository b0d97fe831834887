#include "PluginProcessor.h"

#include "processor/ProgramParameters.h"

#include <algorithm>

void VornaSynthAudioProcessor::randomizeParam()
{
    randomizeParam (juce::Random::getSystemRandom());
}

void VornaSynthAudioProcessor::randomizeParam (juce::Random& random)
{
    randomizeParameters (treeState, randomizeFilterList, random);
}

void VornaSynthAudioProcessor::addRandomizeFilter (juce::String id, bool add)
{
    if (add)
    {
        randomizeFilterList.push_back (id);
        return;
    }

    const auto found = std::find (randomizeFilterList.begin(), randomizeFilterList.end(), id);

    if (found != randomizeFilterList.end())
        randomizeFilterList.erase (found);
}
