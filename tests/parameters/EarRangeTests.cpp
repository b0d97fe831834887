// Knobs of times and frequencies move evenly in what the ear hears, while the values they stand for,
// and what a saved state means, stay as they were.

#include "TestProcessor.h"
#include "processor/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vorna::test;

namespace
{
struct SkewCase
{
    const char* id;
    float middle; // the value at the knob's middle, in the parameter's own units
};

// Geometric middles for ranges above zero, a tenth of the top for ranges from zero.
const SkewCase skewCases[] = {
    { "cutoff", 0.0316f },         { "cutoff2", 0.0316f },        { "attackEnvAmp", 0.2236f },  { "releaseEnvAmp2", 0.2236f },
    { "attackEnvFlter2", 0.2236f }, { "decayEnnvFilter", 0.4472f }, { "decayEnvAmp", 0.4472f }, { "lforate", 1.0f },
    { "_2lforate3", 1.0f },        { "timedelay", 0.2f },         { "ratechorus", 2.0f },       { "gliss", 0.1f },
    { "CHORUSRATE", 3.0f },        { "CHORUSDELAY", 7.0711f },    { "DELAYTIMEDELAY", 0.1f },   { "PHASERRATE", 0.5f },
    { "PHASERDECAY", 10.0f },      { "TREMOLOFREQ", 5.0f },       { "VIBRATOLFOFREQ", 4.0f },   { "RINGLOFREQ", 1000.0f },
    { "COMBFILTERLFOFREQ", 5.0f }, { "LFOFREQ", 1.0f },
};

// Throws on an unknown id, so a mistyped one fails the test with its name instead of reaching a
// null pointer. The reference belongs to the processor and must not be used after it is gone.
juce::RangedAudioParameter& parameter (VornaSynthAudioProcessor& processor, const juce::String& id)
{
    auto* p = processor.treeState.getParameter (id);
    if (p == nullptr)
        throw std::runtime_error (("no parameter " + id).toStdString());
    return *p;
}
} // namespace

TEST (EarRange, TimesAndFrequenciesHaveTheirEarMiddleAtTheKnobsMiddle)
{
    VornaSynthAudioProcessor processor;
    for (const auto& c : skewCases)
    {
        SCOPED_TRACE (c.id);
        const auto& p = parameter (processor, c.id);
        const auto& range = p.getNormalisableRange();
        // A skew below 1 gives the low values a larger part of the knob's travel; the next check
        // then fixes how much, to within one percent of the middle value.
        EXPECT_LT (range.skew, 1.0f);
        EXPECT_NEAR (p.convertFrom0to1 (0.5f), c.middle, c.middle * 0.01f);

        // value -> normalised -> value, across the range, on the parameter's steps
        for (const auto fraction : { 0.0f, 0.01f, 0.1f, 0.37f, 0.5f, 0.9f, 1.0f })
        {
            // The fractions divide the value range, not the knob's travel. Each value is snapped
            // first, because one that lies between two steps could not come back unchanged.
            const auto value = range.snapToLegalValue (range.start + fraction * (range.end - range.start));
            const auto normalised = p.convertTo0to1 (value);
            EXPECT_GE (normalised, 0.0f);
            EXPECT_LE (normalised, 1.0f);
            // An error of one step is allowed. The lower bound of 1e-6 keeps the tolerance above
            // float rounding where the step is tiny or zero.
            EXPECT_NEAR (p.convertFrom0to1 (normalised), value, juce::jmax (range.interval, 1.0e-6f)) << fraction;
        }
    }
}

TEST (EarRange, TheLowestDecadeIsNotOneStep)
{
    // 20 Hz to 200 Hz of the voice filter must offer more than a handful of knob positions.
    VornaSynthAudioProcessor processor;
    const auto& range = parameter (processor, "cutoff").getNormalisableRange();
    // 0.001 of 20000 Hz is 20 Hz. A step of at most a tenth of that is 2 Hz, which leaves at least
    // 90 steps between 20 and 200 Hz.
    EXPECT_LE (range.interval, 0.001f / 10.0f);
    // 100 Hz is 0.005 of the top, so a linear knob would put it half a percent from its start. On
    // a logarithmic scale from 20 Hz to 20 kHz it sits at log10 (5) / 3 = 0.23, inside the bounds
    // below.
    const auto hundredHz = range.convertTo0to1 (100.0f / 20000.0f);
    EXPECT_GT (hundredHz, 0.15f) << "100 Hz is no longer pressed against the knob's start";
    EXPECT_LT (hundredHz, 0.35f);
}

TEST (EarRange, OtherParametersStayLinear)
{
    VornaSynthAudioProcessor processor;
    // A skew of 1 gives equal travel for equal change, so the middle of the knob is the middle of
    // the range.
    for (const auto* id : { "q", "volumegen", "sustainEnvAmp", "finetune", "REVERBROOMSIZE", "PAREFFECTCONNVOL0-1", "DISTDRIVE" })
        EXPECT_FLOAT_EQ (parameter (processor, id).getNormalisableRange().skew, 1.0f) << id;
    // the two effect cutoffs had their skew already
    EXPECT_FLOAT_EQ (parameter (processor, "DISTCUTOFF").getNormalisableRange().skew, 0.2550697326660156f);
}

