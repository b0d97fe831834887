#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Runs one callable on every mouse press of the components it listens to (the panels' title labels). */
class MyMouseListener : public juce::MouseListener
{
public:
    void mouseDown (const juce::MouseEvent& e) override
    {
        if (onMouseDown)
            onMouseDown (e);
    }

    std::function<void (const juce::MouseEvent&)> onMouseDown;
};
