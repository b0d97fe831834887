/*
 * Pins down which state texts the shape check accepts, and what checking costs. Short texts go
 * straight to StateBlock::hasStateShape, while whole blocks with magic and length in front go
 * through StateBlock::parse or the processor's setStateInformation, which have to turn away a
 * deeply nested state as well. Timed inputs are built before the clock starts, and the fastest of
 * several runs counts, so the figures reflect the check rather than string building or a busy
 * machine.
 */
#include "TestProcessor.h"
#include "processor/StateBlock.h"
#include "state/StateBlockBuilder.h"

#include "TimeBounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>

using namespace vorna::test;

namespace
{
bool shapeAccepted (const juce::String& text)
{
    // The length is in UTF-8 bytes, not characters, and leaves out the terminating zero.
    return StateBlock::hasStateShape (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::String repeated (const juce::String& piece, int times)
{
    // The stream keeps its write position and grows one buffer, so even the 16,777,216
    // one-character pieces of the largest timing input are added in a single pass.
    juce::MemoryOutputStream out;
    for (int k = 0; k < times; ++k)
        out << piece;
    return out.toString();
}

// The root itself takes one element and one level of what the check allows, so `inside` has room
// for 2047 elements and two levels.
juce::String rootWith (const juce::String& inside) { return "<KelvSynth>" + inside + "</KelvSynth>"; }

// Other work on the machine can only lengthen a run, so the minimum is the steadiest figure. The
// function is called `runs` times and must leave its input fit for the next call; with zero runs
// the result stays at 1.0e9.
template <typename Function>
double fastestMilliseconds (int runs, Function&& function)
{
    double best = 1.0e9;
    for (int k = 0; k < runs; ++k)
    {
        const auto start = std::chrono::steady_clock::now();
        function();
        best = std::min (best, std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
    }
    return best;
}
} // namespace

TEST (StateShape, WhatAStateCanHoldIsAcceptedAndAnythingElseRefused)
{
    const juce::String param = R"(<PARAM id="DISTDRIVE" value="42"/>)";
    // Counts include the root: 2047 PARAMs make 2048 elements and pass, one more fails. MARKS and
    // MARK below the root make three levels and pass; a, b and c make four and fail. Entities,
    // comments and CDATA are refused even where they are well-formed XML.
    const struct
    {
        const char* name;
        juce::String text;
        bool accepted;
    } cases[] = {
        { "declaration, root and a PARAM", R"(<?xml version="1.0" encoding="UTF-8"?> )" + rootWith (param), true },
        { "indented, single quotes, spaces around =", "\n<KelvSynth>\n  <PARAM id = 'q' value='0.5' />\n</KelvSynth>\n", true },
        { "three levels (the randomise marks)", rootWith (R"(<MARKS><MARK id="q"/></MARKS>)"), true },
        { "2048 elements", rootWith (repeated (param, 2047)), true },
        { "elements after the root (the parser stops at its end)", rootWith (param) + "<a><a><a><a><a>", true },
        { "an empty root", "<KelvSynth/>", true },
        { "four levels", rootWith ("<a><b><c/></b></a>"), false },
        { "2049 elements", rootWith (repeated (param, 2048)), false },
        { "nine attributes", R"(<KelvSynth a="1" b="1" c="1" d="1" e="1" f="1" g="1" h="1" i="1"/>)", false },
        { "an entity", rootWith (R"(<PARAM id="a&amp;b"/>)"), false },
        { "a comment", rootWith ("<!-- x -->" + param), false },
        { "a DTD", R"(<!DOCTYPE x [<!ENTITY e "<a><a>">]>)" + rootWith (param), false },
        { "a CDATA section", rootWith ("<![CDATA[<a>]]>"), false },
        { "a processing instruction inside", rootWith ("<?pi x?>" + param), false },
        { "an unclosed root", "<KelvSynth>" + param, false },
        { "an unterminated attribute", R"(<KelvSynth><PARAM id="q/></KelvSynth>)", false },
        { "a closing tag first", "</KelvSynth>" + rootWith (param), false },
        { "an attribute without a value", "<KelvSynth><PARAM id/></KelvSynth>", false },
        { "a space before the tag name", "< KelvSynth/>", false },
        { "a name longer than any id", "<" + repeated ("n", 65) + "/>", false },
        { "nothing", "", false },
        { "no element", "just text", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (shapeAccepted (c.text), c.accepted) << c.name;
}

TEST (StateShape, TextAfterAZeroByteIsNotLookedAt)
{
    // In both texts the length of 24 reaches past the zero byte. The first root is complete before
    // it; the second has its closing tag behind it and so counts as unclosed.
    EXPECT_TRUE (StateBlock::hasStateShape ("<KelvSynth/>\0<a><a><a><a>", 24));
    EXPECT_FALSE (StateBlock::hasStateShape ("<KelvSynth>\0</KelvSynth>", 24));
}

TEST (StateShape, DeeplyNestedStateIsRefusedAtOnceAndChangesNothing)
{
    // Before the shape check, 100,000 levels overflowed the stack of the recursive parser.
    const auto block = nestedStateBlock (100000);
    VornaSynthAudioProcessor processor;
    const auto before = saveState (processor);

    // The three runs load into the same processor, so the comparison with `before` covers all
    // three refusals.
    const auto milliseconds = fastestMilliseconds (3, [&] { processor.setStateInformation (block.getData(), (int) block.getSize()); });
    EXPECT_LT (milliseconds, 5.0) << "a refused block costs no more than its shape check";
    EXPECT_EQ (saveState (processor), before);
    // The PARAM with 42 stands ahead of the nested elements, so a load that applied values before
    // refusing would show 42 here.
    EXPECT_EQ (rawValue (processor, "DISTDRIVE"), 15.0f);

    // The same shape at a depth a state can have restores.
    processor.setStateInformation (nestedStateBlock (1).getData(), (int) nestedStateBlock (1).getSize());
    EXPECT_EQ (rawValue (processor, "DISTDRIVE"), 42.0f);
}

// A machine's speed sets the time per megabyte (0.4 ms here, 1.4 on a slower CI machine), so the bound is
// on how the cost grows: in proportion to the block, where a quadratic check would take 64 times as
// long for 8 times the text. The absolute ceiling only catches a check far out of line on any machine.
TEST (StateShape, CheckingCostGrowsInProportionToTheBlock)
{
    constexpr int smallMegabytes = 2, largeMegabytes = 16;
    // Shifting by 20 multiplies by 1,048,576, so 2 gives 2,097,152 characters. One input is a
    // single long attribute value, the other a long run of spaces inside the root.
    const auto longValue = [] (int megabytes) { return "<KelvSynth><PARAM id=\"q\" value=\"" + repeated ("0", megabytes << 20) + "\"/></KelvSynth>"; };
    const auto longText = [] (int megabytes) { return rootWith (repeated (" ", megabytes << 20)); };

    // Each lambda has its own type, and the list needs one common type, hence std::function.
    for (const auto& make : { std::function<juce::String (int)> (longValue), std::function<juce::String (int)> (longText) })
    {
        const auto small = make (smallMegabytes), large = make (largeMegabytes);
        const auto smallMs = fastestMilliseconds (5, [&] { (void) shapeAccepted (small); });
        const auto largeMs = fastestMilliseconds (5, [&] { (void) shapeAccepted (large); });
        std::cout << "shape check: " << largeMs / largeMegabytes << " ms per MB, " << largeMs / smallMs << " times as long for 8 times the text\n";

        // Proportional cost gives a ratio near 8; 20 leaves room for timing noise and is still far
        // below 64.
        EXPECT_LT (largeMs / smallMs, 20.0) << smallMs << " ms for " << smallMegabytes << " MB, " << largeMs << " ms for " << largeMegabytes << " MB";
        EXPECT_LT (largeMs / largeMegabytes, 5.0 * vorna::test::timeBoundScale) << largeMs << " ms for " << largeMegabytes << " MB";
        // A text refused early would be cheap at any size, so the timings mean something only if
        // the large one is accepted.
        EXPECT_TRUE (shapeAccepted (large));
    }
}

TEST (StateShape, ParsingAStateBlockChecksItsShapeFirst)
{
    // Pointer and size come from two equal temporary blocks, which both live until the whole
    // expression ends.
    EXPECT_EQ (StateBlock::parse (nestedStateBlock (100000).getData(), (int) nestedStateBlock (100000).getSize()), nullptr);
    const auto good = nestedStateBlock (0);
    const auto xml = StateBlock::parse (good.getData(), (int) good.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "KelvSynth");
    // Eight bytes hold just the magic and the length field, leaving no text to parse.
    EXPECT_EQ (StateBlock::parse (good.getData(), 8), nullptr);
}
