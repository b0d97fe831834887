#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editor/network/MainWindow.h"
#include "editor/PixelProbe.h"
#include "gui/X11Probe.h"
#include "shared/EffectNodes.h"

// Last: Xlib defines macros (Bool, Status, None) that would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace vorna::test;
using juce::Point;

namespace
{
/** What the X server shows in the window right now, read back from the display. A window manager
    would keep the always-on-top window above the plug-in window; the bare virtual display has none,
    so the window is raised here first. */
juce::Image captureFromDisplay (juce::Component& component)
{
    juce::Image picture;
    auto* peer = component.getPeer();
    auto* display = XOpenDisplay (nullptr);
    if (peer == nullptr || display == nullptr)
        return picture;

    const auto window = (::Window) (juce::pointer_sized_int) peer->getNativeHandle();
    XRaiseWindow (display, window);
    XSync (display, False);
    const int w = component.getWidth();
    const int h = component.getHeight();
    if (auto* image = XGetImage (display, window, 0, 0, (unsigned) w, (unsigned) h, AllPlanes, ZPixmap))
    {
        picture = juce::Image (juce::Image::RGB, w, h, false);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                picture.setPixelAt (x, y, juce::Colour ((juce::uint32) (0xff000000 | XGetPixel (image, x, y))));
        XDestroyImage (image);
    }
    XCloseDisplay (display);
    return picture;
}

double fractionOfPixelsApart (const juce::Image& a, const juce::Image& b)
{
    int apart = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (! nearColour (a.getPixelAt (x, y), b.getPixelAt (x, y).withAlpha (1.0f), 16))
                ++apart;
    return (double) apart / (a.getWidth() * a.getHeight());
}

bool isOrange (juce::Colour c)
{
    return c.getRed() > 200 && c.getGreen() > 110 && c.getGreen() < 200 && c.getBlue() < 70;
}

bool orangeAround (const juce::Image& image, Point<int> p)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (isOrange (image.getPixelAt (p.x + dx, p.y + dy)))
                return true;
    return false;
}

void clickThroughPeer (juce::Component& topLevel, juce::Component& target)
{
    auto* peer = topLevel.getPeer();
    const auto where = topLevel.getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
    const auto now = juce::Time::currentTimeMillis();
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where,
                            juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 0.0f, 0.0f, now);
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, juce::ModifierKeys(), 0.0f, 0.0f, now + 10);
}
} // namespace

// The plug-in window on the virtual display, "EffectsRouting" clicked, and what the X server then
// shows of the "Effect Network" window: the wired chain, the nodes and the ten panels.
TEST (NetworkWindowOnDisplay, ShowsTheWiredGraphAndTheTenPanels)
{
    EditorRig rig (1);
    setMatrix (*rig.processor, { { 0, 3 }, { 3, 2 }, { 2, 11 } });
    auto& editor = *rig.editor;
    auto& window = *editor.controlPanel2.effectNetworkWindow;

    editor.addToDesktop (0);
    editor.setVisible (true);
    ASSERT_TRUE (reachesMapState (editor, "IsViewable"));
    clickThroughPeer (editor, editor.controlPanel2.effectsRoutingButton);
    ASSERT_TRUE (reachesMapState (window, "IsViewable"));

    const auto painted = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
    juce::Image shown;
    window.repaint();
    for (int attempt = 0; attempt < 40; ++attempt)
    {
        // The peer paints on its own timer; ask it to paint now rather than wait for it.
        runPendingMessages();
        window.getPeer()->performAnyPendingRepaintsNow();
        runPendingMessages();
        shown = captureFromDisplay (window);
        if (shown.isValid() && fractionOfPixelsApart (shown, painted) < 0.005)
            break;
        juce::Thread::sleep (50);
    }
    ASSERT_TRUE (shown.isValid());
    snapshotOf (window, "effect-network-painted");
    writeForALook (shown, "effect-network-on-display");
    EXPECT_LT (fractionOfPixelsApart (shown, painted), 0.005) << "the display shows what the window paints";

    const auto& nodes = window.nodeRects;
    // Each node's top outline, as far as the next node (drawn later, 70 px on) leaves it uncovered;
    // a wire may cross it here and there.
    for (int k = 0; k < numEffectNodes; ++k)
    {
        const auto& r = nodes[(size_t) k];
        const int length = std::min (r.width, 70);
        int matching = 0;
        for (int x = r.left; x < r.left + length; ++x)
            matching += nearColour (shown.getPixelAt (x, r.top), effectProcessData[(size_t) k].colour, 12) ? 1 : 0;
        EXPECT_GT (matching, length * 3 / 4) << "node " << k;
    }

    for (const auto& arrow : graph::fixedArrows (nodes[inputNode], nodes[outputNode]))
        EXPECT_TRUE (orangeAround (shown, arrow.getPointAlongLineProportionally (0.1f).roundToInt())) << "fixed arrow";

    for (const auto& [from, to] : { std::pair { 0, 3 }, std::pair { 3, 2 }, std::pair { 2, 11 } })
    {
        const auto curve = graph::connectionCurve (nodes[(size_t) from], nodes[(size_t) to]);
        const auto middle = ((curve.start + curve.end) / 8.0f + (curve.control1 + curve.control2) * (3.0f / 8.0f)).roundToInt();
        EXPECT_TRUE (orangeAround (shown, middle)) << "wire " << from << " -> " << to << " at " << middle.toString();
        EXPECT_TRUE (orangeAround (shown, graph::drawnHandlePoint (nodes[(size_t) from], nodes[(size_t) to]))) << "handle";
    }

    for (int panel = 0; panel < 10; ++panel)
        EXPECT_TRUE (nearColour (shown.getPixelAt (100 * panel + 6, 350 + 120), mycolourdark, 6)) << "panel " << panel + 1;
}
