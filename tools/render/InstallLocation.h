#pragma once

// The renderer reads the preset lists the plug-ins read: the factory file installed beside its
// own executable, as the Standalone does, and the user's file, once there is one.

#include <ostream>

namespace vorna::render
{
/** Makes every processor created from now on read the factory preset list that belongs beside
    the real executable (found through any link, also when run by bare name through PATH) and the
    user's list. Finding them creates no file anywhere. */
void usePresetsBesideExecutable();

/** Writes a warning to `out` when the preset list cannot be read completely. */
void reportPresetFileProblems (std::ostream& out);
} // namespace vorna::render
