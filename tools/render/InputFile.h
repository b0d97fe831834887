#pragma once

// Reads the files a render takes in, only when they are regular files of a sane size.

#include <juce_core/juce_core.h>

#include <cstddef>

namespace vorna::render
{
struct InputKind
{
    const char* label;   // how error messages name it: "" or "state file "
    const char* what;    // "a MIDI file", "a state file"
    std::size_t maxBytes;
};

// Far larger than any real MIDI file or state block, far smaller than what would hurt.
inline constexpr InputKind midiInput { "", "a MIDI file", std::size_t { 32 } << 20 };
inline constexpr InputKind stateInput { "state file ", "a state file", std::size_t { 16 } << 20 };

/** The file's bytes. Throws RenderError, having read nothing, for a missing file, anything but a
    regular file (devices, pipes, folders) and a file over the kind's size limit. */
juce::MemoryBlock readInputFile (const juce::File& file, const InputKind& kind);
} // namespace vorna::render
