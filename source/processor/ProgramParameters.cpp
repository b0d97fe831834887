/*
 * Moves sound values between a preset record and the live parameters, and draws random ones,
 * finding each parameter by its string id. Writes go through setParameterValue, which takes a
 * value in the parameter's own units and normalises it; captures read through rawValue, which
 * needs no conversion back.
 */
#include "processor/ProgramParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>

namespace
{
// Random resonances stop here (see randomizeParameters).
constexpr float maximumRandomResonance = 0.99f;

// An id the state does not know reads as 0, so a capture still completes.
float rawValue (const juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    const auto* value = state.getRawParameterValue (id);
    return value != nullptr ? value->load() : 0.0f;
}

} // namespace

void setParameterValue (juce::AudioProcessorValueTreeState& state, const juce::String& id, float value)
{
    // The host-facing setter expects 0 to 1, so index 2 of a five-entry choice is passed on as
    // 0.5.
    if (auto* parameter = state.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void applyProgramToParameters (juce::AudioProcessorValueTreeState& state, const VornaSynthProgram& program)
{
    for (const auto& p : presetParameterOrder())
        setParameterValue (state, p.data->id, program.valueOf (p));

    setParameterValue (state, monoSynth_str, program.monoSynth ? 1.0f : 0.0f);

    // Stops at the shorter of the two lists; effect parameters beyond the record's values keep
    // their current setting.
    for (int k = 0; k < valueTreeNames.size() && k < (int) program.effectValues.size(); ++k)
        setParameterValue (state, valueTreeNames[k], program.effectValues[(size_t) k]);

    forEachNetworkCell ([&] (int i, int j)
                        { setParameterValue (state, connectionVolumeId (i, j), program.effectConnVol[(size_t) i][(size_t) j]); });
    forEachNetworkCell ([&] (int i, int j)
                        { setParameterValue (state, connectionId (i, j), (float) program.effectConn[(size_t) i][(size_t) j]); });

    for (int n = 0; n < numEffectNodes; ++n)
    {
        setParameterValue (state, EffectCoordXStr + juce::String (n), (float) program.effectCoordX[(size_t) n]);
        setParameterValue (state, EffectCoordYStr + juce::String (n), (float) program.effectCoordY[(size_t) n]);
    }
}

VornaSynthProgram captureProgram (const juce::AudioProcessorValueTreeState& state, const juce::String& name)
{
    return makeProgram (name, [&] (const juce::String& id) { return rawValue (state, id); });
}

void randomizeParameters (juce::AudioProcessorValueTreeState& state, const std::vector<juce::String>& protectedIds,
                          juce::Random& random)
{
    const juce::String masterVolumeId { "volumegen" };

    // The generator advances once per entry that is not a fine tune, so with the same seed,
    // protecting one id leaves the values of the others unchanged.
    for (const auto& p : presetParameterOrder())
    {
        if (p.isFineTune)
            continue;

        const auto r = random.nextFloat(); // drawn before the protection test: a protected id still uses a draw
        const juce::String id { p.data->id };

        if (std::find (protectedIds.begin(), protectedIds.end(), id) != protectedIds.end())
            continue;

        // With limits -12 and 12 and r = 0.75, the span is 24 and the value 18 - 12 = 6.
        const auto span = (float) (p.data->maximum - p.data->minimum);
        auto v = (float) ((double) (span * r) + p.data->minimum);
        // In the last hundredth of resonance an LFO or envelope moving the cutoff pumps the
        // filter's ringing up to its state limit, far above full scale: leave that to the hand.
        if (id == "q" || id == "q2")
            v = std::min (v, maximumRandomResonance);
        setParameterValue (state, id, v);

        // Replaces the value just drawn; a protected master volume was skipped above and keeps its
        // setting.
        if (id == masterVolumeId)
            setParameterValue (state, id, (float) p.data->defaultValue);
    }

    // Outside the loop, so this uses no draw and does not consult protectedIds.
    setParameterValue (state, monoSynth_str, 0.0f);
}
