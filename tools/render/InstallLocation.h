#pragma once

// The renderer reads the preset list installed beside its own executable, as the Standalone does.

namespace vorna::render
{
/** Makes every processor created from now on read the preset list that belongs beside the real
    executable (found through any link, also when run by bare name through PATH). Finding it
    creates no file anywhere. */
void usePresetsBesideExecutable();
} // namespace vorna::render
