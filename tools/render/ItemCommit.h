#pragma once

// A rendered WAV and its parameter file are one item: both appear, or neither changes.

#include "TextFileOutput.h"
#include "WavFileOutput.h"

namespace vorna::render
{
/** Puts both in place; throws RenderError when that fails, with every temporary file gone.
    For regular files the parameter file is renamed first and the WAV last, under a ScopedCommit:
    a WAV never appears without its parameter file, and when the WAV's rename fails the parameter
    file it would have replaced is put back. Into a device or pipe nothing can be undone, so what
    can still fail there is written first. */
void commitItem (WavFileOutput& wav, TextFileOutput& parameters);
} // namespace vorna::render
