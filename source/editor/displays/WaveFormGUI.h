#pragma once

#include "editor/displays/SynthDisplay.h"
#include "editor/displays/WaveShapes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** One wave picture with its name. */
class WaveformDrawGui1 : public juce::Component
{
public:
    WaveformDrawGui1 (int index, int kind);

    void paint (juce::Graphics&) override;
    void resized() override;

    const int index;
    const int kind;
    int waveType = 0;
    juce::Label nameLabel;

private:
    std::array<float, WaveShapes::numNoisePoints> noise;
};

/** The wave shapes of both oscillators (kind 0) or of the LFOs of both sets (kind 1). */
class WaveFormGUI : public SynthDisplay
{
public:
    explicit WaveFormGUI (int kind);

    void resized() override;

    /** Shows wave type in picture index (0 or 1) and names it. */
    void setWaveType (int type, int index);

    const int kind;
    WaveformDrawGui1 drawGui[2];
};
