/*
 * Draws two envelopes over each other and turns mouse drags into knob moves. The base class picks
 * the active envelope and calls dragStarted, which chooses a segment and opens the gesture, then
 * dragBy for each mouse step. A drag changes the knobs alone; the drawings take their shape from
 * a, d, s and r, which it does not touch.
 */
#include "editor/displays/ADSRGui.h"

#include "editor/controls/MySlider.h"

ADSRDrawGui::ADSRDrawGui (int i) : index (i)
{
    // Mouse events pass through to the ADSRGui beneath, which handles them for both envelopes.
    setInterceptsMouseClicks (false, false);
}

EnvelopeGeometry::Breakpoints ADSRDrawGui::getBreakpoints() const
{
    return EnvelopeGeometry::breakpoints (a, d, s, r, getWidth(), getHeight());
}

void ADSRDrawGui::paint (juce::Graphics& g)
{
    const int width = getWidth(), height = getHeight();
    g.setColour (juce::Colours::white);
    g.drawLine (0.0f, (float) height, (float) width, (float) height, 1.0f);
    g.drawLine (0.0f, 0.0f, 0.0f, (float) height, 1.0f);

    const auto points = getBreakpoints();
    const auto colour = (index == 0 ? juce::Colours::yellow : juce::Colours::orangered).withAlpha ((juce::uint8) 0xb2);

    juce::Path shape;
    shape.startNewSubPath (0.0f, (float) height);
    // The peak is drawn at y 10 instead of the breakpoint's 0, level with where EnvelopeGeometry
    // puts a full sustain.
    shape.lineTo ((float) points.attack.x, 10.0f);
    shape.lineTo (points.decay.toFloat());
    shape.lineTo (points.sustainEnd.toFloat());
    shape.lineTo (points.releaseEnd.toFloat());

    g.setColour (colour);
    // Centred on the top edge, so clipping to the component leaves the lower half of each dot.
    const auto dot = [&g] (int x) { g.fillEllipse ((float) (x - 2), -2.0f, 4.0f, 4.0f); };
    dot (points.attack.x);
    dot (points.decay.x);
    dot (points.sustainEnd.x);
    g.strokePath (shape, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    dot (points.sustainEnd.x);
    juce::DropShadow (colour.withAlpha ((juce::uint8) 0x26), 1, { 0, 1 }).drawForPath (g, shape);

    g.setOpacity (0.26f);
    g.drawLine ((float) points.attack.x, -2.0f, (float) points.attack.x, (float) height, 1.0f);
    g.drawLine ((float) points.decay.x, (float) points.decay.y, (float) points.decay.x, (float) height, 1.0f);
    g.drawLine ((float) points.sustainEnd.x, (float) points.sustainEnd.y, (float) points.sustainEnd.x, (float) height, 1.0f);
}

ADSRGui::ADSRGui()
{
    for (auto& draw : drawGui)
        addAndMakeVisible (draw);
}

void ADSRGui::resized()
{
    for (auto& draw : drawGui)
        draw.setBounds (5, 5, getWidth() - 10, getHeight() - 10);
}

void ADSRGui::dragStarted (juce::Point<int> position)
{
    // The breakpoints are in the drawing's coordinates, which start a few pixels inside the display.
    const auto& drawing = drawGui[active];
    grabbed = EnvelopeGeometry::grabbedSegment (position.x - drawing.getX(), drawing.getBreakpoints(), grabbed);
    // A drag moves the sustain and one time knob together, so both gestures open here, after
    // grabbed is known. With no parameterState the knobs still move, but without a gesture.
    if (parameterState != nullptr)
        gesture.begin (*parameterState, { sustain[active], grabbedKnob() });
}

MySlider* ADSRGui::grabbedKnob() const
{
    switch (grabbed)
    {
        case EnvelopeGeometry::attack:  return attack[active];
        case EnvelopeGeometry::decay:   return decay[active];
        case EnvelopeGeometry::release: break;
    }
    return release[active];
}

void ADSRGui::dragBy (float dx, float dy)
{
    // dx and dy are steps since the last event and are added to the knob's present value, so a
    // drag builds up step by step.
    if (auto* knob = sustain[active])
        moveKnob (knob, EnvelopeGeometry::sustainAfterDrag (knob->getValue(), dy, knob->getMaximum(), getHeight()));
    if (auto* knob = grabbedKnob())
        moveKnob (knob, EnvelopeGeometry::timeAfterDrag (knob->getValue(), dx, knob->getMaximum(), getWidth()));
}
