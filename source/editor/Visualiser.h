#pragma once

#include "editor/DisplayLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VornaSynthAudioProcessor;

/** The oscilloscope: every 30 ms it draws the processor's ring of the last 1024 output samples (times
    three) and a red frame that fades after the output has clipped. */
class Visualiser : public juce::Component,
                   public juce::Timer
{
public:
    explicit Visualiser (VornaSynthAudioProcessor&);
    ~Visualiser() override;

    void paint (juce::Graphics&) override;
    void timerCallback() override { repaint(); }

private:
    void paintClipIndicator (juce::Graphics&);

    VornaSynthAudioProcessor* processor;
    DisplayLook::CachedBackground background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Visualiser)
};

/** The oscilloscope framed, with its "Waves" caption. */
class VisualiserRect : public juce::Component
{
public:
    explicit VisualiserRect (VornaSynthAudioProcessor&);

    void paint (juce::Graphics&) override;
    void resized() override;

    Visualiser visualiser;
    juce::Label titleLabel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VisualiserRect)
};
