/*
 * Builds one map from parameter id to host-visible name and unit, and answers the public lookups
 * from it. Three passes fill the map: effects by their fx id, wires and node positions by
 * generated ids, and voice parameters by row position in the catalogue's tables. Lookups go
 * through find, which falls back to the bare id without a unit. The attribute functions then
 * choose, from the unit or from the id's family, how a value turns into text and how typed text
 * turns back into a value, so the two directions must be kept in step.
 */
#include "ParameterNames.h"

#include "shared/SharedConstants.h"

#include <map>

namespace ParameterNames
{
namespace
{
using ValueText::Unit;

// A row may give the name alone, as in { "Chorus Depth" }; the unit then stays none and the value
// is shown as a plain number.
struct HostName
{
    juce::String name;
    Unit unit = Unit::none;
};

using NameTable = std::map<juce::String, HostName>;

// The effects of the network, in the words of their panels.
void addEffectNames (NameTable& names)
{
    // Rows are keyed by fx id, so their order here is free. Marking a row percent makes
    // floatAttributes show the value times 100, so the mark fits only values held as 0..1.
    const std::pair<fx::Id, HostName> effects[] = {
        { fx::CHORUSRATE, { "Chorus Rate", Unit::hertz } },
        { fx::CHORUSDEPTH, { "Chorus Depth" } },
        { fx::CHORUSDELAY, { "Chorus Delay", Unit::milliseconds } },
        { fx::CHORUSFEEDBACK, { "Chorus Feedback" } },
        { fx::CHORUSMIX, { "Chorus Dry/Wet", Unit::percent } },
        { fx::REVERBROOMSIZE, { "Reverb Room Size" } },
        { fx::REVERBDAMPING, { "Reverb Damping" } },
        { fx::REVERBWETLEVEL, { "Reverb Wet Level" } },
        { fx::REVERBDRYLEVEL, { "Reverb Dry Level" } },
        { fx::REVERBWIDTH, { "Reverb Width" } },
        { fx::REVERBINST, { "Reverb No Tail" } },
        { fx::DELAYDREYWETDELAY, { "Delay Dry/Wet", Unit::percent } },
        { fx::DELAYTIMEDELAY, { "Delay Time", Unit::seconds } },
        { fx::DELAYTIMEDELAYSYNC, { "Delay Sync Time" } },
        { fx::DELAYFEEDBACKDELAY, { "Delay Feedback" } },
        { fx::DELAYSYNC, { "Delay Sync" } },
        { fx::PHASERDEPTH, { "Phaser Depth" } },
        { fx::PHASERPEEDBAC, { "Phaser Feedback" } },
        { fx::PHASERMIX, { "Phaser Dry/Wet" } },
        { fx::PHASERDECAY, { "Phaser Center", Unit::hertz } },
        { fx::PHASERRATE, { "Phaser Rate", Unit::hertz } },
        { fx::DISTMODE, { "Distortion Mode" } },
        { fx::DISTDRIVE, { "Distortion Drive" } },
        { fx::DISTMIX, { "Distortion Dry/Wet" } },
        { fx::DISTTRESHOLD, { "Distortion Threshold" } },
        { fx::DISTCUTOFF, { "Distortion Cutoff", Unit::hertz } },
        { fx::PITCHVALUE, { "Pitch Shift Amount" } },
        { fx::PITCHSLIDEVALUE, { "Pitch Shift Slide" } },
        { fx::PITCHMUSICALSET, { "Pitch Shift Musical" } },
        { fx::PITCHMUSICALOCTAVE, { "Pitch Shift Octave" } },
        { fx::PITCHMUSICALFINE, { "Pitch Shift Semitones" } },
        { fx::RATEDECIMATOR, { "Decimator Rate" } },
        { fx::BITDECIMATOR, { "Decimator Bits" } },
        { fx::CUTOFFDECIMATOR, { "Decimator Cutoff", Unit::hertz } },
        { fx::COMBFILTERDELAY, { "Comb Filter Delay" } },
        { fx::COMBFILTERLFOWAVE, { "Comb Filter Wave" } },
        { fx::COMBFILTERDEPTH, { "Comb Filter Depth" } },
        { fx::COMBFILTERLFOFREQ, { "Comb Filter Rate", Unit::hertz } },
        { fx::COMBFILTERLFOFREQSYNC, { "Comb Filter Sync Rate" } },
        { fx::COMBFILTERSYNC, { "Comb Filter Sync" } },
        { fx::REPEATERDIVIDE, { "Repeater Divide" } },
        { fx::REPEATEFADOUT, { "Repeater Fade Out" } },
        { fx::LFOFREQ, { "Effect LFO Rate", Unit::hertz } },
        { fx::LFODEPTH, { "Effect LFO Depth" } },
        { fx::LFOWAVETYPE, { "Effect LFO Wave" } },
        { fx::LFOSYNC, { "Effect LFO Sync" } },
        { fx::LFOSYNCFREQ, { "Effect LFO Sync Rate" } },
        { fx::FILTERAPPLYEFFECT, { "Effect Filter On" } },
        { fx::TREMOLOFWAVE, { "Tremolo Wave" } },
        { fx::TREMOLOFREQ, { "Tremolo Rate", Unit::hertz } },
        { fx::TREMOLODEPTH, { "Tremolo Depth" } },
        { fx::TREMOLOSYNC, { "Tremolo Sync" } },
        { fx::TREMOLOFREQSYNC, { "Tremolo Sync Rate" } },
        { fx::RINGLOFWAVE, { "Ring Mod Wave" } },
        { fx::RINGLOFREQ, { "Ring Mod Frequency", Unit::hertz } },
        { fx::RINGODEPTH, { "Ring Mod Depth" } },
        { fx::RINGMUSICALSET, { "Ring Mod Musical" } },
        { fx::RINGMUSICALNOTE, { "Ring Mod Note" } },
        { fx::RINGMUSICALOCTAVE, { "Ring Mod Octave" } },
        { fx::RINGMUSICALFINE, { "Ring Mod Fine Tune" } },
        { fx::VIBRATOWIDTH, { "Vibrato Width" } },
        { fx::VIBRATOLFOFREQ, { "Vibrato Rate", Unit::hertz } },
        { fx::VIBRATOLFOWAVE, { "Vibrato Wave" } },
        { fx::VIBRATOINTERPOLATION, { "Vibrato Interpolation" } },
        { fx::EFFECTDRYWET, { "Effects Dry/Wet", Unit::percent } },
    };

    // Assignment replaces an existing entry, so if two passes used the same id the later name
    // would win without a warning.
    for (const auto& [id, name] : effects)
        names[valueTreeNames[id]] = name;
}

// The nodes of the network in plain words, by node number.
const juce::StringArray nodeNames { "In", "Reverb", "Delay", "Chorus", "Phaser", "Distortion",
                                    "Decimator", "Vibrato", "Tremolo", "Pitch Shift", "Comb Filter", "Out" };

// The ids come from the same helpers and prefixes that registerNetworkParameters uses, so a change
// to how ids are formed reaches names and parameters together.
void addNetworkNames (NameTable& names)
{
    for (int from = 0; from < numEffectNodes; ++from)
    {
        // Both directions and a node's wire to itself get entries, because registration creates a
        // parameter for each ordered pair. juce::StringArray returns an empty string past its end,
        // so a node without an entry in nodeNames would leave a gap in the name instead of
        // failing.
        for (int to = 0; to < numEffectNodes; ++to)
        {
            // From 0 to 2 gives "Wire In > Delay" and, for the level, "Wire In > Delay Volume";
            // from 2 to 0 gives "Wire Delay > In", so the names stay distinct.
            const auto wire = "Wire " + nodeNames[from] + " > " + nodeNames[to];
            names[connectionId (from, to)] = { wire };
            names[connectionVolumeId (from, to)] = { wire + " Volume", Unit::percent };
        }
    }

    for (int node = 0; node < numEffectNodes; ++node)
    {
        names[EffectCoordXStr + juce::String (node)] = { nodeNames[node] + " Node X" };
        names[EffectCoordYStr + juce::String (node)] = { nodeNames[node] + " Node Y" };
    }
}

// Names of a table's rows, in row order, after a prefix that says which section and chain.
void addRows (NameTable& names, const std::vector<ParametersData>& table, const juce::String& prefix,
              std::initializer_list<HostName> rows)
{
    // Names and table rows are matched by position only. The list must not be longer than the
    // table, as the index is unchecked; if it is shorter, the remaining rows fall back to their
    // ids. Inserting or moving a catalogue row means doing the same in the matching list.
    size_t row = 0;
    for (const auto& name : rows)
        names[table[row++].id] = { prefix + name.name, name.unit };
}

void addVoiceNames (NameTable& names)
{
    for (size_t t = 0; t < 2; ++t)
    {
        // Chains count from 0 in the tables and from 1 in the names, so t = 1 yields "Filter 2
        // Cutoff".
        const auto chain = juce::String ((int) t + 1) + " ";
        // The amplitude and filter envelopes share one row layout, so one list names both. An
        // initializer_list only refers to its elements, which live as long as this variable;
        // addRows must copy the names and not keep the list.
        const std::initializer_list<HostName> envelope { { "Attack", Unit::seconds }, { "Decay", Unit::seconds }, { "Sustain" },
                                                         { "Release", Unit::seconds }, { "Gain" }, { "Velocity" } };
        addRows (names, envAmpParData[t], "Amp Env " + chain, envelope);
        addRows (names, envFilterParData[t], "Filter Env " + chain, envelope);
        addRows (names, fiterParData[t], "Filter " + chain, { { "Cutoff", Unit::cutoff }, { "Resonance" }, { "Type" } });
        addRows (names, oscGenParData[t], "Osc " + chain, { { "Volume" }, { "Wave" }, { "Octave" }, { "Fine Tune" } });

        // The LFO tables lie chain by chain, three to a chain: the last LFO of the second chain is
        // 3 * 1 + 2 = 5. createAllParameters uses the same index.
        for (size_t l = 0; l < 3; ++l)
            addRows (names, LFOParData[3 * t + l], LFO_type_String[l] + " LFO " + chain,
                     { { "Rate", Unit::hertz }, { "Sync Rate" }, { "Depth" }, { "Wave" }, { "Sync" } });
    }

    // The synthesiser panel's own delay, reverb and chorus groups, apart from the network's effects.
    addRows (names, DelayParData, "Synth Delay ",
             { { "Dry/Wet", Unit::percent }, { "Time", Unit::seconds }, { "Sync Time" }, { "Feedback" }, { "Sync" } });
    addRows (names, ReverbParData, "Synth Reverb ", { { "Dry/Wet", Unit::percent }, { "Room Size" }, { "Damping" }, { "Width" } });
    addRows (names, ChorusFlangerParData, "Synth Chorus ",
             { { "Dry/Wet", Unit::percent }, { "Depth" }, { "Rate", Unit::hertz }, { "Phase" }, { "Feedback" }, { "Type" } });
    // The empty prefix leaves these names bare, such as "Glide". Row positions matter elsewhere
    // too: the processor reads the master volume as entry 4 of this group.
    addRows (names, AlgorithmParData, {},
             { { "Ring Mix" }, { "FM Amount" }, { "Wavefolder" }, { "Glide", Unit::seconds }, { "Master Volume" } });
    // The mono switch is created on its own and has no table row, so it is entered by hand.
    names[monoSynth_str] = { "Monophonic" };
}

const NameTable& table()
{
    // The map is built on the first call, which C++ guarantees happens once even if threads meet
    // here, and is const afterwards, so lookups need no lock.
    static const NameTable names = [] {
        NameTable all;
        addEffectNames (all);
        addNetworkNames (all);
        addVoiceNames (all);
        return all;
    }();
    return names;
}

HostName find (const juce::String& id)
{
    const auto& names = table();
    const auto entry = names.find (id);
    // An id without an entry is still usable: the host sees the id itself as the name. The result
    // is a copy, so callers hold no reference into the map.
    return entry != names.end() ? entry->second : HostName { id };
}

// Texts of Int parameters that pick an entry, by their ids' family.
const juce::StringArray* entriesOf (const juce::String& id)
{
    // Static storage matters: intAttributes keeps a pointer to these lists inside the parameter's
    // text functions, long after this call has returned.
    static const juce::StringArray filterTypes { filterType[0].c_str(), filterType[1].c_str(), filterType[2].c_str() };
    static const juce::StringArray wireStates { "Off", "On" };

    if (id == "ftype" || id == "ftype2")
        return &filterTypes;
    // A prefix test covers the wires, which have one id per node pair. Another Int parameter whose
    // id began with this prefix would also read as Off and On.
    if (id.startsWith (EffectConnStr))
        return &wireStates;
    return nullptr;
}
} // namespace

juce::String hostName (const juce::String& id) { return find (id).name; }

Unit unitOf (const juce::String& id) { return find (id).unit; }

juce::AudioParameterFloatAttributes floatAttributes (const juce::String& id, const juce::NormalisableRange<float>& range)
{
    // The unit is looked up once and captured by value, so the text functions do not search the
    // map each time the host asks for text.
    const auto unit = unitOf (id);
    // Text that is not a number in the parameter's unit reads as the range's start, as JUCE's own reading would.
    auto attributes = juce::AudioParameterFloatAttributes()
                          .withLabel (ValueText::unitLabel (unit))
                          .withValueFromStringFunction ([unit, start = range.start] (const juce::String& text) {
                              return ValueText::read (text, unit).value_or (start);
                          });

    // The text holds the number alone, since the label carries the sign: 0.256 becomes "26". Each
    // with... call returns a new attributes object, so its result has to be returned or stored.
    if (unit == Unit::percent)
        return attributes.withStringFromValueFunction ([] (float value, int) { return juce::String (juce::roundToInt (value * 100.0f)); });

    // The parameter's own value is a fraction of 20000, so 0.5 is shown as "10000".
    if (unit == Unit::cutoff)
        return attributes.withStringFromValueFunction ([] (float value, int) { return juce::String (juce::roundToInt (value * 20000.0f)); });

    // A continuous or finely stepped range would otherwise be shown with up to seven decimals.
    if (range.interval < 0.01f)
        return attributes.withStringFromValueFunction ([] (float value, int) { return juce::String (value, 2); });

    // A step of exactly 0.01 is not below the limit and lands here, where JUCE derives the number
    // of decimals from the step.
    return attributes;
}

juce::AudioParameterIntAttributes intAttributes (const juce::String& id)
{
    const auto* entries = entriesOf (id);
    // Without a list the default attributes apply and the value is shown as a plain whole number.
    if (entries == nullptr)
        return {};

    // The value is used directly as the list index, so this suits ranges that start at 0. Reading
    // back ignores case and outer spaces: " on " gives 1 for a wire, while unknown text gives -1,
    // which jmax raises to 0, the first entry.
    return juce::AudioParameterIntAttributes()
        .withStringFromValueFunction ([entries] (int value, int) { return (*entries)[value]; })
        .withValueFromStringFunction ([entries] (const juce::String& text) { return juce::jmax (0, entries->indexOf (text.trim(), true)); });
}
} // namespace ParameterNames
