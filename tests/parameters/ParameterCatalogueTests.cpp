/*
 * Holds the processor's parameters to a written list: order, id, kind, range and default for each
 * one, then names, steps and skews for a selection, and finally the pointers grouped by section.
 * The expected list joins the table from ExpectedParameters.h with network rows generated here,
 * which belong in the middle of it. A parameter that is added or moved must therefore change at
 * the same position in the expected list, and the count of 466 must follow.
 */
#include "ExpectedParameters.h"
#include "TestProcessor.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
// Asks for each concrete JUCE class in turn. Another class gives "?" rather than an error here, so
// the mismatch is reported by the caller under the parameter's id.
juce::String kindOf (juce::AudioProcessorParameter* p)
{
    if (dynamic_cast<juce::AudioParameterFloat*> (p) != nullptr) return "Float";
    if (dynamic_cast<juce::AudioParameterInt*> (p) != nullptr) return "Int";
    if (dynamic_cast<juce::AudioParameterChoice*> (p) != nullptr) return "Choice";
    if (dynamic_cast<juce::AudioParameterBool*> (p) != nullptr) return "Bool";
    return "?";
}

juce::Range<float> rangeOf (juce::RangedAudioParameter* p)
{
    const auto& r = p->getNormalisableRange();
    return { r.start, r.end };
}

// One expected entry. It owns its strings, because the network ids are put together at run time.
struct NetworkRow
{
    juce::String id;
    juce::String kind;
    float minimum, maximum, defaultValue;
};

// Table B by its formation rules: connection volume and connection per cell, then x and y per node.
std::vector<NetworkRow> expectedNetworkRows()
{
    std::vector<NetworkRow> rows;
    // The order of the rows is the order of registration, so i must stay the outer loop and each
    // volume must precede its connection. The cells give 12 * 12 * 2 = 288 rows and the nodes
    // below 24 more, 312 in all.
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
        {
            rows.push_back ({ "PAREFFECTCONNVOL" + juce::String (i) + "-" + juce::String (j), "Float", 0.01f, 1.0f, 0.95f });
            // The connection from 0 to 11 is the one that starts switched on; the others start at
            // 0.
            rows.push_back ({ "EFFECTCONN" + juce::String (i) + "-" + juce::String (j), "Int", 0.0f, 1.0f, (i == 0 && j == 11) ? 1.0f : 0.0f });
        }
    for (int n = 0; n < 12; ++n)
    {
        // Nodes start 70 apart, from x 70 for node 0 to x 840 for node 11. The first and last sit
        // at y 50 and those between them at y 250.
        rows.push_back ({ "XCOORD" + juce::String (n), "Int", 0.0f, 10000.0f, 70.0f * (float) n + 70.0f });
        rows.push_back ({ "YCOORD" + juce::String (n), "Int", 0.0f, 10000.0f, (n == 0 || n == 11) ? 50.0f : 250.0f });
    }
    return rows;
}
} // namespace

TEST (ParameterCatalogue, EveryParameterInRegistrationOrderWithKindRangeAndDefault)
{
    VornaSynthAudioProcessor processor;
    const auto& params = processor.getParameters();
    // A wrong count ends the test here, before the loop below could read past the expected list or
    // report every shifted row.
    ASSERT_EQ (params.size(), 466);

    std::vector<NetworkRow> expected;
    // The first 65 table rows come before the network rows and the rest after them. With 466 - 312
    // = 154 rows in the table, 89 are left for the second part.
    for (size_t k = 0; k < 65; ++k)
    {
        const auto& e = expectedEffectAndVoiceParameters[k];
        expected.push_back ({ e.id, e.kind, e.minimum, e.maximum, e.defaultValue });
    }
    for (auto& row : expectedNetworkRows())
        expected.push_back (row);
    for (size_t k = 65; k < expectedEffectAndVoiceParameters.size(); ++k)
    {
        const auto& e = expectedEffectAndVoiceParameters[k];
        expected.push_back ({ e.id, e.kind, e.minimum, e.maximum, e.defaultValue });
    }
    ASSERT_EQ (expected.size(), 466u);

    for (int index = 0; index < params.size(); ++index)
    {
        const auto& e = expected[(size_t) index];
        // The cast gives access to the id and range, which the base class pointer in the list does
        // not offer.
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[index]);
        ASSERT_NE (p, nullptr);
        SCOPED_TRACE (e.id.toStdString());
        EXPECT_EQ (p->paramID, e.id) << "at position " << index;
        EXPECT_EQ (p->getVersionHint(), 1);
        EXPECT_EQ (kindOf (p), e.kind);
        const auto range = rangeOf (p);
        EXPECT_FLOAT_EQ (range.getStart(), e.minimum);
        EXPECT_FLOAT_EQ (range.getEnd(), e.maximum);
        // A default off the step grid snaps to the nearest step, as the host sees it.
        EXPECT_NEAR (processor.treeState.getRawParameterValue (e.id)->load(), e.defaultValue,
                     p->getNormalisableRange().interval * 0.5f + 1e-6f);
    }
}

