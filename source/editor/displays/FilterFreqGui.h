#pragma once

#include "editor/displays/DraggableDisplay.h"

class MySlider;

/** The response curve of one filter. */
class FilterFreqDrawGui : public juce::Component
{
public:
    explicit FilterFreqDrawGui (int index);

    void paint (juce::Graphics&) override;

    double fc = 1.0;   // normalised cutoff on the display's axis, 0.1..1
    double q = 0.0;    // resonance, 0..1
    int type = 0;      // 0 "LP", 1 "HP", 2 "BP"
    const int index;
};

/** Both filters' responses in one display. A left drag moves filter 1, a right drag filter 2:
    right raises the cutoff, up the resonance. */
class FilterFreqGui : public DraggableDisplay
{
public:
    FilterFreqGui();

    void resized() override;

    FilterFreqDrawGui drawGui[2] { FilterFreqDrawGui (0), FilterFreqDrawGui (1) };
    MySlider* cutoff[2] {};
    MySlider* resonance[2] {};

private:
    juce::String dragHint (int activeSet) const override { return "Filter " + juce::String (activeSet + 1) + " "; }
    void dragStarted (juce::Point<int>) override;
    void dragBy (float dx, float dy) override;
};
