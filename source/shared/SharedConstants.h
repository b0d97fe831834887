#pragma once

// Every constant table, string list and id prefix of the plug-in, defined once, read-only.

#include <juce_core/juce_core.h>

#include <array>
#include <string>
#include <vector>

struct ParametersData
{
    const char* id;
    const char* label;
    double minimum;
    double maximum;
    double defaultValue;
    // Value-adaptor tables: 0 Float, 1 Int, 2 Choice. Directly registered tables: the range's step (0 = continuous).
    float kind;
    const char* suffix;
};

inline const juce::StringArray syncValuesString { "1/32", "1/24", "1/16", "1/12", "1/8", "1/6",
                                                  "1/4", "1/3", "1/2", "2/3", "3/4", "1" };
inline const juce::StringArray midiNote { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
inline const juce::StringArray interpolationItemsUI { "None", "Linear", "Cubic" };
inline const juce::StringArray LFOWaveName { "SIN", "SQR", "SAW", "INV" };
inline const juce::StringArray LFOWaveStringArray { "Sin", "Saw", "Triangle", "Square", "InvSaw" };
inline const juce::StringArray waveChoice_str { "Sin", "Saw", "Triangle", "Square", "Noise" };
inline const juce::StringArray distChoicesStr { "ByPass", "AnalogClip 1", "AnalogClip 2", "Hard Clip",
                                                "Hard Analog", "Rectifier", "FoldBack", "Non Linear 1",
                                                "Sqr root", "Non Linear 2", "Waveshaper 1", "Waveshaper 2" };

inline const std::array<juce::String, 3> LFO_type_String { "Amp", "Filter", "Pitch" };
inline const std::array<std::string, 3> filterType { "LP", "HP", "BP" };

inline const juce::String monoSynth_str { "syhthMono" };
inline const juce::String EffectConnStr { "EFFECTCONN" };
inline const juce::String EffectConnVolStr { "PAREFFECTCONNVOL" };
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

inline const std::vector<ParametersData> DelayParData {
    { "dreywetdelay", "Dry Wet ", 0, 1, 0, 0, "%" },
    { "timedelay", "D. Time", 0, 2, 0.5, 0, "" },
    { "timedelaysync", "D. Time", 0, 7, 0, 1, "" },
    { "feedbackdelay", "Feed Back", 0, 1, 0.2, 0, "" },
    { "delaysync", "Delay Sync", 0, 1, 0, 0, "" },
};

inline const std::vector<ParametersData> ReverbParData {
    { "drywetreverb", "Dry Wet ", 0, 1, 0, 0, "%" },
    { "roomSize", "Room Size", 0, 1, 0.2, 0, "" },
    { "damping", "Damp", 0, 1, 0.2, 0, "" },
    { "width", "Width", 0, 1, 0.2, 0, "" },
};

inline const std::vector<ParametersData> ChorusFlangerParData {
    { "drywetchorusfla", "Dry Wet ", 0, 1, 0, 0, "%" },
    { "depthchorus", "Depth", 0, 1, 0.1, 0, "" },
    { "ratechorus", "Rate", 0, 20, 10, 0, "" },
    { "phaseoffsetchorus", "Phase", 0, 1, 0, 0, "" },
    { "feedbackchorus", "FeedBack", 0, 0.98, 0.1, 0, "" },
    { "cftype", "type", 0, 1, 0, 1, "" },
};

inline const std::vector<ParametersData> AlgorithmParData {
    { "ring", "Ring ", 0, 1, 0, 0, "" },
    { "fm", "FM ", 0, 8, 0, 0, "" },
    { "wvefront", "WF-D ", 0, 0.99, 0, 0, "" },
    { "gliss", "Gliss ", 0, 1, 0.1, 0, "" },
    { "volumegen", "M-Vol", 0, 2, 0.5, 0, "" },
};

// Number of nodes of the effects network: input, ten effects, output.
inline constexpr int numEffectNodes = 12;
inline constexpr int inputNode = 0;
inline constexpr int outputNode = 11;

inline juce::String connectionId (int from, int to)       { return EffectConnStr + juce::String (from) + "-" + juce::String (to); }
inline juce::String connectionVolumeId (int from, int to) { return EffectConnVolStr + juce::String (from) + "-" + juce::String (to); }
