#include "PluginProcessor.h"

#include "processor/AudibleRedraw.h"
#include "processor/ChordProbe.h"
#include "processor/ProgramParameters.h"

#include <algorithm>

namespace
{
const juce::String masterVolumeId { "volumegen" };

// Where a levelled random sound lands, measured like ChordLevel and scaled by the master volume:
// the factory presets' typical chord loudness (-20 dBFS over its first second), peaks kept 6 dB
// clear of the clipper. A sound whose spikes would hold its body below the quietest
// presets (-30 dBFS) may bring its peak up to 4 dB below full scale to reach them.
constexpr float targetLoudness = 0.1f;
constexpr float peakCeiling = 0.5f;
constexpr float quietestLoudness = 0.0316f;
constexpr float spikyPeakCeiling = 0.63f;

// A sound more than this far below the target at the highest master volume gets its quiet values
// drawn again, a sound whose spikes hold it below the quietest presets its spiky ones: at most two
// rounds, each measured anew.
constexpr float shortfallToRedraw = 0.5f;
constexpr int redrawSteps = 2;

bool isMarked (const std::vector<juce::String>& marked, const juce::String& id)
{
    return std::find (marked.begin(), marked.end(), id) != marked.end();
}

float masterVolumeFor (const ChordLevel& level, float maximum)
{
    if (level.peak <= 0.0f)
        return maximum;
    const auto byLoudness = level.loudness > 0.0f ? targetLoudness / level.loudness : maximum;
    auto byPeak = peakCeiling / level.peak;
    if (level.loudness * byPeak < quietestLoudness)
        byPeak = std::min (quietestLoudness / level.loudness, spikyPeakCeiling / level.peak);
    return std::min ({ byLoudness, byPeak, maximum });
}

// The sound's body, not its spikes: those are left to the peak ceilings.
bool tooQuietAt (const ChordLevel& level, float maximum)
{
    return level.loudness * maximum < targetLoudness * shortfallToRedraw;
}

// Loud enough in its body, but its spikes hold the master volume down below the quietest presets.
bool tooSpikyAt (const ChordLevel& level, float maximum)
{
    return level.loudness * masterVolumeFor (level, maximum) < quietestLoudness;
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
    if (isMarked (randomizeFilterList, masterVolumeId))
        return;

    const auto maximum = treeState.getParameter (masterVolumeId)->getNormalisableRange().end;
    auto level = measureChordLevel (*this);

    for (int step = 1; step <= redrawSteps; ++step)
    {
        const auto changed = tooQuietAt (level, maximum) ? redrawQuietValues (treeState, randomizeFilterList, random, step)
                             : tooSpikyAt (level, maximum) ? redrawSpikyValues (treeState, randomizeFilterList, random)
                                                          : false;
        if (! changed)
            break;
        level = measureChordLevel (*this);
    }

    setParameterValue (treeState, masterVolumeId, masterVolumeFor (level, maximum));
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
