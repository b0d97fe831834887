#pragma once

#include "editor/look/DisplayLook.h"
#include "editor/displays/SpectrumMath.h"

#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class VornaSynthAudioProcessor;

/** The spectrum analyser: every 16 ms it takes the block the processor has handed over (if any),
    transforms it in place and draws 256 levels on a warped frequency axis. Without a new block it keeps
    drawing the last levels; a block that leaves the levels as they are (silence) is not drawn again. */
class SpectrumView : public juce::Component,
                     public juce::Timer
{
public:
    explicit SpectrumView (VornaSynthAudioProcessor&);
    ~SpectrumView() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override { refresh(); }
    /** Takes a handed-over block; repaints only when the levels changed, and says whether it did. */
    bool refresh();

    const std::array<float, SpectrumMath::numLevels>& getLevels() const noexcept { return spectrumLevels; }

private:
    VornaSynthAudioProcessor& processor;
    juce::dsp::FFT fft { SpectrumMath::fftOrder };
    juce::dsp::WindowingFunction<float> window { (size_t) SpectrumMath::fftSize, juce::dsp::WindowingFunction<float>::hann, true };
    std::array<float, SpectrumMath::numLevels> spectrumLevels {};
    bool showsSilence = false; // the drawn levels are those of an all-zero block: another one needs no transform
    DisplayLook::CachedBackground background;
    juce::Label titleLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumView)
};
