/*
 * Draws random sounds on a real processor and checks which parameters move, which stay put and how
 * the random numbers are spent. The fixture supplies one processor and a flat snapshot of its
 * effect and network values, which the range test compares before and after repeated draws. Other
 * tests mark ids through addRandomizeFilter and read the raw values back. The draw-order test
 * calls randomizeParameters directly with a seeded generator, so that it can replay the same
 * sequence and predict each value exactly.
 */
#include "PresetTestSupport.h"
#include "TestProcessor.h"

#include "processor/ProgramParameters.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vorna::test;

namespace
{
struct RandomiserTest : ::testing::Test
{
    // Declared before the processor, so the folder scope is entered before the processor is built
    // and left only after it is destroyed.
    ScopedPresetFolder presetFolder;
    VornaSynthAudioProcessor processor;

    float raw (const juce::String& id) { return rawValue (processor, id); }

    /** The raw values of the effect and network parameters, which the randomiser must not touch. */
    std::vector<float> networkValues()
    {
        // The order of the values is fixed, so two snapshots can be compared element by element
        // with one EXPECT_EQ.
        std::vector<float> values;
        for (const auto& id : valueTreeNames)
            values.push_back (raw (id));
        for (int i = 0; i < numEffectNodes; ++i)
            for (int j = 0; j < numEffectNodes; ++j)
                values.insert (values.end(), { raw (connectionVolumeId (i, j)), raw (connectionId (i, j)) });
        for (int n = 0; n < numEffectNodes; ++n)
            values.insert (values.end(), { raw (EffectCoordXStr + juce::String (n)), raw (EffectCoordYStr + juce::String (n)) });
        return values;
    }

    /** Values every parameter could not all hold after a draw, so that changes show. */
    void setNonDefaultNetwork()
    {
        setParam (processor, "DISTDRIVE", 50.0f);
        setParam (processor, "EFFECTCONN3-5", 1.0f);
        setParam (processor, "PAREFFECTCONNVOL2-4", 0.3f);
        setParam (processor, "XCOORD3", 777.0f);
    }
};

// Floor rather than truncation, though both accept -3.0 and reject 2.5; a NaN fails too, as it
// never equals itself.
bool holdsAWholeNumber (float v) { return v == std::floor (v); }
} // namespace

TEST_F (RandomiserTest, EveryTableParameterLandsInRangeExceptTheFineTunes)
{
    setParam (processor, "finetune", 3.0f);
    setParam (processor, "finetune2", -5.0f);
    setParam (processor, "syhthMono", 1.0f);
    setNonDefaultNetwork();
    // Taken after the non-default values are set, so a randomiser that reset the network to its
    // defaults would fail as well as one that drew new values.
    const auto network = networkValues();

    for (int run = 0; run < 25; ++run)
    {
        processor.randomizeParam();

        for (const auto& p : presetParameterOrder())
        {
            const juce::String id (p.data->id);
            const auto v = raw (id);
            auto* parameter = processor.treeState.getParameter (id);
            SCOPED_TRACE (id);

            // The fine tunes are held to their exact starting values after this loop instead.
            if (p.isFineTune)
                continue;

            EXPECT_GE (v, (float) p.data->minimum);
            EXPECT_LE (v, (float) p.data->maximum);

            // Choice, int and bool parameters end on a valid index, number or state.
            if (dynamic_cast<juce::AudioParameterChoice*> (parameter) != nullptr
                || dynamic_cast<juce::AudioParameterInt*> (parameter) != nullptr
                || dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr)
            {
                // Together with the range check above, a whole number is enough to make a choice
                // index valid.
                EXPECT_TRUE (holdsAWholeNumber (v)) << v;
            }
        }

        EXPECT_EQ (raw ("finetune"), 3.0f);
        EXPECT_EQ (raw ("finetune2"), -5.0f);
        EXPECT_EQ (raw ("syhthMono"), 0.0f);
        EXPECT_EQ (networkValues(), network);
    }
}

TEST_F (RandomiserTest, ValuesActuallyChange)
{
    const auto before = captureProgram (processor.treeState, {});
    processor.randomizeParam();
    const auto after = captureProgram (processor.treeState, {});

    int changed = 0;
    for (const auto& p : presetParameterOrder())
        changed += before.valueOf (p) != after.valueOf (p) ? 1 : 0;

    // The bound stays below the table's size because fine tunes never move and a switch or choice
    // can draw the value it already had.
    EXPECT_GT (changed, 60);
}

