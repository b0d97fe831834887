#include "PluginEditor.h"

#include "editor/EditorLayout.h"
#include "editor/HistoryKeys.h"
#include "editor/controls/MySlider.h"
#include "editor/scale/ScaleMemory.h"
#include "editor/scale/WindowScale.h"
#include "processor/PluginProcessor.h"

namespace
{
constexpr int firstFlashDelayMs = 5000;
constexpr int flashIntervalMs = 90000;
constexpr int flashLengthMs = 50;

// Every randomise-markable knob under root, wherever a panel keeps it.
template <typename Visit>
void forEachMySlider (juce::Component& root, Visit&& visit)
{
    for (auto* child : root.getChildren())
    {
        if (auto* slider = dynamic_cast<MySlider*> (child))
            visit (*slider);
        forEachMySlider (*child, visit);
    }

    // A tabbed component holds only the shown tab's content as a child; the hidden tabs' knobs count too.
    if (auto* tabs = dynamic_cast<juce::TabbedComponent*> (&root))
        for (int i = 0; i < tabs->getNumTabs(); ++i)
            if (auto* content = tabs->getTabContentComponent (i); content != nullptr && content->getParentComponent() != tabs)
                forEachMySlider (*content, visit);
}
} // namespace

VornaSynthAudioProcessorEditor::VornaSynthAudioProcessorEditor (VornaSynthAudioProcessor& p)
    : AudioProcessorEditor (p),
      audioProcessor (p),
      controlPanel2 (p),
      keyboard (p.keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard),
      donateLink ("Donate", juce::URL (JucePlugin_ManufacturerWebsite)),
      windowScalePercent (ScaleMemory::forUser().recallPercent())
{
    createSynthPanels();
    addAndMakeVisible (keyboard);
    addAndMakeVisible (controlPanel2);

    startTimer (firstFlashDelayMs);

    titleLabel.setText (titleText(), juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setColour (juce::Label::textColourId, juce::Colour (0xff00ffff));
    titleLabel.addMouseListener (&titleClickListener, false);
    addAndMakeVisible (titleLabel);

    controlPanel = std::make_unique<ControlPanel> (p);
    addAndMakeVisible (*controlPanel);
    addAndMakeVisible (donateLink);

    windowScaleButton.onChoose = [this] (int percent) { chooseWindowScale (percent); };
    addAndMakeVisible (windowScaleButton);

    setSize (editorWidth, editorHeight);
    applyScale();
}

VornaSynthAudioProcessorEditor::~VornaSynthAudioProcessorEditor()
{
    titleLabel.removeMouseListener (&titleClickListener);
}

juce::String VornaSynthAudioProcessorEditor::titleText()
{
    const auto pad = " " + juce::String::repeatedString ("-  ", 20);
    return "< " + pad + "V  O  R  N  A  S  Y  N  T  H    V 3 " + pad + " >";
}

void VornaSynthAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

// Laid out at the window's own size whatever size the host gives it: a host window that does not
// shrink with a smaller scale (jalv's only grows) leaves black around the layout instead of
// stretching it. (A size constrainer would do it too, but JUCE's Standalone applies an editor's
// constrainer to its window without the editor's scale.)
void VornaSynthAudioProcessorEditor::resized()
{
    const auto layout = layoutEditor (editorWidth, editorHeight);
    donateLink.setBounds (layout.donateLink);
    titleLabel.setBounds (layout.titleLabel);
    windowScaleButton.setBounds (layout.windowScaleButton);
    controlPanel->setBounds (layout.controlPanel);
    keyboard.setBounds (layout.keyboard);
    controlPanel2.setBounds (layout.controlPanel2);
    placeSynthPanels (layout);
}

void VornaSynthAudioProcessorEditor::setScaleFactor (float newScale)
{
    hostScale = newScale;
    applyScale();
}

void VornaSynthAudioProcessorEditor::setWindowScale (int percent)
{
    windowScalePercent = WindowScale::validOrDefault (percent);
    applyScale();
    tellHostOfNewSize();
}

void VornaSynthAudioProcessorEditor::chooseWindowScale (int percent)
{
    setWindowScale (percent);
    ScaleMemory::forUser().rememberPercent (windowScalePercent);
}

void VornaSynthAudioProcessorEditor::applyScale()
{
    const auto userScale = (float) windowScalePercent / 100.0f;
    AudioProcessorEditor::setScaleFactor (hostScale * userScale);
    controlPanel2.effectNetworkWindow->setScale (userScale);
    windowScaleButton.setPercent (windowScalePercent);
}

// A new transform tells the editor's parent only that its bounds changed. JUCE's LV2 wrapper
// resizes the host's window on a resize alone, so it gets one: a pixel more, then the size again.
void VornaSynthAudioProcessorEditor::tellHostOfNewSize()
{
    if (audioProcessor.wrapperType != juce::AudioProcessor::wrapperType_LV2)
        return;

    setSize (editorWidth, editorHeight + 1);
    setSize (editorWidth, editorHeight);
}

void VornaSynthAudioProcessorEditor::timerCallback()
{
    const bool evenTick = flashCount++ % 2 == 0;
    if (evenTick)
    {
        donateLink.setColour (juce::HyperlinkButton::textColourId, getLookAndFeel().findColour (juce::HyperlinkButton::textColourId));
        startTimer (flashIntervalMs);
    }
    else
    {
        donateLink.setColour (juce::HyperlinkButton::textColourId, juce::Colours::yellow);
        startTimer (flashLengthMs);
    }
}

void VornaSynthAudioProcessorEditor::toggleRandomiseMarks()
{
    forEachMySlider (*this, [] (MySlider& slider) { slider.set_for_randomisation(); });
}

void VornaSynthAudioProcessorEditor::clearRandomiseMarks()
{
    const auto marked = audioProcessor.randomizeFilterList;
    forEachMySlider (*this, [&marked] (MySlider& slider) { slider.resetTheRandomizeSelection (marked); });
}

bool VornaSynthAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    return handleHistoryKey (key, *audioProcessor.editHistory);
}
