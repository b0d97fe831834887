#pragma once

// The renderer reads the preset list installed beside its own executable, as the Standalone does.

#include <juce_core/juce_core.h>

namespace vorna::render
{
/** The executable being run, with every symbolic link resolved: the installer runs it through a
    link in a bin folder, and by bare name through PATH. */
juce::File runningExecutable();

/** Makes every processor created from now on read the preset list that belongs beside the real
    executable. Finding it creates no file anywhere. */
void usePresetsBesideExecutable();
} // namespace vorna::render
