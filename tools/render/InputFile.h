#pragma once

// Reads the files a render takes in, only when they are regular files of a sane size.

#include "RenderError.h"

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
inline constexpr InputKind parameterFileInput { "parameter file ", "a parameter file", std::size_t { 16 } << 20 };

/** An input file opened for reading once it has passed the checks of readInputFile. */
class OpenedInputFile
{
public:
    /** Throws RenderError, having read nothing, for a missing file, anything but a regular file
        (devices, pipes, folders) and a file over the kind's size limit. */
    OpenedInputFile (const juce::File& file, const InputKind& kind);
    ~OpenedInputFile();
    OpenedInputFile (const OpenedInputFile&) = delete;
    OpenedInputFile& operator= (const OpenedInputFile&) = delete;

    /** The size when opened. */
    std::size_t size() const noexcept { return openedSize; }
    /** Reads up to maxBytes into dest; 0 at the end of the file. Throws RenderError on a read error. */
    std::size_t read (void* dest, std::size_t maxBytes);
    /** An error naming the file, for the caller to throw. */
    RenderError failure (const juce::String& reason) const;

private:
    juce::File file;
    InputKind kind;
    int fd = -1;
    std::size_t openedSize = 0;
};

/** The file's bytes, with the checks of OpenedInputFile. */
juce::MemoryBlock readInputFile (const juce::File& file, const InputKind& kind);
} // namespace vorna::render