TEST_F (RandomiserTest, AMarkedParameterKeepsItsValueUntilUnmarked)
{
    setParam (processor, "cutoff", 0.421f);
    // Read back instead of comparing with 0.421, since the parameter may store a slightly
    // different value after its own conversion.
    const auto kept = raw ("cutoff");
    processor.addRandomizeFilter ("cutoff", true);

    for (int run = 0; run < 10; ++run)
    {
        processor.randomizeParam();
        EXPECT_EQ (raw ("cutoff"), kept);
    }

    processor.addRandomizeFilter ("cutoff", false);
    // One draw could land on the kept value by chance, so up to five are tried and the loop ends
    // at the first change.
    bool moved = false;
    for (int run = 0; run < 5 && ! moved; ++run)
    {
        processor.randomizeParam();
        moved = raw ("cutoff") != kept;
    }
    EXPECT_TRUE (moved);
}

TEST_F (RandomiserTest, AMarkedMasterVolumeAndMonoSwitch)
{
    setParam (processor, "volumegen", 1.3f);
    setParam (processor, "syhthMono", 1.0f);
    processor.addRandomizeFilter ("volumegen", true);
    processor.addRandomizeFilter ("syhthMono", true);

    processor.randomizeParam();

    EXPECT_EQ (raw ("volumegen"), 1.3f);
    EXPECT_EQ (raw ("syhthMono"), 0.0f); // mono always goes off
}

// Both processors draw from the same seed, one with two ids marked. If a marked id skipped its
// draw, each later parameter of the second processor would receive its neighbour's number and
// differ from the replay.
TEST_F (RandomiserTest, DrawOrderSkipsFineTunesAndSpendsADrawOnMarkedIds)
{
    VornaSynthAudioProcessor other;

    juce::Random first (1234);
    randomizeParameters (processor.treeState, {}, first);

    setParam (other, "attackEnvAmp", 2.5f);
    setParam (other, "cutoff2", 0.5f);
    const auto keptAttack = rawValue (other, "attackEnvAmp");
    const auto keptCutoff = rawValue (other, "cutoff2");
    juce::Random second (1234);
    randomizeParameters (other.treeState, { "attackEnvAmp", "cutoff2" }, second);

    // Replay the draws: one per table entry except the two fine tunes.
    juce::Random replay (1234);
    for (const auto& p : presetParameterOrder())
    {
        // Must come before nextFloat: taking a number for a fine tune would shift the replay for
        // the entries after it.
        if (p.isFineTune)
            continue;

        const auto r = replay.nextFloat();
        const juce::String id (p.data->id);
        auto* parameter = processor.treeState.getParameter (id);
        // Maps 0..1 onto the range: with limits -12 and 12, a draw of 0.25 gives 24 * 0.25 - 12 =
        // -6. The product is rounded to float before the minimum is added in double, and the
        // comparison below is exact, so the order of the casts matters.
        const auto drawn = (float) ((double) ((float) (p.data->maximum - p.data->minimum) * r) + p.data->minimum);
        // The trip through the normalised value applies the parameter's own snapping to the draw.
        // The master volume ends at 0.5 whatever was drawn, yet its number has already been taken
        // from the sequence.
        const auto expected = id == "volumegen" ? 0.5f : parameter->convertFrom0to1 (parameter->convertTo0to1 (drawn));
        SCOPED_TRACE (id);

        EXPECT_EQ (raw (id), expected);

        if (id == "attackEnvAmp")
            EXPECT_EQ (rawValue (other, id), keptAttack);
        else if (id == "cutoff2")
            EXPECT_EQ (rawValue (other, id), keptCutoff);
        else
            EXPECT_EQ (rawValue (other, id), expected);
    }
}

TEST_F (RandomiserTest, FilterListOperations)
{
    // A reference, so each later check sees the list as the calls have left it.
    auto& list = processor.randomizeFilterList;
    EXPECT_TRUE (list.empty());

    processor.addRandomizeFilter ("q", true);
    processor.addRandomizeFilter ("cutoff", true);
    // Marking an id twice stores it twice, so it takes two unmarkings to release it.
    processor.addRandomizeFilter ("q", true);
    EXPECT_EQ (list, (std::vector<juce::String> { "q", "cutoff", "q" }));

    processor.addRandomizeFilter ("Q", false); // case-sensitive: nothing removed
    processor.addRandomizeFilter ("missing", false);
    EXPECT_EQ (list, (std::vector<juce::String> { "q", "cutoff", "q" }));

    processor.addRandomizeFilter ("q", false); // first occurrence only, order kept
    EXPECT_EQ (list, (std::vector<juce::String> { "cutoff", "q" }));

    // Marking and unmarking the same knob leaves the list as it was.
    processor.addRandomizeFilter ("ring", true);
    processor.addRandomizeFilter ("ring", false);
    EXPECT_EQ (list, (std::vector<juce::String> { "cutoff", "q" }));
}
