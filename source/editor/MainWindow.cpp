#include "MainWindow.h"

MainWindow::MainWindow (VornaSynthAudioProcessor& processorToUse)
    : juce::ResizableWindow ("Effect Network", juce::Colours::limegreen, true),
      processor (processorToUse)
{
    // The native title bar first: it takes the window's own border away, so the content area
    // below is exactly the size asked for.
    setUsingNativeTitleBar (true);
    setContentComponentSize (contentWidth, contentHeight);
    setWantsKeyboardFocus (true);
    setAlwaysOnTop (true);
    setTopLeftPosition (40, 40);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
}

MainWindow::~MainWindow() = default;

void MainWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}
