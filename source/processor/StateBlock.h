#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// Reading the host state block ("VC2!", 32-bit length, XML text) without trusting it: the text's
// shape is checked in one linear pass before any tree is built, so that a hostile block can neither
// exhaust the stack of the recursive XML parser nor make it build an enormous tree.
namespace StateBlock
{
// What a state written by this plug-in can hold: the root, one PARAM per parameter (a damaged block
// may repeat some), the randomise marks with one element per marked parameter, and the MIDI
// controller mappings with one element per controller.
inline constexpr int maxDepth = 3;
inline constexpr int maxElements = 2048;
inline constexpr int maxAttributesPerElement = 8;

/** True when the text (up to `length` bytes or its first zero byte) is one element tree no deeper and
    no larger than the limits above, with no DTD, comment, CDATA section or processing instruction
    other than a leading XML declaration. Time is linear in the length; it stops at the first fault. */
bool hasStateShape (const char* text, size_t length) noexcept;

/** The XML of a state block, or nullptr when the block is not one (too short, wrong magic number,
    a length below 1, a shape outside the limits, text that is not well-formed XML). A length field
    beyond the block is clipped to the bytes present. */
std::unique_ptr<juce::XmlElement> parse (const void* data, int sizeInBytes);
} // namespace StateBlock
