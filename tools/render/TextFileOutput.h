#pragma once

// A small text file (a parameter file) under the same rules as the WAV: a regular file or new name
// is written to a temporary file in its folder at once and renamed over the target on commit; a
// device or a pipe has the text written straight into it on commit.

#include "OutputTarget.h"
#include "TemporaryOutputFile.h"

#include <optional>

namespace vorna::render
{
class TextFileOutput
{
public:
    /** Throws RenderError when the temporary file cannot be written completely. */
    TextFileOutput (const OutputTarget& target, const juce::String& text);

    const OutputTarget& target() const noexcept { return destination; }

    /** Puts the text in place; throws RenderError on failure. */
    void commit();

private:
    OutputTarget destination;
    std::string bytes;
    std::optional<TemporaryOutputFile> temporary;
};
} // namespace vorna::render