TEST (EarRange, SavedValuesKeepTheirMeaning)
{
    // The state stores real values: a state carrying old values restores exactly those values.
    VornaSynthAudioProcessor source;
    const std::pair<const char*, float> values[] = { { "cutoff", 0.371f },       { "attackEnvAmp", 1.21f }, { "decayEnvAmp2", 0.8f },
                                                     { "lforate", 2.5f },        { "timedelay", 0.5f },     { "gliss", 0.1f },
                                                     { "CHORUSDELAY", 12.34f },  { "PHASERDECAY", 90.0f },  { "RINGLOFREQ", 440.0f } };
    for (const auto& [id, value] : values)
        setParam (source, id, value);

    const auto block = saveState (source);
    // The block is also opened as XML, so the stored numbers are checked apart from what the
    // target makes of them. Were knob positions stored instead, a changed skew would turn them
    // into other values.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);

    VornaSynthAudioProcessor target;
    target.setStateInformation (block.getData(), (int) block.getSize());
    for (const auto& [id, value] : values)
    {
        SCOPED_TRACE (id);
        const auto* saved = xml->getChildByAttribute ("id", id);
        ASSERT_NE (saved, nullptr);
        // The tolerance grows with the value, as float rounding does: for 440 it is 1e-5 * 441,
        // about 0.0044.
        EXPECT_NEAR (saved->getDoubleAttribute ("value"), value, 1.0e-5 * (1.0 + value)) << "stored as a real value";
        // Source and target are compared exactly, since saving and restoring must add no rounding
        // of their own. The written value gets a tolerance, because a parameter may snap it to its
        // step grid.
        EXPECT_EQ (rawValue (target, id), rawValue (source, id)) << "restored unchanged";
        EXPECT_NEAR (rawValue (target, id), value, 1.0e-5f * (1.0f + value));
    }
}

TEST (EarRange, DefaultsAreUnchanged)
{
    VornaSynthAudioProcessor processor;
    const std::pair<const char*, float> defaults[] = { { "cutoff", 0.99f },     { "attackEnvAmp", 0.01f }, { "decayEnvAmp", 0.8f },
                                                       { "ratechorus", 10.0f }, { "timedelay", 0.5f },     { "PHASERDECAY", 90.0f },
                                                       { "RINGLOFREQ", 0.01f }, { "CHORUSRATE", 0.5f } };
    // Real values are compared because the normalised position of an unchanged default moves
    // whenever the skew does.
    for (const auto& [id, value] : defaults)
        EXPECT_NEAR (rawValue (processor, id), value, 1.0e-6f * (1.0f + value)) << id;
}

TEST (ValueText, TypedTextsInTheParametersUnits)
{
    using ValueText::Unit;
    struct Case
    {
        const char* text;
        Unit unit;
        // Empty for texts that must be refused, which keeps a refusal apart from a valid zero.
        std::optional<float> value;
    };
    // The unit decides what a bare number means and which suffixes are accepted. "1.2 s" becomes
    // 1200 for milliseconds, "2k" is 2000 for hertz but 2000 / 20000 = 0.1 for a cutoff, and "50"
    // is 0.5 for percent.
    const Case cases[] = {
        { "1.2 s", Unit::seconds, 1.2f },        { "800 ms", Unit::seconds, 0.8f },      { "800ms", Unit::seconds, 0.8f },
        { "1.2", Unit::seconds, 1.2f },          { "1.2 s", Unit::milliseconds, 1200.0f }, { "25", Unit::milliseconds, 25.0f },
        { "440", Unit::hertz, 440.0f },          { "2k", Unit::hertz, 2000.0f },         { "1.5 kHz", Unit::hertz, 1500.0f },
        { "440 hz", Unit::hertz, 440.0f },       { "2k", Unit::cutoff, 0.1f },           { "440", Unit::cutoff, 0.022f },
        { "50", Unit::percent, 0.5f },           { "50 %", Unit::percent, 0.5f },        { "-6", Unit::none, -6.0f },
        { "  +3.5 ", Unit::none, 3.5f },         { ".5", Unit::none, 0.5f },
        // nonsense, or a unit of another kind
        { "abc", Unit::none, std::nullopt },     { "", Unit::seconds, std::nullopt },    { "5 Hz", Unit::seconds, std::nullopt },
        { "1.2 s", Unit::hertz, std::nullopt },  { "12abc", Unit::none, std::nullopt },  { "1.2.3", Unit::none, std::nullopt },
        { "-", Unit::none, std::nullopt },       { "s", Unit::seconds, std::nullopt },
    };
    for (const auto& c : cases)
    {
        const auto read = ValueText::read (c.text, c.unit);
        // Stops the test when just one side holds a value, so the dereference below cannot meet an
        // empty result.
        ASSERT_EQ (read.has_value(), c.value.has_value()) << c.text;
        if (c.value)
        {
            EXPECT_NEAR (*read, *c.value, 1.0e-5f * (1.0f + std::abs (*c.value))) << c.text;
        }
    }
}
