#pragma once

#include "editor/look/DisplayLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class VornaSynthAudioProcessor;

/** The oscilloscope: every 30 ms it draws the processor's ring of the last 1024 output samples (times
    three) and a red frame that fades after the output has clipped. While the ring holds what was
    drawn last and no frame fades, it draws nothing: a silent scope costs next to nothing. */
class Visualiser : public juce::Component,
                   public juce::Timer
{
public:
    explicit Visualiser (VornaSynthAudioProcessor&);
    ~Visualiser() override;

    void paint (juce::Graphics&) override;
    void timerCallback() override { refresh(); }
    /** Repaints when the ring changed since the last look or the clip frame is fading; says whether it did. */
    bool refresh();

private:
    void paintClipIndicator (juce::Graphics&);

    VornaSynthAudioProcessor* processor;
    DisplayLook::CachedBackground background;
    std::vector<float> lastSeen;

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
