/*
 * Checks the names, unit labels and value texts that parameters give to a host, independently of
 * the panels. One test walks the processor's whole parameter list to rule out blank, repeated or
 * raw names. The other compares chosen parameters with exact strings and turns each text back into
 * a normalised value.
 */
#include "TestProcessor.h"

#include <gtest/gtest.h>

#include <set>

using namespace vorna::test;

TEST (ParameterHostNames, EveryNameIsUniquePlainAndNoId)
{
    VornaSynthAudioProcessor processor;
    std::set<juce::String> ids, names;
    // All ids are collected before the first name is checked, because a name could equal the id of
    // a parameter further down the list.
    for (auto* parameter : processor.getParameters())
        ids.insert (dynamic_cast<juce::RangedAudioParameter*> (parameter)->paramID);

    for (auto* parameter : processor.getParameters())
    {
        // The generous length limit keeps names whole; a short one could cut two different names
        // down to the same text.
        const auto name = parameter->getName (1024);
        const auto id = dynamic_cast<juce::RangedAudioParameter*> (parameter)->paramID;
        EXPECT_TRUE (name.trim().isNotEmpty()) << id;
        EXPECT_EQ (name, name.trim()) << id;
        // insert reports false in second when the name is already in the set, which makes this the
        // check for duplicates.
        EXPECT_TRUE (names.insert (name).second) << "'" << name << "' is shared (" << id << ")";
        EXPECT_EQ (ids.count (name), 0u) << "'" << name << "' is a raw id";
        EXPECT_TRUE (name.containsAnyOf ("abcdefghijklmnopqrstuvwxyz")) << "'" << name << "' is not in words";
    }
    EXPECT_EQ (names.size(), 466u);
}

TEST (ParameterHostNames, NamesUnitsAndTextsAsAHostShowsThem)
{
    VornaSynthAudioProcessor processor;
    auto parameter = [&] (const char* id) { return processor.treeState.getParameter (id); };

    // In the wire ids the first number is the source and the second the target: "0-1" leads from
    // "In" to "Reverb".
    const std::pair<const char*, const char*> names[] = {
        { "volumeosc1", "Osc 1 Volume" },         { "attackEnvAmp2", "Amp Env 2 Attack" },
        { "cutoff", "Filter 1 Cutoff" },          { "lforate3", "Pitch LFO 1 Rate" },
        { "_2lforatesync", "Amp LFO 2 Sync Rate" }, { "REVERBROOMSIZE", "Reverb Room Size" },
        { "DELAYDREYWETDELAY", "Delay Dry/Wet" }, { "EFFECTCONN0-1", "Wire In > Reverb" },
        { "PAREFFECTCONN" "VOL0-1", "Wire In > Reverb Volume" }, { "XCOORD1", "Reverb Node X" },
        { "roomSize", "Synth Reverb Room Size" }, { "volumegen", "Master Volume" },
        { "syhthMono", "Monophonic" },
    };
    for (const auto& [id, name] : names)
        EXPECT_EQ (parameter (id)->getName (100), name) << id;

    // Each row holds an id, a real value, its text and its label. The unit is in the label alone,
    // so 0.4 gives "40" and "%", and named choices have an empty label.
    const std::tuple<const char*, float, const char*, const char*> texts[] = {
        { "attackEnvAmp", 1.21f, "1.21", "s" },
        { "lforate", 2.5f, "2.50", "Hz" },
        { "DISTCUTOFF", 440.0f, "440", "Hz" },
        { "DELAYDREYWETDELAY", 0.4f, "40", "%" },
        { "PAREFFECTCONNVOL0-1", 0.95f, "95", "%" },
        { "waveselect", 1.0f, "Saw", "" },
        { "lfotypr", 3.0f, "Square", "" },
        { "lforatesync", 4.0f, "1/8", "" },
        { "DISTMODE", 3.0f, "Hard Clip", "" },
        { "ftype2", 1.0f, "HP", "" },
        { "EFFECTCONN0-11", 1.0f, "On", "" },
        { "delaysync", 1.0f, "On", "" },
    };
    for (const auto& [id, value, text, label] : texts)
    {
        auto* p = parameter (id);
        const auto normalised = p->convertTo0to1 (value);
        EXPECT_EQ (p->getText (normalised, 100), text) << id;
        EXPECT_EQ (p->getLabel(), label) << id;
        // The text may be rounded, so reading it back has to come within 0.001 of the normalised
        // value, not match it exactly.
        EXPECT_NEAR (p->getValueForText (text), normalised, 1.0e-3f) << id << ": the text reads back";
    }
}
