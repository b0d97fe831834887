#pragma once

#include "TestProcessor.h"
#include "editor/network/MainWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorna::test
{
/** A mouse event at p on component c, as the window would receive it. */
inline juce::MouseEvent mouseEventAt (juce::Component& c, juce::Point<int> p, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), p.toFloat(), juce::ModifierKeys::leftButtonModifier,
             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, p.toFloat(), now, clicks, false };
}

inline bool isNear (juce::Colour actual, juce::Colour expected, int tolerance = 8)
{
    return std::abs (actual.getRed() - expected.getRed()) <= tolerance
        && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
        && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance;
}

/** Where the window's tests put the twelve nodes: three rows of four, well apart and above the strip. */
inline juce::Point<int> spreadPosition (int node)
{
    return { 60 + (node % 4) * 220, 20 + (node / 4) * 110 };
}

/** A processor and its "Effect Network" window, with the gestures a user makes in it. */
struct NetworkWindowRig
{
    NetworkWindowRig()
    {
        for (int k = 0; k < numEffectNodes; ++k)
        {
            setParam (*processor, EffectCoordXStr + juce::String (k), (float) spreadPosition (k).x);
            setParam (*processor, EffectCoordYStr + juce::String (k), (float) spreadPosition (k).y);
        }
        setMatrix (*processor, {});
        snapshot();
    }

    /** Paints the whole window (graph and strip), which also refreshes the node rectangles. */
    juce::Image snapshot() { return window->createComponentSnapshot (window->getLocalBounds(), true, 1.0f); }

    juce::Point<int> centreOf (int node) const { return graph::centre (window->nodeRects[(size_t) node]); }

    void press (juce::Point<int> p, int clicks = 1) { window->mouseDown (mouseEventAt (*window, p, clicks)); }
    void drag (juce::Point<int> p) { window->mouseDrag (mouseEventAt (*window, p)); }
    void release (juce::Point<int> p, int clicks = 1) { window->mouseUp (mouseEventAt (*window, p, clicks)); }
    void move (juce::Point<int> p) { window->mouseMove (mouseEventAt (*window, p)); }

    /** The calls a real double-click makes: two presses and releases, then the double-click. */
    void doubleClick (juce::Point<int> p)
    {
        press (p);
        release (p);
        press (p, 2);
        release (p, 2);
        window->mouseDoubleClick (mouseEventAt (*window, p, 2));
    }

    void doubleClickNode (int node) { doubleClick (centreOf (node)); }

    bool connected (int from, int to) const { return processor->connectionParams[from][to]->load() == 1.0f; }

    std::unique_ptr<VornaSynthAudioProcessor> processor = std::make_unique<VornaSynthAudioProcessor>();
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow> (*processor);
};
} // namespace vorna::test
