#include "editor/NativeViewability.h"

#if defined(__linux__)
 #include <X11/Xlib.h>
 #include <dlfcn.h>

// Xlib is loaded the way the framework loads it, at run time: a connection of our own asks the
// server, and a window that went away meanwhile gives an error that is caught, not fatal.
struct NativeViewability::Connection
{
    Connection()
    {
        library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (library == nullptr)
            return;

        openDisplay = reinterpret_cast<decltype (openDisplay)> (dlsym (library, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<decltype (closeDisplay)> (dlsym (library, "XCloseDisplay"));
        getAttributes = reinterpret_cast<decltype (getAttributes)> (dlsym (library, "XGetWindowAttributes"));
        setErrorHandler = reinterpret_cast<decltype (setErrorHandler)> (dlsym (library, "XSetErrorHandler"));
        sync = reinterpret_cast<decltype (sync)> (dlsym (library, "XSync"));

        if (openDisplay != nullptr && closeDisplay != nullptr && getAttributes != nullptr && setErrorHandler != nullptr && sync != nullptr)
            display = openDisplay (nullptr);
    }

    ~Connection()
    {
        if (display != nullptr)
            closeDisplay (display);
        if (library != nullptr)
            dlclose (library);
    }

    static int ignoreError (Display*, XErrorEvent*) { return 0; }

    bool isViewable (::Window window) const
    {
        if (display == nullptr || window == 0)
            return true;

        // The handler is the process's; the framework's own is put back before anything else runs
        // on this (the message) thread.
        const auto previous = setErrorHandler (ignoreError);
        XWindowAttributes attributes {};
        const auto status = getAttributes (display, window, &attributes);
        sync (display, False);
        setErrorHandler (previous);

        return status == 0 || attributes.map_state == IsViewable;
    }

    void* library = nullptr;
    Display* display = nullptr;
    Display* (*openDisplay) (const char*) = nullptr;
    int (*closeDisplay) (Display*) = nullptr;
    Status (*getAttributes) (Display*, ::Window, XWindowAttributes*) = nullptr;
    XErrorHandler (*setErrorHandler) (XErrorHandler) = nullptr;
    int (*sync) (Display*, Bool) = nullptr;
};

NativeViewability::NativeViewability() : connection (std::make_unique<Connection>()) {}
NativeViewability::~NativeViewability() = default;

bool NativeViewability::isViewable (void* nativeWindow) const
{
    return connection->isViewable ((::Window) nativeWindow);
}

#else

struct NativeViewability::Connection
{
};

NativeViewability::NativeViewability() = default;
NativeViewability::~NativeViewability() = default;

bool NativeViewability::isViewable (void*) const { return true; }

#endif
