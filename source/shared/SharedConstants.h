/*
 * Gathers the parameter tables, choice lists, id texts, network numbering and editor colours that
 * the rest of the plug-in looks up. The data are inline, so all source files share one object and
 * an address such as &table[i] or &syncValuesString means the same thing everywhere. Position
 * carries meaning throughout: the row order of the voice tables sets where a preset record keeps a
 * value, and the order of a choice list gives its stored numbers. Reordering or inserting
 * therefore changes what existing numbers refer to, even though the code still compiles.
 */
#pragma once

// Every constant table, string list and id prefix of the plug-in, defined once, read-only.

#include "EffectParamIds.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <array>
#include <string>
#include <vector>

// One row of a voice or built-in effect table. Rows are filled by position, so a new field belongs
// at the end unless every row is changed with it. PresetParameter points at these rows instead of
// copying them.
struct ParametersData
{
    // The key a value is looked up by, matched on its exact text, so respelling an id breaks the
    // match. It points at a string literal, which lives as long as the program.
    const char* id;
    // Not unique: "LFO Rate" appears in all six LFO tables, so rows are told apart by id.
    const char* label;
    double minimum;
    double maximum;
    double defaultValue;
    // Value-adaptor tables: 0 Float, 1 Int, 2 Choice. Directly registered tables: the range's step (0 = continuous).
    float kind;
    // Text only, with no scaling implied: the rows marked "%" still run from 0 to 1. Rows without
    // a unit hold an empty string, not null.
    const char* suffix;
};

// Pairs with syncValues by position: index 6 is "1/4" here and 0.25 there, which is half a second
// at 120 quarter notes per minute. An entry added or moved in one must be added or moved in the
// other.
inline const juce::StringArray syncValuesString { "1/32", "1/24", "1/16", "1/12", "1/8", "1/6",
                                                  "1/4", "1/3", "1/2", "2/3", "3/4", "1" };