TEST (ParameterCatalogue, NamesLabelsStepsAndSkews)
{
    VornaSynthAudioProcessor processor;
    auto range = [&] (const char* id) { return processor.treeState.getParameter (id)->getNormalisableRange(); };

    // Hosts show names in words; the catalogue's short labels stay the editor's.
    EXPECT_EQ (processor.treeState.getParameter ("attackEnvAmp")->getName (64), "Amp Env 1 Attack");
    EXPECT_STREQ (envAmpParData[0][0].label, "A");
    EXPECT_EQ (processor.treeState.getParameter ("volumegen")->getName (64), "Master Volume");
    EXPECT_STREQ (AlgorithmParData[4].label, "M-Vol");
    EXPECT_EQ (processor.treeState.getParameter ("DISTMODE")->getName (64), "Distortion Mode");
    EXPECT_EQ (processor.treeState.getParameter ("EFFECTCONN1-10")->getName (64), "Wire Reverb > Comb Filter");

    EXPECT_FLOAT_EQ (range ("DISTCUTOFF").skew, 0.2550697326660156f);
    EXPECT_FLOAT_EQ (range ("CUTOFFDECIMATOR").interval, 1.0f);
    EXPECT_FLOAT_EQ (range ("gliss").interval, 0.0001f);
    EXPECT_FLOAT_EQ (range ("timedelaysync").interval, 1.0f);
    EXPECT_FLOAT_EQ (range ("cftype").interval, 1.0f);
    EXPECT_FLOAT_EQ (range ("q").interval, 0.01f);
    EXPECT_FLOAT_EQ (range ("PHASERDEPTH").interval, 0.01f);
    // Times and frequencies step finely enough for their lowest decade on a skewed knob.
    EXPECT_FLOAT_EQ (range ("lforate").interval, 0.001f);
    // One step is 0.00001 of 20000 Hz, which is 0.2 Hz.
    EXPECT_FLOAT_EQ (range ("cutoff").interval, 0.00001f);
    EXPECT_FLOAT_EQ (range ("CHORUSRATE").interval, 0.001f);

    // A choice row offers all five waves even where its stored maximum is smaller.
    auto* wave2 = dynamic_cast<juce::AudioParameterChoice*> (processor.treeState.getParameter ("waveselect2"));
    // The cast gives null if the parameter is registered as another kind, so this has to hold
    // before its choices are read.
    ASSERT_NE (wave2, nullptr);
    EXPECT_EQ (wave2->choices, waveChoice_str);
    auto* distMode = dynamic_cast<juce::AudioParameterChoice*> (processor.treeState.getParameter ("DISTMODE"));
    EXPECT_EQ (distMode->choices[1], "AnalogClip 1");
}

TEST (ParameterCatalogue, VoicePointersAreGroupedBySection)
{
    VornaSynthAudioProcessor processor;
    auto& params = processor.parameters;
    auto raw = [&] (const char* id) { return processor.treeState.getRawParameterValue (id); };

    // Each row pairs a slot with the id it must point to. lfoParams counts straight through both
    // sets of three LFOs, so [5] is the third LFO of the second set, while lfoSyncParams keeps set
    // and LFO apart and reaches the same one as [1][2].
    const std::vector<std::pair<std::atomic<float>*, const char*>> cases {
        { params.algorithmParams[4], "volumegen" },
        { params.lfoParams[0][3], "lfotypr" },
        { params.lfoSyncParams[1][2], "_2lfosync3" },
        { params.lfoParams[5][1], "_2lforate3sync" },
        { params.oscParams[1][2], "ocatave2" },
        { params.ampEnvParams[1][5], "envVelEnvAmp2" },
        { params.filterEnvParams[0][1], "decayEnnvFilter" },
        { params.filterParams[1][2], "ftype2" },
        { params.delayParams[4], "delaysync" },
        { params.reverbParams[3], "width" },
        { params.chorusParams[5], "cftype" },
        { params.monoParam, "syhthMono" },
        { processor.effectParams[fx::DISTTRESHOLD], "DISTTRESHOLD" },
        { processor.connectionParams[11][0], "EFFECTCONN11-0" },
        { processor.connectionVolumeParams[0][11], "PAREFFECTCONNVOL0-11" },
        { processor.nodeYParams[11], "YCOORD11" },
    };
    // Addresses are compared, not values, because two parameters that happen to hold the same
    // number would hide a swapped slot.
    for (const auto& [pointer, id] : cases)
        EXPECT_EQ (pointer, raw (id)) << id;

    EXPECT_EQ (params.ampEnvParams[0].size(), 6u);
    // An LFO has four values here, since its sync switch is kept in lfoSyncParams with three
    // entries per set.
    EXPECT_EQ (params.lfoParams[2].size(), 4u);
    EXPECT_EQ (params.lfoSyncParams[0].size(), 3u);
    EXPECT_EQ (params.algorithmParams.size(), 5u);
    // 0.5 whole notes per second equals 120 quarter notes per minute: 120 / 60 / 4 = 0.5. It is
    // the value of a processor that has not yet played.
    EXPECT_FLOAT_EQ (params.wholeNotesPerSecond, 0.5f);
}
