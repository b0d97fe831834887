#pragma once

// A file created under a fresh name beside where the output goes, removed again unless it is
// moved into place, also when SIGINT, SIGTERM or SIGHUP stop the process.

#include <juce_core/juce_core.h>

namespace vorna::render
{
class TemporaryOutputFile
{
public:
    /** Creates "<stem>_temp<random><extension>" in the folder; throws RenderError if it cannot. */
    TemporaryOutputFile (const juce::File& folder, const juce::String& stem, const juce::String& extension);
    ~TemporaryOutputFile();

    const juce::File& file() const noexcept { return path; }

    /** The descriptor it was opened with, for writing; the caller closes it. */
    int releaseDescriptor() noexcept;

    /** Renames it onto the target; false (with errno set) when that fails. */
    bool moveTo (const juce::File& target);

private:
    juce::File path;
    int fd = -1;
    bool moved = false;
    int interruptSlot = -1;

    JUCE_DECLARE_NON_COPYABLE (TemporaryOutputFile)
};
/** Makes SIGINT, SIGTERM and SIGHUP remove every temporary output file before ending the process
    as the signal would. */
void removeTemporaryFilesOnInterrupt();
} // namespace vorna::render
