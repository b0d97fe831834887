/*
 * Stacks the response curves of two filters and turns drags into knob moves. A drag first opens a
 * gesture on the knob pair selected by active, then dragBy adds each movement to the knobs'
 * current values, so dx and dy must be increments. The curves are drawn from their own fc, q and
 * type, which a drag does not set here.
 */
#include "editor/displays/FilterFreqGui.h"

#include "editor/displays/FilterResponse.h"
#include "editor/controls/MySlider.h"

FilterFreqDrawGui::FilterFreqDrawGui (int i) : index (i)
{
    // Lets presses fall through to the parent display, which handles the dragging.
    setInterceptsMouseClicks (false, false);
}

void FilterFreqDrawGui::paint (juce::Graphics& g)
{
    const auto curve = FilterResponse::responsePath (getWidth(), getHeight(), fc, q, type);
    g.setColour (index == 0 ? juce::Colours::orange : juce::Colours::orangered);
    g.strokePath (curve, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    const auto shadow = index == 0 ? juce::Colours::yellow : juce::Colours::orangered;
    juce::DropShadow (shadow.withAlpha ((juce::uint8) 0x1a), 1, { 0, 1 }).drawForPath (g, curve);
}

FilterFreqGui::FilterFreqGui()
{
    for (auto& draw : drawGui)
        addAndMakeVisible (draw);
}

void FilterFreqGui::resized()
{
    for (auto& draw : drawGui)
        draw.setBounds (5, 5, getWidth() - 10, getHeight() - 10);
}

void FilterFreqGui::dragStarted (juce::Point<int>)
{
    if (parameterState != nullptr)
        gesture.begin (*parameterState, { cutoff[active], resonance[active] });
}

void FilterFreqGui::dragBy (float dx, float dy)
{
    // A missing knob is skipped without blocking the other one.
    if (auto* knob = cutoff[active])
        moveKnob (knob, FilterResponse::cutoffAfterDrag (knob->getValue(), dx, getWidth()));
    if (auto* knob = resonance[active])
        moveKnob (knob, FilterResponse::resonanceAfterDrag (knob->getValue(), dy, getHeight()));
}
