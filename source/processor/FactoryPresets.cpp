/*
 * Builds the factory presets as complete programs from the rows of the param table.
 * factoryDefaultsFrom reads the defaults of the effect and connection volume parameters from the
 * state; makeFactoryPreset then fills a program from one row, adds those defaults, wires a fixed
 * effect chain and carries delay, reverb and chorus values into the network's effect values. The
 * order matters: the defaults must be in place before setEffectValue overwrites some of them.
 */
#include "processor/FactoryPresets.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
// Node positions of the factory network: In, the ten effects (nodes 4 to 9 in a row), Out.
constexpr int factoryCoordX[numEffectNodes] { 100, 650, 400, 250, 160, 250, 340, 430, 520, 610, 700, 900 };
constexpr int factoryCoordY[numEffectNodes] { 100, 100, 100, 100, 250, 250, 250, 250, 250, 250, 250, 100 };

// The chain In (0) -> Chorus (3) -> Delay (2) -> Reverb (1) -> Out (11).
constexpr int factoryConnections[][2] { { 0, 3 }, { 3, 2 }, { 2, 1 }, { 1, 11 } };

void setEffectValue (VornaSynthProgram& program, const char* id, float value)
{
    const auto index = valueTreeNames.indexOf (id);
    jassert (index >= 0);

    // jassert does nothing in release builds, where an unknown id is skipped here instead of being
    // used as a negative index.
    if (index >= 0)
        program.effectValues[(size_t) index] = value;
}
} // namespace

FactoryDefaults factoryDefaultsFrom (const juce::AudioProcessorValueTreeState& state)
{
    FactoryDefaults defaults;

    for (const auto& id : valueTreeNames)
    {
        const auto* parameter = state.getParameter (id);
        // A missing parameter still adds a 0, so that positions stay in step with valueTreeNames,
        // which setEffectValue looks ids up in. These values are in real units, while the
        // connection volumes below stay normalised.
        defaults.effectValues.push_back (parameter != nullptr ? parameter->convertFrom0to1 (parameter->getDefaultValue()) : 0.0f);
    }

    defaults.connectionVolumes.assign (numEffectNodes, std::vector<float> (numEffectNodes, 0.0f));

    for (int i = 0; i < numEffectNodes; ++i)
        for (int j = 0; j < numEffectNodes; ++j)
            if (const auto* parameter = state.getParameter (connectionVolumeId (i, j)))
                defaults.connectionVolumes[(size_t) i][(size_t) j] = parameter->getDefaultValue();

    return defaults;
}

VornaSynthProgram makeFactoryPreset (int k, const FactoryDefaults& defaults)
{
    jassert (k >= 1 && k <= (int) param.size());
    const auto& row = param[(size_t) (k - 1)];

    VornaSynthProgram program ("Preset " + juce::String (k));

    // After the loop, index stands just past the ordered parameters, on the mono flag, so a row
    // must hold one value more than presetParameterOrder has entries.
    size_t index = 0;
    for (const auto& p : presetParameterOrder())
        program.append (p, row[index++]);

    program.monoSynth = row[index] != 0.0f;

    // The shorter of the two lengths bounds the copy, so empty defaults leave the program's own
    // values alone.
    for (size_t m = 0; m < program.effectValues.size() && m < defaults.effectValues.size(); ++m)
        program.effectValues[m] = defaults.effectValues[m];

    for (size_t i = 0; i < program.effectConnVol.size() && i < defaults.connectionVolumes.size(); ++i)
        for (size_t j = 0; j < program.effectConnVol[i].size() && j < defaults.connectionVolumes[i].size(); ++j)
            program.effectConnVol[i][j] = defaults.connectionVolumes[i][j];

    for (auto& cells : program.effectConn)
        std::fill (cells.begin(), cells.end(), 0);

    for (const auto& c : factoryConnections)
        program.effectConn[(size_t) c[0]][(size_t) c[1]] = 1;

    // The synthesiser-level delay, reverb and chorus values drive the network's effects.
    const auto& delay = program.delay;
    setEffectValue (program, "DELAYDREYWETDELAY", delay[0]);
    setEffectValue (program, "DELAYTIMEDELAY", delay[1]);
    setEffectValue (program, "DELAYTIMEDELAYSYNC", delay[2]);
    setEffectValue (program, "DELAYFEEDBACKDELAY", delay[3]);
    setEffectValue (program, "DELAYSYNC", delay[4]);

    const auto& reverb = program.reverb;
    setEffectValue (program, "REVERBWETLEVEL", reverb[0]);
    setEffectValue (program, "REVERBROOMSIZE", reverb[1]);
    setEffectValue (program, "REVERBDAMPING", reverb[2]);
    setEffectValue (program, "REVERBWIDTH", reverb[3]);

    const auto& chorus = program.chorusFlanger;
    setEffectValue (program, "CHORUSMIX", chorus[0]);
    setEffectValue (program, "CHORUSDEPTH", chorus[1]);
    setEffectValue (program, "CHORUSRATE", chorus[2]);
    // The row's chorus values have the phase at 3, so the feedback is element 4.
    setEffectValue (program, "CHORUSFEEDBACK", chorus[4]);

    for (int n = 0; n < numEffectNodes; ++n)
    {
        program.effectCoordX[(size_t) n] = factoryCoordX[n];
        program.effectCoordY[(size_t) n] = factoryCoordY[n];
    }

    return program;
}

std::vector<VornaSynthProgram> makeFactoryPresets (const FactoryDefaults& defaults)
{
    std::vector<VornaSynthProgram> presets;
    presets.reserve (param.size());

    // Presets are numbered from 1, so "Preset 1" lands at index 0 of the result.
    for (int k = 1; k <= (int) param.size(); ++k)
        presets.push_back (makeFactoryPreset (k, defaults));

    return presets;
}
