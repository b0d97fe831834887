/*
 * Turns the catalogue's rows into host parameters and files a pointer to each one's live value in
 * the list of its section. The creation paths end in addParameter, which registers the parameter
 * with the state tree and then fetches the pointer. Readers find a value by its position in a
 * list, so the order of the push_back calls is part of the contract, and it also sets the order in
 * which the processor lists its parameters. createAllParameters appends, so it must run once per
 * object.
 */
#include "PluginParameters.h"

#include "EarRange.h"
#include "FiniteParameter.h"
#include "ParameterNames.h"

namespace
{
// The 1 is JUCE's version hint for the parameter, which Audio Unit builds use when ordering
// parameters.
juce::ParameterID idOf (const char* id) { return { id, 1 }; }

juce::String nameOf (const char* id) { return ParameterNames::hostName (id); }

std::unique_ptr<juce::AudioParameterFloat> makeFloat (const char* id, juce::NormalisableRange<float> linear, float defaultValue)
{
    // The final range is settled first, so that the text functions are built for the range the
    // parameter really has. The attributes must also be made before the range is moved away below.
    auto range = EarRange::forParameter (id, linear);
    const auto attributes = ParameterNames::floatAttributes (id, range);
    return std::make_unique<FiniteFloatParameter> (idOf (id), nameOf (id), std::move (range), defaultValue, attributes);
}
} // namespace

std::atomic<float>* PluginParameters::addParameter (std::unique_ptr<juce::RangedAudioParameter> parameter)
{
    // The id is copied out first because the next line gives the parameter to the tree and leaves
    // this pointer empty.
    const auto id = parameter->paramID;
    treeState->createAndAddParameter (std::move (parameter));
    return treeState->getRawParameterValue (id);
}

// The step comes from the caller, because some tables store it in their kind field while glide
// needs its own. The skew of 1 keeps the starting range linear.
std::atomic<float>* PluginParameters::addSteppedFloat (const ParametersData& data, float interval)
{
    return addParameter (makeFloat (data.id,
                                    juce::NormalisableRange<float> ((float) data.minimum, (float) data.maximum, interval, 1.0f, false),
                                    (float) data.defaultValue));
}

std::atomic<float>* PluginParameters::setparamaterAdaptor (const ParametersData& data, int kind)
{
    // Kind 2 is a wave choice: the row's range and default are ignored and the first entry is the
    // default. Kind 1 is a whole number, and other kinds become a float in steps of 0.01.
    if (kind == 2)
        return addParameter (std::make_unique<FiniteChoiceParameter> (idOf (data.id), nameOf (data.id), waveChoice_str, 0));

    if (kind == 1)
        return addParameter (std::make_unique<FiniteIntParameter> (idOf (data.id), nameOf (data.id),
                                                                        (int) data.minimum, (int) data.maximum,
                                                                        (int) data.defaultValue, ParameterNames::intAttributes (data.id)));

    return addParameter (makeFloat (data.id, { (float) data.minimum, (float) data.maximum, 0.01f }, (float) data.defaultValue));
}

void PluginParameters::createAllParameters()
{
    // Envelope rows are created as floats whatever their kind says, while the filter and
    // oscillator rows below let it select the type.
    for (int t = 0; t < 2; ++t)
        for (const auto& row : envAmpParData[(size_t) t])
            ampEnvParams[t].push_back (setparamaterAdaptor (row, 0));

    for (int t = 0; t < 2; ++t)
        for (const auto& row : envFilterParData[(size_t) t])
            filterEnvParams[t].push_back (setparamaterAdaptor (row, 0));

    for (int t = 0; t < 2; ++t)
        for (const auto& row : fiterParData[(size_t) t])
            filterParams[t].push_back (setparamaterAdaptor (row, (int) row.kind));

    for (int t = 0; t < 2; ++t)
        for (const auto& row : oscGenParData[(size_t) t])
            oscParams[t].push_back (setparamaterAdaptor (row, (int) row.kind));

    for (int c = 0; c < 2; ++c)
    {
        for (int l = 0; l < 3; ++l)
        {
            const auto& table = LFOParData[(size_t) (3 * c + l)];
            auto& pointers = lfoParams[3 * c + l];
            // In this table kind is the step size, not the type selector that setparamaterAdaptor
            // expects, so the two helpers cannot be swapped.
            pointers.push_back (addSteppedFloat (table[0], table[0].kind));
            // The default 6 is an index counted from 0, so it picks the seventh sync value.
            pointers.push_back (addParameter (std::make_unique<FiniteChoiceParameter> (
                idOf (table[1].id), nameOf (table[1].id), syncValuesString, 6)));
            pointers.push_back (addSteppedFloat (table[2], table[2].kind));
            pointers.push_back (addParameter (std::make_unique<FiniteChoiceParameter> (
                idOf (table[3].id), nameOf (table[3].id), LFOWaveStringArray, 0)));
            // The switch goes to a list per chain, not to the LFO's own list. Each lfoParams entry
            // therefore holds four pointers (rate, sync rate, depth, wave), and the switch of LFO
            // l in chain c is lfoSyncParams[c][l].
            const auto& syncRow = table.back();
            lfoSyncParams[c].push_back (addParameter (
                std::make_unique<FiniteBoolParameter> (idOf (syncRow.id), nameOf (syncRow.id), false)));
        }
    }

    // The last row is a switch and is added separately afterwards, so positions in delayParams
    // still match the table's rows.
    for (size_t r = 0; r + 1 < DelayParData.size(); ++r)
        delayParams.push_back (addSteppedFloat (DelayParData[r], DelayParData[r].kind));
    delayParams.push_back (addParameter (std::make_unique<FiniteBoolParameter> (
        idOf (DelayParData.back().id), nameOf (DelayParData.back().id), false)));

    for (const auto& row : ReverbParData)
        reverbParams.push_back (addSteppedFloat (row, row.kind));

    for (const auto& row : ChorusFlangerParData)
        chorusParams.push_back (addSteppedFloat (row, row.kind));

    // Row 3 is named "Glide" in the names table. It gets a step of 0.0001 in place of the table's,
    // so this index must follow if the rows move.
    constexpr size_t glideRow = 3;
    for (size_t r = 0; r < AlgorithmParData.size(); ++r)
        algorithmParams.push_back (addSteppedFloat (AlgorithmParData[r], r == glideRow ? 0.0001f : AlgorithmParData[r].kind));

    monoParam = addParameter (std::make_unique<FiniteBoolParameter> (
        juce::ParameterID { monoSynth_str, 1 }, ParameterNames::hostName (monoSynth_str), false));
}
