#pragma once

// Reads the parameter values of the plug-in's state block ("VC2!", length, XML) wherever a host
// has embedded it: in a hosting wrapper's state, a DAW project's chunk, an LV2 state string.

#include <juce_core/juce_core.h>

#include <cstring>
#include <map>

namespace vorna::test
{
using ParameterValues = std::map<juce::String, double>;

// Every "PARAM" element's id and value; empty when the data holds no readable block. A block may
// sit in the data as it is, base64-encoded in the text of an XML state that wraps it (JUCE's VST3
// hosting), or as the "StateString" property of an LV2 state in Turtle (LV2 hosts, Ardour's files).
inline ParameterValues parametersInEmbeddedState (const juce::MemoryBlock& data)
{
    const auto* bytes = static_cast<const char*> (data.getData());
    const auto size = data.getSize();
    constexpr size_t headerSize = 8;

    for (size_t start = 0; start + headerSize <= size; ++start)
    {
        if (std::memcmp (bytes + start, "VC2!", 4) != 0)
            continue;

        const auto length = (size_t) juce::ByteOrder::littleEndianInt (bytes + start + 4);
        if (start + headerSize + length > size)
            continue;

        const auto xml = juce::parseXML (juce::String::fromUTF8 (bytes + start + headerSize, (int) length));
        if (xml == nullptr)
            continue;

        if (xml->hasTagName ("KelvSynth"))
        {
            ParameterValues values;
            for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
                values[param->getStringAttribute ("id")] = param->getDoubleAttribute ("value");
            return values;
        }

        for (auto* child : xml->getChildIterator())
        {
            juce::MemoryBlock decoded;
            if (decoded.fromBase64Encoding (child->getAllSubText().trim()))
                if (auto values = parametersInEmbeddedState (decoded); ! values.empty())
                    return values;
        }
    }

    const auto lv2State = data.toString().fromFirstOccurrenceOf (":StateString> \"", false, false);
    juce::MemoryBlock decoded;
    if (lv2State.isNotEmpty() && decoded.fromBase64Encoding (lv2State.upToFirstOccurrenceOf ("\"", false, false)))
        return parametersInEmbeddedState (decoded);

    return {};
}
} // namespace vorna::test
