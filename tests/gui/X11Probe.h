#pragma once

#include "EditorTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorna::test
{
/** What the X server itself says about a component's window (xwininfo), so that a test sees the
    window on the display, not only JUCE's idea of it. */
inline juce::String xWindowInfo (juce::Component& component)
{
    auto* peer = component.getPeer();
    if (peer == nullptr)
        return {};

    juce::ChildProcess xwininfo;
    const auto id = "0x" + juce::String::toHexString ((juce::pointer_sized_int) peer->getNativeHandle());
    if (! xwininfo.start (juce::StringArray { "xwininfo", "-id", id }))
        return {};
    return xwininfo.readAllProcessOutput();
}

/** Whether the X server comes to report the window's map state as `state` ("IsViewable",
    "IsUnMapped") within a second: the server handles JUCE's requests in its own time. */
inline bool reachesMapState (juce::Component& component, const juce::String& state)
{
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        runPendingMessages();
        if (xWindowInfo (component).contains ("Map State: " + state))
            return true;
        juce::Thread::sleep (50);
    }
    return false;
}
} // namespace vorna::test
