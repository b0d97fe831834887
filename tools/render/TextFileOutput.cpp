/*
 * Splits writing a text into a preparing constructor and a commit, so that for a replaced file the
 * writing errors surface before the target is touched. Which path commit takes follows from
 * whether the constructor made a temporary file.
 */
#include "TextFileOutput.h"

#include "FileSink.h"
#include "RenderError.h"

#include <cerrno>
#include <cstring>

namespace vorna::render
{
namespace
{
RenderError cannotWrite (const juce::File& file, const juce::String& reason)
{
    return RenderError (("cannot write '" + file.getFullPathName() + "': " + reason).toStdString());
}

// Writes everything and closes the descriptor; false with the reason when any step fails.
bool writeAll (int fd, const std::string& bytes, juce::String& reason)
{
    FileSink sink (fd);
    sink.write (bytes.data(), bytes.size());
    const bool written = sink.close();
    // Read after close, since closing can itself be the step that fails.
    reason = sink.failureReason();
    return written;
}
} // namespace

TextFileOutput::TextFileOutput (const OutputTarget& target, const juce::String& text)
    : destination (target), bytes (text.toStdString())
{
    if (destination.kind != OutputTarget::Kind::replaceFile)
        return;

    // If the write below throws, this member is already constructed, so its destructor removes the
    // partial file.
    temporary.emplace (destination.folder);
    juce::String reason;
    if (! writeAll (temporary->releaseDescriptor(), bytes, reason))
        throw cannotWrite (destination.file, reason);
}

void TextFileOutput::commit()
{
    juce::String reason;
    if (temporary.has_value())
    {
        // The message relies on moveTo leaving the rename's errno in place.
        if (! temporary->moveTo (destination.name))
            throw cannotWrite (destination.file, "cannot replace the file: " + juce::String (std::strerror (errno)));
    }
    else if (! writeAll (openForWritingInto (destination), bytes, reason))
        throw cannotWrite (destination.file, reason);
}
} // namespace vorna::render
