#pragma once

// One preset (a host "program"): a complete snapshot of the sound, and the fixed walk over the
// 88 synthesiser values that the preset file, the factory table, program switching, saving and
// the randomiser all share.

#include "shared/SharedConstants.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

// One entry of the preset parameter order: which table row it is and where a record keeps it.
struct PresetParameter
{
    enum class List { envAmp, envFilter, filter, oscGen, lfo, lfoSync, delay, reverb, chorusFlanger, algorithm };

    const ParametersData* data; // the row of the constant table (id, range, default)
    List list;                  // the record field that holds the value
    int set;                    // 0 or 1 for the two-set fields, else 0
    int group;                  // LFO group 0..2 for lfo and lfoSync, else 0
    int index;                  // position of the value inside its list
    bool isFineTune;            // fourth entry of an oscillator table: never randomised
};

// The 88 entries in the preset parameter order: envelope tables (amp 1, amp 2, filter 1, filter 2),
// filters 1 and 2, oscillators 1 and 2, the six LFO tables (each group's sync switch last),
// delay, reverb, chorus/flanger and algorithm tables. Sizes come from the constant tables.
const std::vector<PresetParameter>& presetParameterOrder();

// Calls f (i, j) for every cell of the 12 x 12 network tables, row by row: the order of the
// connection and connection-volume keys in the preset file and of their parameters.
template <typename Fn>
void forEachNetworkCell (Fn&& f)
{
    for (int i = 0; i < numEffectNodes; ++i)
        for (int j = 0; j < numEffectNodes; ++j)
            f (i, j);
}

// A stored connection or node position as an int: truncated towards zero, and defined for values
// outside int's range and for NaN (which give the nearest int and 0).
inline int truncateTowardZero (float v)
{
    if (! std::isfinite (v))
        return 0;

    constexpr auto lowest = -2147483648.0f;
    constexpr auto highest = 2147483520.0f; // the largest float below 2^31
    return (int) (v < lowest ? lowest : (v > highest ? highest : v));
}

struct VornaSynthProgram
{
    explicit VornaSynthProgram (const juce::String& presetName);

    juce::String name;
    std::array<std::vector<float>, 2> oscGen;
    std::array<std::vector<float>, 2> envAmp;
    std::array<std::vector<float>, 2> envFilter;
    std::array<std::vector<float>, 2> filter;
    std::array<std::array<std::vector<float>, 3>, 2> lfo; // rate, rate sync choice, depth, wave type
    std::array<std::vector<float>, 2> lfoSync;            // sync switches of groups 0, 1, 2
    std::vector<float> delay;
    std::vector<float> reverb;
    std::vector<float> chorusFlanger;
    std::vector<float> algorithm;
    std::vector<float> effectValues;                 // one per valueTreeNames entry
    std::vector<std::vector<int>> effectConn;        // 12 x 12, row = source node
    std::vector<std::vector<float>> effectConnVol;   // 12 x 12
    std::vector<int> effectCoordX;                   // 12
    std::vector<int> effectCoordY;                   // 12
    bool monoSynth = false;

    // The list that holds the value of entry p.
    std::vector<float>& listFor (const PresetParameter& p);
    const std::vector<float>& listFor (const PresetParameter& p) const;

    // Appends v to the list of entry p (records are filled by walking the order front to back).
    void append (const PresetParameter& p, float v) { listFor (p).push_back (v); }

    // The stored value of entry p, 0 when the record does not hold it.
    float valueOf (const PresetParameter& p) const;

    bool operator== (const VornaSynthProgram& other) const;
    bool operator!= (const VornaSynthProgram& other) const { return ! (*this == other); }
};

// A record named `name` whose every value is read by parameter id, in the record's own order;
// connections and node positions are truncated towards zero.
VornaSynthProgram makeProgram (const juce::String& name, const std::function<float (const juce::String& id)>& valueOf);
