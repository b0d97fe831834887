#pragma once

// Renders the items of a batch manifest on worker threads, each worker reusing one processor.

#include "BatchManifest.h"

#include <iosfwd>

namespace vorna::render
{
/** Renders every item (each output with its parameter file beside it), reports each bad line and
    failed item on err in line order, and returns the exit status: 0 when everything rendered. */
int runBatch (const BatchManifest& manifest, int jobs, std::ostream& err);
} // namespace vorna::render
