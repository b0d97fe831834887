/*
 * Turns mouse events into an active set (-1 for none) and pixel steps, leaving the subclass to
 * decide which knobs they move. A press fixes the set before calling dragStarted, each drag event
 * passes its step to dragBy, and release closes the gesture before clearing the set. The gesture
 * remembers each parameter it began together with its knob, so that end closes exactly those.
 */
#include "editor/displays/DraggableDisplay.h"

void DisplayDragGesture::begin (juce::AudioProcessorValueTreeState& state, std::initializer_list<juce::Slider*> knobs)
{
    end();
    for (auto* knob : knobs)
        if (knob != nullptr)
            if (auto* parameter = state.getParameter (knob->getName()))
            {
                parameter->beginChangeGesture();
                held.push_back ({ knob, parameter });
            }
}

void DisplayDragGesture::end()
{
    for (const auto& h : held)
    {
        // The value has to reach the parameter before its gesture closes, or it would fall outside
        // the recorded edit. The comparison saves a notification when the parameter already has
        // it.
        const float value = h.parameter->convertTo0to1 ((float) h.knob->getValue());
        if (h.parameter->getValue() != value)
            h.parameter->setValueNotifyingHost (value);
        h.parameter->endChangeGesture();
    }
    held.clear();
}

void DraggableDisplay::mouseEnter (const juce::MouseEvent&)
{
    active = -1;
    inside = true;
}

void DraggableDisplay::mouseExit (const juce::MouseEvent&)
{
    inside = false;
    repaint();
}

void DraggableDisplay::mouseMove (const juce::MouseEvent& e)
{
    mousePosition = e.getPosition();
    repaint();
}

void DraggableDisplay::mouseDown (const juce::MouseEvent& e)
{
    // With both buttons down the left one wins, giving set 0.
    active = e.mods.isRightButtonDown() && ! e.mods.isLeftButtonDown() ? 1 : 0;
    mousePosition = e.getPosition();
    lastDragPosition = e.position;
    dragStarted (mousePosition);
    repaint();
}

void DraggableDisplay::mouseDrag (const juce::MouseEvent& e)
{
    // Subclasses may index arrays with active, so -1 must not get through.
    if (active < 0)
        return;
    dragBy (e.position.x - lastDragPosition.x, e.position.y - lastDragPosition.y);
    lastDragPosition = e.position;
    mousePosition = e.getPosition();
    repaint();
}

void DraggableDisplay::mouseUp (const juce::MouseEvent&)
{
    gesture.end();
    active = -1;
    repaint();
}

void DraggableDisplay::paintOverChildren (juce::Graphics& g)
{
    // Shifted by one because active starts at -1: aquamarine for no set, orange for set 0,
    // orangered for set 1.
    const juce::Colour colours[] { juce::Colours::aquamarine, juce::Colours::orange, juce::Colours::orangered };
    g.setColour (colours[active + 1]);
    if (! inside)
        return;

    g.drawEllipse ((float) (mousePosition.x - 5), (float) (mousePosition.y - 5), 10.0f, 10.0f, 2.0f);
    g.setFont (11.0f);
    g.drawText (active < 0 ? juce::String ("Mouse L/R") : dragHint (active),
                mousePosition.x + 10, mousePosition.y - 5, 100, 5, juce::Justification::topLeft, true);
}

void DraggableDisplay::moveKnob (juce::Slider* knob, double newValue)
{
    // The knob's value changes at once and only the notification waits, so the next drag step can
    // build on it.
    if (knob != nullptr)
        knob->setValue (newValue, juce::sendNotificationAsync);
}
