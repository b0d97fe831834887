#pragma once

// Host state blocks built by hand: the "VC2!" magic, a 32-bit length field, the text and a zero byte.

#include <juce_core/juce_core.h>

namespace vorna::test
{
inline juce::MemoryBlock blockWithText (const juce::String& text, int lengthField)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.write ("VC2!", 4);
    out.writeInt (lengthField);
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    out.flush();
    return block;
}

inline juce::MemoryBlock blockWithText (const juce::String& text)
{
    return blockWithText (text, (int) text.getNumBytesAsUTF8());
}

/** A state whose root holds one PARAM and then `levels` elements nested in each other. */
inline juce::String nestedStateText (int levels)
{
    juce::MemoryOutputStream text;
    text << R"(<?xml version="1.0" encoding="UTF-8"?> <KelvSynth><PARAM id="DISTDRIVE" value="42"/>)";
    for (int k = 0; k < levels; ++k)
        text << "<a>";
    for (int k = 0; k < levels; ++k)
        text << "</a>";
    text << "</KelvSynth>";
    return text.toString();
}

inline juce::MemoryBlock nestedStateBlock (int levels) { return blockWithText (nestedStateText (levels)); }
} // namespace vorna::test
