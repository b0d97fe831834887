#pragma once

#include "editor/displays/DraggableDisplay.h"
#include "editor/displays/EnvelopeGeometry.h"

class MySlider;

/** One envelope's shape: attack, decay, sustain level and release. */
class ADSRDrawGui : public juce::Component
{
public:
    explicit ADSRDrawGui (int index);

    void paint (juce::Graphics&) override;

    /** The breakpoints of the current shape at the current size. */
    EnvelopeGeometry::Breakpoints getBreakpoints() const;

    const int index;
    // Each knob's value over that knob's maximum.
    double a = 0.0, d = 0.0, s = 0.0, r = 0.0;
};

/** Both envelopes of one kind (amplitude or filter) in one display. A left drag edits envelope 1, a
    right drag envelope 2: up raises the sustain, right lengthens the segment nearest the press. */
class ADSRGui : public DraggableDisplay
{
public:
    ADSRGui();

    void resized() override;

    ADSRDrawGui drawGui[2] { ADSRDrawGui (0), ADSRDrawGui (1) };
    MySlider* attack[2] {};
    MySlider* decay[2] {};
    MySlider* sustain[2] {};
    MySlider* release[2] {};

    EnvelopeGeometry::Segment getGrabbedSegment() const noexcept { return grabbed; }

private:
    juce::String dragHint (int activeSet) const override { return "ADSR " + juce::String (activeSet + 1) + " "; }
    void dragStarted (juce::Point<int> position) override;
    void dragBy (float dx, float dy) override;
    MySlider* grabbedKnob() const;

    EnvelopeGeometry::Segment grabbed = EnvelopeGeometry::attack;
};
