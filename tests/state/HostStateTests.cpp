/*
 * Pins down the saved state as a host sees it: its byte layout, the round trip between two
 * processors, and what a restore does with partial, malformed or older content. Blocks come from
 * saveState or are built by hand with blockWithText, whose second argument sets the length field
 * and may disagree with the text. They go in through restore, and the tests then read raw values,
 * the effect matrix or the randomise marks, or save again and compare.
 */
#include "TestProcessor.h"
#include "state/StateBlockBuilder.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
int countParams (const juce::XmlElement& root)
{
    int count = 0;
    // Steps through the root's direct children with this tag, so the randomise marks that follow
    // them are not counted.
    for (auto* child = root.getChildByName ("PARAM"); child != nullptr; child = child->getNextElementWithTagName ("PARAM"))
        ++count;
    return count;
}

void restore (VornaSynthAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}
} // namespace

TEST (HostState, BlockLayoutIsMagicLengthSingleLineXmlAndZeroByte)
{
    VornaSynthAudioProcessor processor;
    const auto block = saveState (processor);
    const auto* bytes = static_cast<const char*> (block.getData());

    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    // The length leaves out nine bytes: four of magic, four for the length itself and the closing
    // zero. A block of 109 bytes states 100.
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    // The text can be read from byte 8 without giving a length because the zero byte ends it.
    const juce::String text (juce::CharPointer_UTF8 (bytes + 8));
    EXPECT_TRUE (text.startsWith (R"(<?xml version="1.0" encoding="UTF-8"?> <KelvSynth>)"));
    EXPECT_FALSE (text.containsChar ('\n'));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (countParams (*xml), 466);
    EXPECT_EQ (xml->getFirstChildElement()->getStringAttribute ("id"), "BITDECIMATOR");
    EXPECT_NE (xml->getChildByName ("RANDOMISEMARKS"), nullptr) << "the randomise marks follow the parameters";
}

TEST (HostState, RoundTripRestoresEveryKindOfParameter)
{
    VornaSynthAudioProcessor source;
    // Covers a choice, a fraction, a negative number, a switch and a large whole number. The whole
    // numbers must come back exactly; the fraction is allowed a small rounding error.
    setParam (source, "DISTMODE", 7.0f);
    setParam (source, "cutoff", 0.371f);
    setParam (source, "ocatave2", -2.0f);
    setParam (source, "delaysync", 1.0f);
    setParam (source, "XCOORD5", 1234.0f);
    const auto block = saveState (source);

    // A second processor is used so that the values can only have come from the block.
    VornaSynthAudioProcessor target;
    restore (target, block);
    EXPECT_EQ (rawValue (target, "DISTMODE"), 7.0f);
    EXPECT_NEAR (rawValue (target, "cutoff"), 0.371f, 1e-6f);
    EXPECT_EQ (rawValue (target, "ocatave2"), -2.0f);
    EXPECT_EQ (rawValue (target, "delaysync"), 1.0f);
    EXPECT_EQ (rawValue (target, "XCOORD5"), 1234.0f);
}

TEST (HostState, RootNameIsCaseInsensitiveAndMissingParametersKeepTheirValues)
{
    VornaSynthAudioProcessor processor;
    setParam (processor, "q", 0.7f);
    // The stated length of 200 is more than this text holds, so the test also needs an oversized
    // length to be tolerated.
    restore (processor, blockWithText (R"(<?xml version="1.0" encoding="UTF-8"?> <kelvsynth><PARAM id="DISTDRIVE" value="42"/></kelvsynth>)", 200));
    EXPECT_EQ (rawValue (processor, "DISTDRIVE"), 42.0f);
    EXPECT_NEAR (rawValue (processor, "q"), 0.7f, 1e-6f);

    // The partial tree is completed so the next save still holds every parameter.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saveState (processor).getData(), (int) saveState (processor).getSize());
    EXPECT_EQ (countParams (*xml), 466);
}

TEST (HostState, MalformedBlocksChangeNothing)
{
    const juce::String good = R"(<?xml version="1.0" encoding="UTF-8"?> <KelvSynth><PARAM id="DISTDRIVE" value="42"/></KelvSynth>)";
    // The stated length is correct here, which leaves the changed first byte as the only reason to
    // refuse the block.
    juce::MemoryBlock wrongMagic = blockWithText (good, good.getNumBytesAsUTF8());
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    juce::MemoryBlock eightBytes = blockWithText (good, good.getNumBytesAsUTF8());
    // Keeps a valid magic number and length but no text at all.
    eightBytes.setSize (8);
    auto truncated = blockWithText (good, 100000);
    // Of the 40 bytes left, 8 are header, so 32 bytes of text remain and the XML breaks off inside
    // its declaration. Clipping the length to the bytes present is therefore not enough to make
    // this block load.
    truncated.setSize (40);

    // The lengths given for the last two cases cover their whole text, so those blocks must be
    // refused for their XML and not for their header.
    const std::vector<std::pair<const char*, juce::MemoryBlock>> cases {
        { "empty", juce::MemoryBlock() },
        { "eight bytes", eightBytes },
        { "wrong magic", wrongMagic },
        { "length 0", blockWithText (good, 0) },
        { "negative length", blockWithText (good, -5) },
        { "length past a truncated end", truncated },
        { "broken xml", blockWithText ("<KelvSynth><PARAM id=", 40) },
        { "wrong root", blockWithText (R"(<Other><PARAM id="DISTDRIVE" value="42"/></Other>)", 60) },
    };

    for (const auto& [name, block] : cases)
    {
        VornaSynthAudioProcessor processor;
        const auto before = saveState (processor);
        restore (processor, block);
        // Comparing whole blocks catches a change in anything that is saved, while the next check
        // shows directly that the 42 in these texts was not applied.
        EXPECT_EQ (saveState (processor), before) << name;
        EXPECT_EQ (rawValue (processor, "DISTDRIVE"), 15.0f) << name;
    }

    VornaSynthAudioProcessor processor;
    // A positive size with a null pointer: the size alone must not lead to a read.
    processor.setStateInformation (nullptr, 100);
    EXPECT_EQ (rawValue (processor, "DISTDRIVE"), 15.0f);
}