// The index is the number of semitones above C, so "A" is 9.
inline const juce::StringArray midiNote { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
inline const juce::StringArray interpolationItemsUI { "None", "Linear", "Cubic" };
// Not interchangeable with LFOWaveStringArray: index 1 is "SQR" here but "Saw" there. The effect
// parameters with a wave choice point at this list, and its four entries give them their maximum
// of 3.
inline const juce::StringArray LFOWaveName { "SIN", "SQR", "SAW", "INV" };
// Five entries, as many as the 0 to 4 range of the LFO type rows in LFOParData.
inline const juce::StringArray LFOWaveStringArray { "Sin", "Saw", "Triangle", "Square", "InvSaw" };
// Agrees with LFOWaveStringArray for indices 0 to 3 and differs at 4, which is "Noise" here and
// "InvSaw" there.
inline const juce::StringArray waveChoice_str { "Sin", "Saw", "Triangle", "Square", "Noise" };
// Choices of DISTMODE, stored by position: 0 is "ByPass", and the registered default of 1 is
// "AnalogClip 1".
inline const juce::StringArray distChoicesStr { "ByPass", "AnalogClip 1", "AnalogClip 2", "Hard Clip",
                                                "Hard Analog", "Rectifier", "FoldBack", "Non Linear 1",
                                                "Sqr root", "Non Linear 2", "Waveshaper 1", "Waveshaper 2" };

inline const std::array<juce::String, 3> LFO_type_String { "Amp", "Filter", "Pitch" };
// Three entries, as many as the 0 to 2 range of the filter type rows in fiterParData.
inline const std::array<std::string, 3> filterType { "LP", "HP", "BP" };

// The complete id of the mono switch, not a prefix; makeProgram reads it and takes any value other
// than 0 as on.
inline const juce::String monoSynth_str { "syhthMono" };
// Prefix completed by connectionId. The volume prefix below begins differently, so a test for ids
// starting with this text does not pick up volumes as well.
inline const juce::String EffectConnStr { "EFFECTCONN" };
inline const juce::String EffectConnVolStr { "PAREFFECTCONNVOL" };
// The node number follows directly, without a separator: node 10 has the id XCOORD10. The same
// holds for the y prefix.
inline const juce::String EffectCoordXStr { "XCOORD" };
inline const juce::String EffectCoordYStr { "YCOORD" };

// Note lengths of syncValuesString as fractions of a whole note.
inline constexpr std::array<double, 12> syncValues { 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6,
                                                     1.0 / 4,  1.0 / 3,  1.0 / 2,  2.0 / 3,  3.0 / 4, 1.0 };

// Effect parameter ids; the index is the order in which presets store them.
inline const juce::StringArray valueTreeNames {
    "CHORUSRATE", "CHORUSDEPTH", "CHORUSDELAY", "CHORUSFEEDBACK", "CHORUSMIX",
    "REVERBROOMSIZE", "REVERBDAMPING", "REVERBWETLEVEL", "REVERBDRYLEVEL", "REVERBWIDTH",
    "DELAYDREYWETDELAY", "DELAYTIMEDELAY", "DELAYTIMEDELAYSYNC", "DELAYFEEDBACKDELAY", "DELAYSYNC",
    "PHASERDEPTH", "PHASERPEEDBAC", "PHASERMIX", "PHASERDECAY", "PHASERRATE",
    "DISTMODE", "DISTDRIVE", "DISTMIX", "DISTTRESHOLD", "PITCHVALUE",
    "RATEDECIMATOR", "BITDECIMATOR", "COMBFILTERDELAY", "REPEATERDIVIDE", "PITCHSLIDEVALUE",
    "LFOFREQ", "LFODEPTH", "LFOWAVETYPE", "LFOSYNC", "LFOSYNCFREQ",
    "REPEATEFADOUT", "FILTERAPPLYEFFECT", "TREMOLOFWAVE", "TREMOLOFREQ", "TREMOLODEPTH",
    "RINGLOFWAVE", "RINGLOFREQ", "RINGODEPTH", "VIBRATOWIDTH", "VIBRATOLFOFREQ",
    "VIBRATOLFOWAVE", "VIBRATOINTERPOLATION", "TREMOLOSYNC", "TREMOLOFREQSYNC", "RINGMUSICALSET",
    "RINGMUSICALNOTE", "RINGMUSICALOCTAVE", "RINGMUSICALFINE", "PITCHMUSICALSET", "PITCHMUSICALOCTAVE",
    "PITCHMUSICALFINE", "REVERBINST", "EFFECTDRYWET", "COMBFILTERLFOWAVE", "COMBFILTERDEPTH",
    "COMBFILTERLFOFREQ", "COMBFILTERLFOFREQSYNC", "COMBFILTERSYNC", "CUTOFFDECIMATOR", "DISTCUTOFF"
};

// Skew of the two effect cutoff ranges, as stored in single precision.
inline constexpr float effectCutoffSkew = 0.2550697326660156f;

// Voice section tables.
inline const std::array<std::vector<ParametersData>, 2> envAmpParData { {
    { { "attackEnvAmp", "A", 0.01, 5, 0, 0.01f, "s" },
      { "decayEnvAmp", "D", 0.1, 2, 0.8, 0.01f, "s" },
      { "sustainEnvAmp", "S", 0.1, 1, 0.8, 0.01f, "" },
      { "releaseEnvAmp", "R", 0.01, 5, 0.8, 0.01f, "s" },
      { "envGainEnvAmp", "Env", 0.01, 1, 0.8, 0.01f, "" },
      { "envVelEnvAmp", "Vel", 0.01, 5, 0.8, 0.01f, "" } },
    { { "attackEnvAmp2", "A", 0.01, 5, 0, 0.01f, "s" },
      { "decayEnvAmp2", "D", 0.1, 2, 0.8, 0.01f, "s" },
      { "sustainEnvAmp2", "S", 0.1, 1, 0.8, 0.01f, "" },
      { "releaseEnvAmp2", "R", 0.01, 5, 0.8, 0.01f, "s" },
      { "envGainEnvAmp2", "Env", 0.01, 1, 0.8, 0.01f, "" },
      { "envVelEnvAmp2", "Vel", 0.01, 5, 0.8, 0.01f, "" } },
} };

// Has the same row order and ranges as the amp envelopes, except that the velocity row reaches 100
// instead of 5. The order A, D, S, R, Env, Vel gives the list positions, so release is index 3 in
// the record.
inline const std::array<std::vector<ParametersData>, 2> envFilterParData { {
    { { "attackEnvFlter", "A", 0.01, 5, 0, 0.01f, "s" },
      { "decayEnnvFilter", "D", 0.1, 2, 0.8, 0.01f, "s" },
      { "sustainEnvFilter", "S", 0.1, 1, 0.8, 0.01f, "" },
      { "releaseEnvFilter", "R", 0.01, 5, 0.8, 0.01f, "s" },
      { "envGainEnvFilter", "Env", 0.01, 1, 0.8, 0.01f, "" },
      { "envVelEnvFilter", "Vel", 0.01, 100, 0.8, 0.01f, "" } },
    { { "attackEnvFlter2", "A", 0.01, 5, 0, 0.01f, "s" },
      { "decayEnnvFilter2", "D", 0.1, 2, 0.8, 0.01f, "s" },
      { "sustainEnvFilter2", "S", 0.1, 1, 0.8, 0.01f, "" },
      { "releaseEnvFilter2", "R", 0.01, 5, 0.8, 0.01f, "s" },
      { "envGainEnvFilter2", "Env", 0.01, 1, 0.8, 0.01f, "" },
      { "envVelEnvFilter2", "Vel", 0.01, 100, 0.8, 0.01f, "" } },
} };

inline const std::array<std::vector<ParametersData>, 2> fiterParData { {
    { { "cutoff", "Freq.", 0.001, 1, 0.99, 0, "" },
      { "q", "Q", 0.01, 1, 0.3, 0, "" },
      { "ftype", "Type", 0, 2, 0, 1, "" } },
    { { "cutoff2", "Freq.", 0.001, 1, 0.99, 0, "" },
      { "q2", "Q", 0.01, 1, 0.3, 0, "" },
      { "ftype2", "Type", 0, 2, 0, 1, "" } },
} };

// Fine tune has to stay the fourth row: buildPresetParameterOrder marks it by position, and a row
// inserted before it would let the randomiser change fine tune and skip something else. The wave
// ranges differ, 0 to 4 for the first oscillator and 0 to 3 for the second, so a wave number from
// one may not fit the other.
inline const std::array<std::vector<ParametersData>, 2> oscGenParData { {
    { { "volumeosc1", "Vol", 0, 1, 1, 0, "" },
      { "waveselect", "Wave", 0, 4, 0, 2, "" },
      { "ocatave", "Oct.", -2, 2, 0, 1, "" },
      { "finetune", "Fine", -12, 12, 0, 0, "" } },
    { { "volumeosc2", "Vol", 0, 1, 1, 0, "" },
      { "waveselect2", "Wave", 0, 3, 0, 2, "" },
      { "ocatave2", "Oct.", -2, 2, 0, 1, "" },
      { "finetune2", "Fine", -12, 12, 0, 0, "" } },
} };

// Indexed as 3 * set + group, so the first three tables belong to set 0 and the "_2" ids to set 1.
// The sync switch must remain the last row, since the preset walk sends the last row to lfoSync
// and the rest to lfo. Sync rates run from 0 to 11, like the positions of syncValuesString, and
// default to 6, a quarter note. Depth reaches 10 in the third group of each set and 1 in the
// others.
inline const std::array<std::vector<ParametersData>, 6> LFOParData { {
    { { "lforate", "LFO Rate", 0, 10, 0, 0, "Hz" },
      { "lforatesync", "----", 0, 11, 6, 0, "" },
      { "lfodept", "LFO Dept", 0, 1, 0, 0, "" },
      { "lfotypr", "LFO Type", 0, 4, 0, 0, "" },
      { "lfosync", "LFO Sync", 0, 1, 0, 0, "" } },
    { { "lforate2", "LFO Rate", 0, 10, 0, 0, "Hz" },
      { "lforate2sync", "Sync", 0, 11, 6, 0, "" },
      { "lfodept2", "LFO Dept", 0, 1, 0, 0, "" },
      { "lfotypr2", "LFO Type", 0, 4, 0, 0, "" },
      { "lfosync2", "LFO Sync", 0, 1, 0, 0, "" } },
    { { "lforate3", "LFO Rate", 0, 10, 0, 0, "Hz" },
      { "lforate3sync", "Sync", 0, 11, 6, 0, "" },
      { "lfodept3", "LFO Dept", 0, 10, 0, 0, "" },
      { "lfotypr3", "LFO Type", 0, 4, 0, 0, "" },
      { "lfosync3", "LFO Sync", 0, 1, 0, 0, "" } },
    { { "_2lforate", "LFO Rate", 0, 10, 0, 0, "Hz" },
      { "_2lforatesync", "Sync", 0, 11, 6, 0, "" },
      { "_2lfodept", "LFO Dept", 0, 1, 0, 0, "" },
      { "_2lfotypr", "LFO Type", 0, 4, 0, 0, "" },
      { "_2lfosync", "LFO Sync", 0, 1, 0, 0, "" } },
    { { "_2lforate2", "LFO Rate", 0, 10, 0, 0, "Hz" },
      { "_2lforate2sync", "Sync", 0, 11, 6, 0, "" },
      { "_2lfodept2", "LFO Dept", 0, 1, 0, 0, "" },
      { "_2lfotypr2", "LFO Type", 0, 4, 0, 0, "" },
      { "_2lfosync2", "LFO Sync", 0, 1, 0, 0, "" } },
    { { "_2lforate3", "LFO Rate", 0, 10, 0, 0, "Hz" },
      { "_2lforate3sync", "Sync", 0, 11, 6, 0, "" },
      { "_2lfodept3", "LFO Dept", 0, 10, 0, 0, "" },
      { "_2lfotypr3", "LFO Type", 0, 4, 0, 0, "" },
      { "_2lfosync3", "LFO Sync", 0, 1, 0, 0, "" } },
} };

// Separate from the DELAY... parameters of the effects network, with its own ids and ranges: the
// time here reaches 2, while DELAYTIMEDELAY stops at 1. Row order is the order of the record's
// delay list.
inline const std::vector<ParametersData> DelayParData {
    { "dreywetdelay", "Dry Wet ", 0, 1, 0, 0, "%" },
    { "timedelay", "D. Time", 0, 2, 0.5, 0, "" },
    { "timedelaysync", "D. Time", 0, 7, 0, 1, "" },
    { "feedbackdelay", "Feed Back", 0, 1, 0.2, 0, "" },
    { "delaysync", "Delay Sync", 0, 1, 0, 0, "" },
};

// Four rows, stored in this order in the record's reverb list; the network's reverb has its own
// REVERB... parameters.
inline const std::vector<ParametersData> ReverbParData {
    { "drywetreverb", "Dry Wet ", 0, 1, 0, 0, "%" },
    { "roomSize", "Room Size", 0, 1, 0.2, 0, "" },
    { "damping", "Damp", 0, 1, 0.2, 0, "" },
    { "width", "Width", 0, 1, 0.2, 0, "" },
};

// Feedback stops at 0.98, short of 1, the gain at which a feedback loop no longer dies away.
inline const std::vector<ParametersData> ChorusFlangerParData {
    { "drywetchorusfla", "Dry Wet ", 0, 1, 0, 0, "%" },
    { "depthchorus", "Depth", 0, 1, 0.1, 0, "" },
    { "ratechorus", "Rate", 0, 20, 10, 0, "" },
    { "phaseoffsetchorus", "Phase", 0, 1, 0, 0, "" },
    { "feedbackchorus", "FeedBack", 0, 0.98, 0.1, 0, "" },
    { "cftype", "type", 0, 1, 0, 1, "" },
};

// Closes the preset order, so volumegen is the last of its 88 entries. A row added here lengthens
// the order without moving the entries before it.
inline const std::vector<ParametersData> AlgorithmParData {
    { "ring", "Ring ", 0, 1, 0, 0, "" },
    { "fm", "FM ", 0, 8, 0, 0, "" },
    { "wvefront", "WF-D ", 0, 0.99, 0, 0, "" },
    { "gliss", "Gliss ", 0, 1, 0.1, 0, "" },
    { "volumegen", "M-Vol", 0, 2, 0.5, 0, "" },
};

// Number of nodes of the effects network: input, ten effects, output.
inline constexpr int numEffectNodes = 12;
// Both end nodes count as nodes: they have rows and columns in the connection tables and positions
// of their own.
inline constexpr int inputNode = 0;
// Equal to numEffectNodes - 1 but written as a number, so a change in the node count has to be
// made here too.
inline constexpr int outputNode = 11;
// The effect nodes between them.
namespace effectNode
{
// The same numbers index effectProcessData and the connection tables: effectConn[2][4] is the
// connection from delay to phaser.
inline constexpr int reverb = 1, delay = 2, chorus = 3, phaser = 4, distortion = 5, decimator = 6, vibrato = 7, tremolo = 8,
                     pitchShifter = 9, combFilter = 10;
}

// The hyphen keeps ids distinct: 1 to 11 gives EFFECTCONN1-11 and 11 to 1 gives EFFECTCONN11-1,
// while without it both would read EFFECTCONN111.
inline juce::String connectionId (int from, int to)       { return EffectConnStr + juce::String (from) + "-" + juce::String (to); }
// Uses the same from-to order as connectionId, so a cell's volume and connection share the ending:
// 0 to 11 gives PAREFFECTCONNVOL0-11.
inline juce::String connectionVolumeId (int from, int to) { return EffectConnVolStr + juce::String (from) + "-" + juce::String (to); }

// How each effect parameter is registered, in the order the host lists them.
enum class EffectParamKind { Float, Int, Choice, Bool, Cutoff };

// One row of the registration table below. Limits and default are floats for every kind; for a
// Choice they are positions in its list, and for a Bool they are 0 and 1.
struct EffectParamSpec
{
    fx::Id id;
    EffectParamKind kind;
    float minimum;
    float maximum;
    float defaultValue;
    // Points at one of the shared lists above without owning it. Set for Choice rows and null for
    // the other kinds, so check the kind before following it.
    const juce::StringArray* choices;
};

// This order differs from valueTreeNames: REVERBINST is at index 10 here and 56 there, so an index
// from one must not be used in the other. A Choice maximum is its list's last index, 11 for the
// twelve sync values, and has to follow the list's length. A surplus row fails to compile, but a
// missing one leaves a zeroed row at the end. With effectCutoffSkew as a JUCE range skew, the
// middle of a Cutoff range is 100 + 19900 * 0.5^(1 / 0.2551), about 1414 Hz, the geometric mean of
// its ends.
inline const std::array<EffectParamSpec, fx::count> effectParamRegistration { {
    { fx::CHORUSRATE, EffectParamKind::Float, 0.0f, 30.0f, 0.5f, nullptr },
    { fx::CHORUSDEPTH, EffectParamKind::Float, 0.0f, 1.0f, 0.3f, nullptr },
    { fx::CHORUSDELAY, EffectParamKind::Float, 1.0f, 50.0f, 1.0f, nullptr },
    { fx::CHORUSFEEDBACK, EffectParamKind::Float, -0.99f, 0.99f, 0.6f, nullptr },
    { fx::CHORUSMIX, EffectParamKind::Float, 0.0f, 1.0f, 1.0f, nullptr },
    { fx::REVERBROOMSIZE, EffectParamKind::Float, 0.0f, 1.0f, 0.3f, nullptr },
    { fx::REVERBDAMPING, EffectParamKind::Float, 0.0f, 1.0f, 0.4f, nullptr },
    { fx::REVERBWETLEVEL, EffectParamKind::Float, 0.0f, 1.0f, 0.5f, nullptr },
    { fx::REVERBDRYLEVEL, EffectParamKind::Float, 0.0f, 1.0f, 0.5f, nullptr },
    { fx::REVERBWIDTH, EffectParamKind::Float, 0.0f, 1.0f, 0.4f, nullptr },
    { fx::REVERBINST, EffectParamKind::Bool, 0.0f, 1.0f, 0.0f, nullptr },
    { fx::DELAYDREYWETDELAY, EffectParamKind::Float, 0.0f, 1.0f, 0.4f, nullptr },
    { fx::DELAYTIMEDELAY, EffectParamKind::Float, 0.0f, 1.0f, 0.5f, nullptr },
    { fx::DELAYTIMEDELAYSYNC, EffectParamKind::Choice, 0.0f, 11.0f, 3.0f, &syncValuesString },
    { fx::DELAYFEEDBACKDELAY, EffectParamKind::Float, 0.0f, 1.0f, 0.4f, nullptr },
    { fx::DELAYSYNC, EffectParamKind::Bool, 0.0f, 1.0f, 0.0f, nullptr },
    { fx::PHASERDEPTH, EffectParamKind::Float, 0.0f, 0.99f, 0.65f, nullptr },
    { fx::PHASERPEEDBAC, EffectParamKind::Float, -0.99f, 0.99f, 0.75f, nullptr },
    { fx::PHASERMIX, EffectParamKind::Float, -1.0f, 1.0f, 1.0f, nullptr },
    { fx::PHASERDECAY, EffectParamKind::Float, 0.0f, 100.0f, 90.0f, nullptr },
    { fx::PHASERRATE, EffectParamKind::Float, 0.0f, 5.0f, 1.0f, nullptr },
    { fx::DISTMODE, EffectParamKind::Choice, 0.0f, 11.0f, 1.0f, &distChoicesStr },
    { fx::DISTDRIVE, EffectParamKind::Float, 1.0f, 100.0f, 15.0f, nullptr },
    { fx::DISTMIX, EffectParamKind::Float, -1.0f, 1.0f, 1.0f, nullptr },
    { fx::DISTTRESHOLD, EffectParamKind::Float, 0.02f, 1.0f, 1.0f, nullptr },
    { fx::DISTCUTOFF, EffectParamKind::Cutoff, 100.0f, 20000.0f, 20000.0f, nullptr },
    { fx::PITCHVALUE, EffectParamKind::Float, -3.0f, 3.0f, 0.0f, nullptr },
    { fx::PITCHMUSICALSET, EffectParamKind::Bool, 0.0f, 1.0f, 0.0f, nullptr },
    { fx::PITCHMUSICALOCTAVE, EffectParamKind::Int, -3.0f, 3.0f, 0.0f, nullptr },
    { fx::PITCHMUSICALFINE, EffectParamKind::Int, -12.0f, 12.0f, 0.0f, nullptr },
    { fx::RATEDECIMATOR, EffectParamKind::Float, 1.0f, 30.0f, 10.0f, nullptr },
    { fx::BITDECIMATOR, EffectParamKind::Int, 1.0f, 16.0f, 16.0f, nullptr },
    { fx::CUTOFFDECIMATOR, EffectParamKind::Cutoff, 100.0f, 20000.0f, 20000.0f, nullptr },
    { fx::COMBFILTERDELAY, EffectParamKind::Float, 0.0f, 10.0f, 5.0f, nullptr },
    { fx::COMBFILTERLFOWAVE, EffectParamKind::Choice, 0.0f, 3.0f, 0.0f, &LFOWaveName },
    { fx::COMBFILTERLFOFREQ, EffectParamKind::Float, 0.0f, 50.0f, 2.0f, nullptr },
    { fx::COMBFILTERDEPTH, EffectParamKind::Float, 0.0f, 1.0f, 0.5f, nullptr },
    { fx::COMBFILTERSYNC, EffectParamKind::Bool, 0.0f, 1.0f, 0.0f, nullptr },
    { fx::COMBFILTERLFOFREQSYNC, EffectParamKind::Choice, 0.0f, 11.0f, 3.0f, &syncValuesString },
    { fx::REPEATERDIVIDE, EffectParamKind::Int, 1.0f, 64.0f, 1.0f, nullptr },
    { fx::PITCHSLIDEVALUE, EffectParamKind::Float, -3.0f, 3.0f, 0.0f, nullptr },
    { fx::LFOFREQ, EffectParamKind::Float, 0.0f, 10.0f, 1.0f, nullptr },
    { fx::LFODEPTH, EffectParamKind::Float, 0.0f, 10.0f, 0.01f, nullptr },
    { fx::LFOWAVETYPE, EffectParamKind::Choice, 0.0f, 3.0f, 0.0f, &LFOWaveName },
    { fx::LFOSYNC, EffectParamKind::Bool, 0.0f, 1.0f, 0.0f, nullptr },
    { fx::LFOSYNCFREQ, EffectParamKind::Choice, 0.0f, 11.0f, 3.0f, &syncValuesString },
    { fx::REPEATEFADOUT, EffectParamKind::Float, 0.0f, 10.0f, 0.01f, nullptr },
    { fx::FILTERAPPLYEFFECT, EffectParamKind::Bool, 0.0f, 1.0f, 0.0f, nullptr },
    { fx::TREMOLOFWAVE, EffectParamKind::Choice, 0.0f, 3.0f, 0.0f, &LFOWaveName },
    { fx::TREMOLOFREQ, EffectParamKind::Float, 0.0f, 50.0f, 2.0f, nullptr },
    { fx::TREMOLODEPTH, EffectParamKind::Float, 0.0f, 1.0f, 0.5f, nullptr },
    { fx::TREMOLOSYNC, EffectParamKind::Bool, 0.0f, 1.0f, 0.0f, nullptr },
    { fx::TREMOLOFREQSYNC, EffectParamKind::Choice, 0.0f, 11.0f, 3.0f, &syncValuesString },
    { fx::RINGLOFWAVE, EffectParamKind::Choice, 0.0f, 3.0f, 0.0f, &LFOWaveName },
    { fx::RINGLOFREQ, EffectParamKind::Float, 0.0f, 10000.0f, 0.01f, nullptr },
    { fx::RINGODEPTH, EffectParamKind::Float, 0.0f, 1.0f, 0.3f, nullptr },
    { fx::RINGMUSICALSET, EffectParamKind::Bool, 0.0f, 1.0f, 0.0f, nullptr },
    { fx::RINGMUSICALNOTE, EffectParamKind::Choice, 0.0f, 11.0f, 0.0f, &midiNote },
    { fx::RINGMUSICALOCTAVE, EffectParamKind::Int, 2.0f, 9.0f, 1.0f, nullptr },
    { fx::RINGMUSICALFINE, EffectParamKind::Float, -100.0f, 100.0f, 0.0f, nullptr },
    { fx::VIBRATOLFOWAVE, EffectParamKind::Choice, 0.0f, 3.0f, 0.0f, &LFOWaveName },
    { fx::VIBRATOINTERPOLATION, EffectParamKind::Choice, 0.0f, 2.0f, 0.0f, &interpolationItemsUI },
    { fx::VIBRATOLFOFREQ, EffectParamKind::Float, 0.0f, 40.0f, 2.0f, nullptr },
    { fx::VIBRATOWIDTH, EffectParamKind::Float, 0.0f, 1.0f, 0.1f, nullptr },
    { fx::EFFECTDRYWET, EffectParamKind::Float, 0.0f, 1.0f, 1.0f, nullptr },
} };

// Editor colours, shared by every panel, look-and-feel and window. Written as ARGB literals, not
// juce::Colours members, so that they are ready whatever order the static objects start in.
inline const juce::Colour mycolour { 0xff191919 };          // top of the panels' background gradient
inline const juce::Colour mycolourdark { 0xff141414 };      // header bars, title labels, LFO tabs
inline const juce::Colour mybordercolour { 0xff555555 };    // darkgrey: panel and display outlines
// Black at alpha 0x40, 64 of 255, so about three quarters of the background shows through.
inline const juce::Colour myButtonColour { 0x40000000 };
inline const juce::Colour myComboBoxColour { 0xffd3d3d3 };  // lightgrey
// Equal to myComboBoxColour but a separate constant, so changing one leaves the other as it was.
inline const juce::Colour myComboBoxColourx { 0xffd3d3d3 }; // lightgrey
inline const juce::Colour myPopupColour { 0xff000000 };
// Differs from mybordercolour only in letter case, yet this one is black and that one dark grey; a
// slip in the name still compiles.
inline const juce::Colour myBorderColour { 0xff000000 };
inline const juce::Colour randOutlineColorx { 0x4cff00ff }; // magenta at alpha 0x4c
// Opaque, unlike the outline colour above, which has an alpha of 76 out of 255, about 30 percent.
inline const juce::Colour myRandButtonTextColourx { 0xfffff2cc };
