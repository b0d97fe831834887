#pragma once

// Renders the items of a batch manifest on worker threads, each worker reusing one processor.

#include "BatchManifest.h"

#include <iosfwd>

namespace vorna::render
{
/** Reads and renders every line of the manifest (each output with its parameter file beside it),
    reports each refused line and failed item on err in line order, and returns the exit status:
    0 when everything rendered. */
int runBatch (BatchManifestReader& manifest, int jobs, std::ostream& err);
} // namespace vorna::render