TEST (HostState, LengthFieldLargerThanTheBlockIsClippedToTheBytesPresent)
{
    VornaSynthAudioProcessor processor;
    // States about a billion bytes. Unlike a length of 0 or below, which refuses the block, one
    // that is too large still restores a text that is whole.
    restore (processor, blockWithText (R"(<KelvSynth><PARAM id="DISTDRIVE" value="42"/></KelvSynth>)", 1 << 30));
    EXPECT_EQ (rawValue (processor, "DISTDRIVE"), 42.0f);
}

TEST (HostState, NonNumericAndExtremeValuesLeaveFiniteParameters)
{
    VornaSynthAudioProcessor processor;
    setParam (processor, "q", 0.7f);
    // Four bad values share one block, so each has to be judged by itself: the nan in q must not
    // keep cutoff, two places on, from being clamped to 1.
    restore (processor, blockWithText (R"(<KelvSynth><PARAM id="q" value="nan"/><PARAM id="cutoff" value="1e30"/>)"
                                       R"(<PARAM id="DISTDRIVE" value="abc"/><PARAM id="fm" value="-inf"/></KelvSynth>)", 400));
    EXPECT_NEAR (rawValue (processor, "q"), 0.7f, 1e-6f);
    EXPECT_EQ (rawValue (processor, "cutoff"), 1.0f) << "clamped to its range";
    EXPECT_EQ (rawValue (processor, "DISTDRIVE"), 15.0f) << "text that is not a number keeps the current value";
    EXPECT_EQ (rawValue (processor, "fm"), 0.0f);
}

TEST (HostState, RestoredConnectionsRouteTheAudioWithoutTheEditor)
{
    VornaSynthAudioProcessor source;
    // Switches the connection from 0 to 11 off and leads the signal through 6 instead, 0 to 6 to
    // 11.
    setParam (source, "EFFECTCONN0-11", 0.0f);
    setParam (source, "EFFECTCONN0-6", 1.0f);
    setParam (source, "EFFECTCONN6-11", 1.0f);
    const auto block = saveState (source);

    auto processor = makePreparedProcessor (48000.0, 64);
    // Rendering once before the restore means the old wiring is already in use when the new one
    // arrives.
    renderBlock (*processor, 64);
    restore (*processor, block);
    // The matrix is checked after one more block, so a restore may leave the update to the next
    // render.
    renderBlock (*processor, 64);
    EXPECT_EQ (processor->effectMatrix[0][11], 0);
    EXPECT_EQ (processor->effectMatrix[0][6], 1);
    EXPECT_EQ (processor->effectMatrix[6][11], 1);
}

TEST (HostState, RandomiseMarksAreKeptWithTheState)
{
    VornaSynthAudioProcessor source;
    // One id is given twice and one belongs to no parameter; neither the repeat nor the unknown id
    // may appear in the restored list. The test leaves open whether they are dropped on adding,
    // saving or restoring.
    for (const char* id : { "cutoff", "q", "q", "NOSUCHPARAM" })
        source.addRandomizeFilter (id, true);
    const auto block = saveState (source);

    VornaSynthAudioProcessor reopened;
    restore (reopened, block);
    EXPECT_EQ (reopened.randomizeFilterList, (std::vector<juce::String> { "cutoff", "q" }));

    // The marks keep working: a randomise leaves the restored cutoff alone.
    setParam (reopened, "cutoff", 0.42f);
    // The value is read back after setting, so the comparison below can be exact even if 0.42 was
    // rounded on the way in.
    const auto cutoff = rawValue (reopened, "cutoff");
    juce::Random random (7);
    reopened.randomizeParam (random);
    EXPECT_EQ (rawValue (reopened, "cutoff"), cutoff);

    // A state saved without marks clears those the instance had.
    VornaSynthAudioProcessor unmarked;
    reopened.addRandomizeFilter ("fm", true);
    restore (reopened, saveState (unmarked));
    EXPECT_TRUE (reopened.randomizeFilterList.empty());
}

TEST (HostState, StatesFromBeforeTheMarksStillLoadAndKeepTheCurrentMarks)
{
    VornaSynthAudioProcessor processor;
    processor.addRandomizeFilter ("fm", true);
    // This text has no RANDOMISEMARKS element, whereas a block saved by an unmarked processor
    // still carries one. That is why fm stays marked here but is cleared in the test above.
    restore (processor, blockWithText (R"(<?xml version="1.0" encoding="UTF-8"?> <KelvSynth><PARAM id="DISTDRIVE" value="42"/></KelvSynth>)"));
    EXPECT_EQ (rawValue (processor, "DISTDRIVE"), 42.0f);
    EXPECT_EQ (processor.randomizeFilterList, (std::vector<juce::String> { "fm" }));
}
