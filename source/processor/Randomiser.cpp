#include "PluginProcessor.h"

#include "processor/ChordProbe.h"
#include "processor/ProgramParameters.h"

#include <algorithm>

namespace
{
const juce::String masterVolumeId { "volumegen" };

// Where a levelled random sound lands, measured like ChordLevel on the voices' sum and scaled by
// the master volume: the loudness of the factory presets' chords, peaks kept clear of the clipper.
constexpr float targetLoudness = 0.2f;
constexpr float peakCeiling = 0.5f;

float masterVolumeFor (const ChordLevel& level, float maximum)
{
    if (level.peak <= 0.0f)
        return maximum;
    const auto byLoudness = level.loudness > 0.0f ? targetLoudness / level.loudness : maximum;
    return std::min ({ byLoudness, peakCeiling / level.peak, maximum });
}
} // namespace

void VornaSynthAudioProcessor::randomizeParam()
{
    randomizeParam (juce::Random::getSystemRandom());
}

void VornaSynthAudioProcessor::randomizeParam (juce::Random& random)
{
    randomizeParameters (treeState, randomizeFilterList, random);

    // Drawn values make sounds from inaudible to clipping; the master volume, which colours
    // nothing, brings the new sound to the factory presets' level. A marked one is the user's.
    if (std::find (randomizeFilterList.begin(), randomizeFilterList.end(), masterVolumeId) != randomizeFilterList.end())
        return;

    auto* master = treeState.getParameter (masterVolumeId);
    const auto level = measureChordLevel (parameters, waveTables);
    setParameterValue (treeState, masterVolumeId, masterVolumeFor (level, master->getNormalisableRange().end));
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
