/*
 * Copies the on-screen pixels of one window into a WindowPixels, over a display connection that is
 * opened and closed within the call. The channel masks that come with the image are turned into
 * shifts, so the channel layout is taken from the server rather than assumed. A failure to
 * connect, to query the window or to fetch the image leaves width, height and pixels empty.
 */
#include "host/X11Grab.h"

// Kept apart from JUCE and GoogleTest: the X11 headers define macros such as None and Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vorna::test
{
namespace
{
int ignoreErrors (Display*, XErrorEvent*) { return 0; }

// Counts the zero bits below a channel mask: 0xff00 gives 8. The test for zero ends the loop for
// an empty mask, which gives 0.
int shiftOf (unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0)
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}
} // namespace

WindowPixels grabWindow (unsigned long windowId)
{
    WindowPixels pixels;
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return pixels;

    // A window that is not viewable makes XGetImage fail; that must not end the test program.
    const auto previousHandler = XSetErrorHandler (ignoreErrors);
    XWindowAttributes attributes {};
    if (XGetWindowAttributes (display, (Window) windowId, &attributes) != 0 && attributes.map_state == IsViewable)
    {
        if (XImage* image = XGetImage (display, (Window) windowId, 0, 0, (unsigned) attributes.width,
                                       (unsigned) attributes.height, AllPlanes, ZPixmap))
        {
            pixels.width = attributes.width;
            pixels.height = attributes.height;
            pixels.argb.reserve ((size_t) (pixels.width * pixels.height));
            const int r = shiftOf (image->red_mask), g = shiftOf (image->green_mask), b = shiftOf (image->blue_mask);
            for (int y = 0; y < pixels.height; ++y)
                for (int x = 0; x < pixels.width; ++x)
                {
                    const auto p = XGetPixel (image, x, y);
                    // With a red mask of 0xff0000, pixel 0x123456 yields 0x12 before it is moved
                    // to bits 16 to 23. Alpha is set to opaque whatever the server holds.
                    pixels.argb.push_back (0xff000000u | (std::uint32_t) (((p & image->red_mask) >> r) << 16)
                                           | (std::uint32_t) (((p & image->green_mask) >> g) << 8)
                                           | (std::uint32_t) ((p & image->blue_mask) >> b));
                }
            XDestroyImage (image);
        }
    }
    // Waits until the server has answered, so that late errors still reach ignoreErrors and not
    // the restored handler. The handler belongs to the whole process, hence the restore.
    XSync (display, False);
    XSetErrorHandler (previousHandler);
    XCloseDisplay (display);
    return pixels;
}
} // namespace vorna::test
