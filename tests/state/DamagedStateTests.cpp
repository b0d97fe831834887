/*
 * Restores hand-written state XML into new processors and checks both the value one parameter ends
 * up with and that the next save is complete, finite and in range. blockWithText turns the text
 * into the binary form that setStateInformation takes, and expectCleanState reads the saved block
 * back through JUCE. Two further tests bring in NaN through the host's parameter interface and
 * time the restore of a block with far too many elements.
 */
#include "TestProcessor.h"
#include "state/StateBlockBuilder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <set>

using namespace vorna::test;

namespace
{
// No XML declaration goes in front, so these tests also need a bare root element to be accepted.
juce::String rootWith (const juce::String& inside) { return "<KelvSynth>" + inside + "</KelvSynth>"; }

// What a saved state must always be: one PARAM per parameter, each with a finite value in its range.
void expectCleanState (VornaSynthAudioProcessor& processor, const char* where)
{
    const auto block = saveState (processor);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    // A failed ASSERT leaves only this function; the calling test goes on with its next case.
    ASSERT_NE (xml, nullptr) << where;

    // A repeated id could bring the count to 466 while another parameter is missing, so the ids
    // are collected as well.
    std::set<juce::String> ids;
    int params = 0;
    for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
    {
        ++params;
        const auto id = child->getStringAttribute ("id");
        auto* parameter = processor.treeState.getParameter (id);
        ASSERT_NE (parameter, nullptr) << where << ": unknown id '" << id << "'";
        EXPECT_TRUE (ids.insert (id).second) << where << ": " << id << " twice";

        const auto text = child->getStringAttribute ("value");
        // Read back as the float it was written from.
        const auto value = (float) text.getDoubleValue();
        const auto& range = parameter->getNormalisableRange();
        // The permitted characters include no letter but e, so nan and inf fail on the text
        // itself, whatever the parser makes of them.
        EXPECT_TRUE (text.containsOnly ("0123456789-.e") && std::isfinite (value) && value >= range.start && value <= range.end)
            << where << ": " << id << " = '" << text << "'";
    }
    EXPECT_EQ (params, 466) << where;
}
} // namespace

TEST (DamagedState, EachDamageIsDroppedAndTheSavedStateStaysClean)
{
    // Text that is not a number leaves the start value, while a number outside the range moves to
    // the nearer end. So -1e39, too large for a float but not for a double, gives cutoff its
    // minimum of 0.001, whereas 1e999 exceeds even a double and counts as no number: q stays at
    // 0.7.
    const struct
    {
        const char* name;
        juce::String inside;
        const char* id;
        float expected; // the value of id after the restore; q starts at 0.7, cutoff at 0.5
    } cases[] = {
        { "a plain value", R"(<PARAM id="q" value="0.25"/>)", "q", 0.25f },
        { "an unknown id", R"(<PARAM id="NOSUCHPARAM" value="1"/>)", "q", 0.7f },
        { "an element without id", R"(<PARAM value="0.2"/>)", "q", 0.7f },
        { "another tag with a parameter's id", R"(<OTHER id="q" value="0.2"/>)", "q", 0.7f },
        { "a PARAM without value keeps the current value", R"(<PARAM id="q"/>)", "q", 0.7f },
        { "duplicates: the last counts", R"(<PARAM id="q" value="0.2"/><PARAM id="q" value="0.4"/>)", "q", 0.4f },
        { "text that is no number", R"(<PARAM id="q" value="abc"/>)", "q", 0.7f },
        { "a number followed by text", R"(<PARAM id="q" value="12abc"/>)", "q", 0.7f },
        { "an empty value", R"(<PARAM id="q" value=""/>)", "q", 0.7f },
        { "hexadecimal", R"(<PARAM id="q" value="0x1"/>)", "q", 0.7f },
        { "nan", R"(<PARAM id="q" value="nan"/>)", "q", 0.7f },
        { "inf", R"(<PARAM id="q" value="inf"/>)", "q", 0.7f },
        { "beyond double", R"(<PARAM id="q" value="1e999"/>)", "q", 0.7f },
        { "beyond float, negative: the minimum", R"(<PARAM id="cutoff" value="-1e39"/>)", "cutoff", 0.001f },
        { "far above the range: the maximum", R"(<PARAM id="cutoff" value="1e30"/>)", "cutoff", 1.0f },
        { "a choice between two entries: the nearer", R"(<PARAM id="DISTMODE" value="2.6"/>)", "DISTMODE", 3.0f },
        { "a switch", R"(<PARAM id="delaysync" value="1"/>)", "delaysync", 1.0f },
    };

    for (const auto& c : cases)
    {
        // A new processor for each case keeps one restore from affecting the next. Known start
        // values for q and cutoff make a dropped value distinguishable from an applied one.
        VornaSynthAudioProcessor processor;
        setParam (processor, "q", 0.7f);
        setParam (processor, "cutoff", 0.5f);
        const auto block = blockWithText (rootWith (c.inside));
        processor.setStateInformation (block.getData(), (int) block.getSize());

        EXPECT_NEAR (rawValue (processor, c.id), c.expected, 1.0e-6f) << c.name;
        expectCleanState (processor, c.name);
    }
}

TEST (DamagedState, ValuesAHostSetToNanAreNotSaved)
{
    VornaSynthAudioProcessor processor;
    // Counts the parameters visited; its even values pick every second one, so the save has to
    // cope with NaN beside untouched values.
    int damaged = 0;
    for (auto* parameter : processor.getParameters())
        if (damaged++ % 2 == 0)
            parameter->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());

    expectCleanState (processor, "after NaN from the host");
}

TEST (DamagedState, DuplicateFloodIsRefusedQuickly)
{
    // 100,000 copies of one PARAM used to take seconds to restore; a state never holds that many.
    juce::MemoryOutputStream inside;
    for (int k = 0; k < 100000; ++k)
        inside << R"(<PARAM id="DISTDRIVE" value="42"/>)";
    const auto block = blockWithText (rootWith (inside.toString()));

    VornaSynthAudioProcessor processor;
    // The block and the processor are built before the clock starts, so the limit covers the
    // restore alone.
    const auto start = std::chrono::steady_clock::now();
    processor.setStateInformation (block.getData(), (int) block.getSize());
    const auto milliseconds = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();

    EXPECT_LT (milliseconds, 20.0);
    // 15 is the value a new processor starts with: none of the copies asking for 42 was applied.
    EXPECT_EQ (rawValue (processor, "DISTDRIVE"), 15.0f);
}
