#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "gui/X11Probe.h"

#include <X11/Xlib.h>

// A host embeds the plug-in's window in one of its own and hides it by unmapping that, which the
// plug-in's window is never told of; or it hides the plug-in's window itself. The "Effect Network"
// window goes and comes back with it, and the "EffectsRouting" button keeps saying it is wanted.
using namespace vorna::test;

namespace
{
struct HostWindow
{
    HostWindow()
    {
        display = XOpenDisplay (nullptr);
        if (display != nullptr)
        {
            window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1200, 700, 0, 0, 0);
            show (true);
        }
    }

    ~HostWindow()
    {
        if (display != nullptr)
        {
            XDestroyWindow (display, window);
            XCloseDisplay (display);
        }
    }

    void show (bool shown)
    {
        if (shown)
            XMapWindow (display, window);
        else
            XUnmapWindow (display, window);
        XSync (display, False);
    }

    Display* display = nullptr;
    Window window = 0;
};
} // namespace

TEST (NetworkWindowFollowsPlugin, HidesWithThePluginWindowAndComesBackWithIt)
{
    HostWindow host;
    ASSERT_NE (host.display, nullptr);

    EditorRig rig (1);
    auto& editor = *rig.editor;
    editor.addToDesktop (0, (void*) host.window);
    editor.setVisible (true);
    ASSERT_TRUE (reachesMapState (editor, "IsViewable"));

    auto& strip = editor.controlPanel2;
    auto& window = *strip.effectNetworkWindow;
    strip.effectsRoutingButton.triggerClick();
    ASSERT_TRUE (reachesMapState (window, "IsViewable"));

    struct Step
    {
        const char* what;
        std::function<void()> act;
        const char* state;
    };
    const Step steps[] = {
        { "the host unmaps its window", [&] { host.show (false); }, "IsUnMapped" },
        { "the host maps it again", [&] { host.show (true); }, "IsViewable" },
        { "the host hides the plug-in's window", [&] { editor.setVisible (false); }, "IsUnMapped" },
        { "the host shows it again", [&] { editor.setVisible (true); }, "IsViewable" },
    };
    for (const auto& step : steps)
    {
        step.act();
        EXPECT_TRUE (reachesMapState (window, step.state)) << step.what;
        EXPECT_TRUE (strip.effectsRoutingButton.getToggleState()) << step.what << ": still wanted";
    }

    // Closed by the user while the plug-in's window is hidden: it stays closed when that comes back.
    host.show (false);
    ASSERT_TRUE (reachesMapState (window, "IsUnMapped"));
    strip.setEffectNetworkWindowWanted (false);
    host.show (true);
    ASSERT_TRUE (reachesMapState (editor, "IsViewable"));
    runPendingMessages();
    juce::Thread::sleep (400);
    runPendingMessages();
    EXPECT_TRUE (xWindowInfo (window).contains ("Map State: IsUnMapped"));
}
