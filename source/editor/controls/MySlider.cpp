/*
 * Keeps a knob's randomiser mark in step with the processor's list. A Ctrl-click flips the flag
 * and reports the new state to the processor; in the other direction, the slider listens to its
 * own name changes and marks itself when the new name is listed. Painting looks at the flag alone,
 * and flipMarkIfCtrlHeld leaves the repaint to its callers.
 */
#include "editor/controls/MySlider.h"

#include "processor/PluginProcessor.h"

#include <algorithm>

namespace
{
bool isListed (const std::vector<juce::String>& ids, const juce::String& id)
{
    return std::find (ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

MySlider::MySlider (VornaSynthAudioProcessor& processor) : ownerProcessor (&processor)
{
    // The owning panel names the slider after its parameter once it is built; hearing that name
    // change is how a reopened editor picks up the marks kept by the processor.
    addComponentListener (this);
}

MySlider::~MySlider()
{
    removeComponentListener (this);
}

void MySlider::mouseDown (const juce::MouseEvent& event)
{
    flipMarkIfCtrlHeld();
    repaint();
    ParameterKnob::mouseDown (event);
}

void MySlider::paint (juce::Graphics& g)
{
    ParameterKnob::paint (g);

    if (! selectedForRandomise)
        return;

    const auto w = getWidth();
    const auto h = getHeight();
    // The fade starts at 70% of the height but the bar covers only the last 10 pixels: at height
    // 50 they start at 35 and 40, so the bar's top is already a third of the way to pink.
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, (float) (w / 2), (float) (0.7 * h),
                                             juce::Colours::hotpink, (float) (w / 2), (float) h, false));
    g.fillRect (w / 4, h - 10, w / 2, 10);

    g.setColour (juce::Colours::grey);
    g.drawRect (0, 0, w, h, 1);
}

void MySlider::componentNameChanged (juce::Component&)
{
    // This only sets the mark: a name that is not listed leaves the flag as it was.
    if (isListed (ownerProcessor->randomizeFilterList, getName()))
    {
        selectedForRandomise = true;
        repaint();
    }
}

void MySlider::set_for_randomisation()
{
    flipMarkIfCtrlHeld();
    repaint();
}

void MySlider::resetTheRandomizeSelection (std::vector<juce::String> ids)
{
    if (! isListed (ids, getName()))
        return;

    selectedForRandomise = false;
    ownerProcessor->addRandomizeFilter (getName(), false);
    repaint();
}

void MySlider::flipMarkIfCtrlHeld()
{
    // Asks for the current modifiers because set_for_randomisation has no mouse event to pass on.
    if (! juce::ModifierKeys::currentModifiers.isCtrlDown())
        return;

    selectedForRandomise = ! selectedForRandomise;
    ownerProcessor->addRandomizeFilter (getName(), selectedForRandomise);
}
