/*
 * Defines one walk over the voice values and uses it to fill, read and compare preset records. The
 * walk is built once from the constant tables; an entry names a list and a position in it, and
 * listFor turns that into the vector itself. makeProgram starts from a record with empty voice
 * lists, appends along the walk, then overwrites the effect values, connections and node positions
 * that the constructor has already sized. Append order and entry index must agree, or valueOf
 * would return another parameter's value.
 */
#include "processor/VornaSynthProgram.h"

namespace
{
std::vector<PresetParameter> buildPresetParameterOrder()
{
    using List = PresetParameter::List;
    std::vector<PresetParameter> order;

    auto addTable = [&order] (const std::vector<ParametersData>& table, List list, int set)
    {
        // Entries keep the address of their row, so the tables must outlive the order and never
        // grow; they are const globals.
        for (size_t i = 0; i < table.size(); ++i)
            order.push_back ({ &table[i], list, set, 0, (int) i, false });
    };

    for (int s = 0; s < 2; ++s) addTable (envAmpParData[(size_t) s], List::envAmp, s);
    for (int s = 0; s < 2; ++s) addTable (envFilterParData[(size_t) s], List::envFilter, s);
    for (int s = 0; s < 2; ++s) addTable (fiterParData[(size_t) s], List::filter, s);

    for (int s = 0; s < 2; ++s)
    {
        const auto& table = oscGenParData[(size_t) s];
        for (size_t i = 0; i < table.size(); ++i)
            order.push_back ({ &table[i], List::oscGen, s, 0, (int) i, i == 3 });
    }

    for (int s = 0; s < 2; ++s)
    {
        for (int g = 0; g < 3; ++g)
        {
            // Tables lie set by set: set 1, group 2 reads table 3 * 1 + 2 = 5. Its last row goes
            // to lfoSync[1] at index 2, the group number, because the three groups of a set share
            // that list.
            const auto& table = LFOParData[(size_t) (3 * s + g)];
            const auto last = table.size() - 1;
            for (size_t i = 0; i < last; ++i)
                order.push_back ({ &table[i], List::lfo, s, g, (int) i, false });
            order.push_back ({ &table[last], List::lfoSync, s, g, g, false });
        }
    }

    addTable (DelayParData, List::delay, 0);
    addTable (ReverbParData, List::reverb, 0);
    addTable (ChorusFlangerParData, List::chorusFlanger, 0);
    addTable (AlgorithmParData, List::algorithm, 0);
    return order;
}
} // namespace

const std::vector<PresetParameter>& presetParameterOrder()
{
    static const std::vector<PresetParameter> order = buildPresetParameterOrder();
    return order;
}

// The voice lists start empty because append only grows them; the effect lists start at full size
// because makeProgram assigns them by index.
VornaSynthProgram::VornaSynthProgram (const juce::String& presetName)
    : name (presetName),
      effectValues ((size_t) valueTreeNames.size(), 0.0f),
      effectConn (numEffectNodes, std::vector<int> (numEffectNodes, 0)),
      effectConnVol (numEffectNodes, std::vector<float> (numEffectNodes, 0.95f)),
      effectCoordX (numEffectNodes, 0),
      effectCoordY (numEffectNodes, 0)
{
}

std::vector<float>& VornaSynthProgram::listFor (const PresetParameter& p)
{
    using List = PresetParameter::List;
    const auto s = (size_t) p.set;

    switch (p.list)
    {
        case List::envAmp:        return envAmp[s];
        case List::envFilter:     return envFilter[s];
        case List::filter:        return filter[s];
        case List::oscGen:        return oscGen[s];
        case List::lfo:           return lfo[s][(size_t) p.group];
        case List::lfoSync:       return lfoSync[s];
        case List::delay:         return delay;
        case List::reverb:        return reverb;
        case List::chorusFlanger: return chorusFlanger;
        case List::algorithm:     break;
    }
    return algorithm;
}

const std::vector<float>& VornaSynthProgram::listFor (const PresetParameter& p) const
{
    // The other overload only picks a member and writes nothing, so casting const away here
    // modifies no record.
    return const_cast<VornaSynthProgram*> (this)->listFor (p);
}

float VornaSynthProgram::valueOf (const PresetParameter& p) const
{
    const auto& list = listFor (p);
    // In a new record the lists are empty, so even index 0 is past the end and reads as 0.
    return p.index < (int) list.size() ? list[(size_t) p.index] : 0.0f;
}

bool VornaSynthProgram::operator== (const VornaSynthProgram& o) const
{
    // Floats compare exactly, so a tiny rounding difference counts as a change, and a NaN makes a
    // record unequal even to itself.
    return name == o.name && oscGen == o.oscGen && envAmp == o.envAmp && envFilter == o.envFilter
        && filter == o.filter && lfo == o.lfo && lfoSync == o.lfoSync && delay == o.delay
        && reverb == o.reverb && chorusFlanger == o.chorusFlanger && algorithm == o.algorithm
        && effectValues == o.effectValues && effectConn == o.effectConn && effectConnVol == o.effectConnVol
        && effectCoordX == o.effectCoordX && effectCoordY == o.effectCoordY && monoSynth == o.monoSynth;
}

VornaSynthProgram makeProgram (const juce::String& name, const std::function<float (const juce::String& id)>& valueOf)
{
    VornaSynthProgram program (name);

    // Needs the fresh record made above: a second walk would append its values behind the first
    // ones, where no entry's index points.
    for (const auto& p : presetParameterOrder())
        program.append (p, valueOf (p.data->id));

    program.monoSynth = valueOf (monoSynth_str) != 0.0f;

    for (int k = 0; k < valueTreeNames.size(); ++k)
        program.effectValues[(size_t) k] = valueOf (valueTreeNames[k]);

    forEachNetworkCell ([&] (int i, int j)
                        {
                            program.effectConnVol[(size_t) i][(size_t) j] = valueOf (connectionVolumeId (i, j));
                            program.effectConn[(size_t) i][(size_t) j] = truncateTowardZero (valueOf (connectionId (i, j)));
                        });

    for (int n = 0; n < numEffectNodes; ++n)
    {
        program.effectCoordX[(size_t) n] = truncateTowardZero (valueOf (EffectCoordXStr + juce::String (n)));
        program.effectCoordY[(size_t) n] = truncateTowardZero (valueOf (EffectCoordYStr + juce::String (n)));
    }

    return program;
}
