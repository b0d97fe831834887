#pragma once

#include <juce_core/juce_core.h>

namespace vorna::test
{
/** A new folder in the temporary directory, unique across processes: ctest runs test cases in
    parallel processes, and two of them asking for the "next free" name at once would share it. */
inline juce::File createUniqueTempFolder (const juce::String& prefix)
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile (prefix + "-" + juce::Uuid().toString());
    folder.createDirectory();
    return folder;
}
} // namespace vorna::test
