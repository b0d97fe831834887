/*
 * Validates names as UTF-8, rejoins split surrogate pairs, and builds a key under which names
 * count as equal; glib does the validation, folding and normalisation.
 */
#include "NameText.h"

#include <glib.h>

namespace vorna::render
{
namespace
{
bool isHighSurrogate (juce::juce_wchar c) { return c >= 0xd800 && c <= 0xdbff; }
bool isLowSurrogate (juce::juce_wchar c) { return c >= 0xdc00 && c <= 0xdfff; }

// Takes over a string glib allocated.
juce::String fromGlib (gchar* text)
{
    const auto result = juce::String::fromUTF8 (text);
    g_free (text);
    return result;
}
} // namespace

std::optional<std::size_t> invalidUtf8At (const char* bytes, std::size_t size)
{
    const gchar* end = nullptr;
    if (g_utf8_validate_len (bytes, size, &end))
        return std::nullopt;
    return (std::size_t) (end - bytes);
}

std::optional<juce::String> withSurrogatePairsJoined (const juce::String& name)
{
    juce::String joined;
    for (auto p = name.getCharPointer(); ! p.isEmpty();)
    {
        auto c = p.getAndAdvance();
        // The halves carry ten bits each: d83d de00 gives 0x10000 + (0x3d << 10) + 0x200 =
        // 0x1f600. At the end of the name *p is the terminating zero, so a last high surrogate
        // counts as alone.
        if (isHighSurrogate (c) && isLowSurrogate (*p))
            c = 0x10000 + ((c - 0xd800) << 10) + (p.getAndAdvance() - 0xdc00);
        else if (isHighSurrogate (c) || isLowSurrogate (c))
            return std::nullopt;
        joined += juce::String::charToString (c);
    }
    return joined;
}

juce::String sameNameKey (const juce::String& name)
{
    // Decomposing first and composing last gives both spellings of an accent one key. Full folding
    // can lengthen a name: "Straße" and "STRASSE" both become "strasse".
    const auto decomposed = fromGlib (g_utf8_normalize (name.toRawUTF8(), -1, G_NORMALIZE_NFD));
    const auto folded = fromGlib (g_utf8_casefold (decomposed.toRawUTF8(), -1));
    return fromGlib (g_utf8_normalize (folded.toRawUTF8(), -1, G_NORMALIZE_NFC));
}
} // namespace vorna::render
