#pragma once

// File names as text: checked to be UTF-8, and compared as the disks datasets travel on
// (vfat, exFAT, NTFS, macOS) compare them, where case and Unicode normalisation do not count.

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>

namespace vorna::render
{
/** The offset of the first byte that does not belong to valid UTF-8 (overlong forms and
    surrogates included), or nothing when all of it is valid. */
std::optional<std::size_t> invalidUtf8At (const char* bytes, std::size_t size);

/** The name with the characters JSON wrote as \u surrogate pairs joined again; nothing when a
    surrogate stands alone, which no file name can hold. */
std::optional<juce::String> withSurrogatePairsJoined (const juce::String& name);

/** The same key for names that differ only in case or in Unicode normalisation (composed or
    decomposed accents): full case folding between canonical decomposition and composition. */
juce::String sameNameKey (const juce::String& name);
} // namespace vorna::render
