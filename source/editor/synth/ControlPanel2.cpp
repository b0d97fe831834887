/*
 * Runs the effects strip, whose button state is the one record of whether the user wants the
 * effect network window. Clicks, the window's close button and toggleEffectNetworkWindow() all end
 * in setEffectNetworkWindowWanted(), which sets the button and calls followPluginWindow(). That
 * method shows or hides the window, and a timer calls it again for as long as the window is
 * wanted.
 */
#include "ControlPanel2.h"

#include "editor/EditorLayout.h"
#include "editor/look/PanelLook.h"
#include "shared/SharedConstants.h"
#include "processor/PluginProcessor.h"

ControlPanel2::ControlPanel2 (VornaSynthAudioProcessor& processorToUse)
    : processor (processorToUse)
{
    effectsRoutingButton.setClickingTogglesState (true);
    effectsRoutingButton.setColour (juce::TextButton::textColourOffId, juce::Colours::orange);
    effectsRoutingButton.setColour (juce::TextButton::textColourOnId, juce::Colours::black);
    effectsRoutingButton.setColour (juce::TextButton::buttonColourId, myButtonColour);
    effectsRoutingButton.setColour (juce::TextButton::buttonOnColourId, juce::Colours::orange);
    // The button has already flipped when onClick runs, so its state is the new wish.
    effectsRoutingButton.onClick = [this] { setEffectNetworkWindowWanted (effectsRoutingButton.getToggleState()); };
    addAndMakeVisible (effectsRoutingButton);

    mixSlider.setLookAndFeel (&stripLookAndFeel);
    mixSlider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    mixSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::orange);
    mixSlider.setColour (juce::Slider::backgroundColourId, juce::Colours::slategrey);
    mixSlider.setColour (juce::Slider::trackColourId, juce::Colours::slategrey);
    mixSlider.setColour (juce::Slider::thumbColourId, juce::Colours::orange);
    mixAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.treeState, "EFFECTDRYWET", mixSlider);
    addAndMakeVisible (mixSlider);

    mixLabel.setJustificationType (juce::Justification::centred);
    mixLabel.setColour (juce::Label::textColourId, juce::Colours::yellow);
    addAndMakeVisible (mixLabel);

    // followPluginWindow() uses the window without a null check, so the object exists from here
    // until the destructor, shown or not.
    effectNetworkWindow = std::make_unique<MainWindow> (processor);
    effectNetworkWindow->onCloseRequest = [this] { setEffectNetworkWindowWanted (false); };
}

ControlPanel2::~ControlPanel2()
{
    // The timer callback uses the window, so the timer stops before the window goes.
    stopTimer();
    effectNetworkWindow.reset();
    // The slider lets go of stripLookAndFeel while both still exist.
    mixSlider.setLookAndFeel (nullptr);
    mixAttachment.reset();
}

void ControlPanel2::paint (juce::Graphics& g)
{
    paintPanelLook (g, getLocalBounds());
}

void ControlPanel2::resized()
{
    const auto layout = layoutControlPanel2 (getWidth(), getHeight());
    mixLabel.setBounds (layout.mixLabel);
    mixSlider.setBounds (layout.mixSlider);
    effectsRoutingButton.setBounds (layout.effectsRoutingButton);
}

void ControlPanel2::toggleEffectNetworkWindow()
{
    setEffectNetworkWindowWanted (! isEffectNetworkWindowWanted());
}

void ControlPanel2::setEffectNetworkWindowWanted (bool wanted)
{
    // Sent without notification, because onClick would otherwise call this method again.
    effectsRoutingButton.setToggleState (wanted, juce::dontSendNotification);
    followPluginWindow();
}

// With the button on and the plug-in minimised, wanted is true and show is false: the window hides
// but the timer keeps running, so a later tick brings it back.
void ControlPanel2::followPluginWindow()
{
    const bool wanted = isEffectNetworkWindowWanted();
    const bool show = wanted && pluginWindowCanBeSeen();
    // Ticks that change nothing leave the window alone.
    if (show != effectNetworkWindow->isVisible())
        effectNetworkWindow->setVisible (show);

    // Nothing to follow while the window is not wanted: no timer runs then.
    if (wanted && ! isTimerRunning())
        startTimer (300);
    else if (! wanted)
        stopTimer();
}

// An editor not (yet) on the desktop counts as seen: the window opens where the host shows it.
bool ControlPanel2::pluginWindowCanBeSeen() const
{
    auto* peer = getPeer();
    if (peer == nullptr)
        return true;
    return isShowing() && viewability.isViewable (peer->getNativeHandle());
}
