#pragma once

#include <cstdint>
#include <vector>

namespace vorna::test
{
/** The pixels of a window as the X server shows them (child windows included), 0xAARRGGBB. */
struct WindowPixels
{
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
};

/** Reads a viewable window's pixels from the display; empty when the window cannot be read. */
WindowPixels grabWindow (unsigned long windowId);
} // namespace vorna::test
