#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VornaSynthAudioProcessor;

/** The floating "Effect Network" window. It lives on the desktop from its construction on, hidden
    until the effects strip's "EffectsRouting" button shows it, and stays above the host's windows. */
class MainWindow : public juce::ResizableWindow
{
public:
    static constexpr int contentWidth = 1000;
    static constexpr int contentHeight = 600;

    explicit MainWindow (VornaSynthAudioProcessor& processor);
    ~MainWindow() override;

    void paint (juce::Graphics&) override;

    VornaSynthAudioProcessor& processor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
