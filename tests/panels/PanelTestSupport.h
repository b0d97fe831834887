/*
 * Two helpers for panel tests: one plays a mouse gesture into a component by calling its handlers
 * directly, the other listens to the processor's parameters and counts what a host would be told.
 * Used together they can show that a drag opens one change gesture, changes values inside it and
 * closes it again.
 */
#pragma once

#include "EditorTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <optional>

namespace vorna::test
{
/** Presses, drags and releases a mouse button on a component, as the mouse delivers it. */
class MouseGesture
{
public:
    // Constructing the object is already the press. The position and time are kept, since later
    // events of the gesture must report where and when it began.
    MouseGesture (juce::Component& target, juce::Point<float> start, juce::ModifierKeys::Flags button)
        : component (target), buttons (button), downPosition (start), downTime (juce::Time::getCurrentTime())
    {
        component.mouseDown (event (start, false));
    }

    void dragTo (juce::Point<float> position)
    {
        last.emplace (event (position, true));
        component.mouseDrag (*last);
    }

    // The release happens where the last drag ended, and still counts as dragged. Without a drag
    // it is a plain click at the starting point.
    void release() { component.mouseUp (last.has_value() ? *last : event (downPosition, false)); }

private:
    juce::MouseEvent event (juce::Point<float> position, bool dragged) const
    {
        return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys (buttons), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 &component, &component, juce::Time::getCurrentTime(), downPosition, downTime, 1, dragged };
    }

    // Held by reference, so the component has to outlive the gesture.
    juce::Component& component;
    int buttons;
    juce::Point<float> downPosition;
    juce::Time downTime;
    std::optional<juce::MouseEvent> last;
};

/** Counts the change gestures the host would see, per parameter id. */
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    explicit GestureCounter (VornaSynthAudioProcessor& p) : processor (p)
    {
        for (auto* parameter : processor.getParameters())
            parameter->addListener (this);
    }

    ~GestureCounter() override
    {
        // Unregistering keeps the processor from calling a destroyed listener, so the processor
        // must outlive this object.
        for (auto* parameter : processor.getParameters())
            parameter->removeListener (this);
    }

    void parameterValueChanged (int index, float) override
    {
        // A parameter not seen before gets a new entry of 0, so a change without any gesture is
        // counted too.
        if (open[idOf (index)] == 0)
            ++changesOutsideGestures;
    }

    void parameterGestureChanged (int index, bool starting) override
    {
        auto& count = starting ? begun : ended;
        ++count[idOf (index)];
        // Returns to 0 once each begin has its end.
        open[idOf (index)] += starting ? 1 : -1;
    }

    juce::String idOf (int index) const
    {
        // Relies on each parameter of the processor carrying an id.
        return dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index])->paramID;
    }

    VornaSynthAudioProcessor& processor;
    std::map<juce::String, int> begun, ended, open;
    int changesOutsideGestures = 0;
};
} // namespace vorna::test
