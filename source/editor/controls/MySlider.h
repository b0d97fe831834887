#pragma once

#include "editor/controls/ParameterKnob.h"

#include <vector>

class VornaSynthAudioProcessor;

/** A synth panel knob that the user can protect from the randomiser with a Ctrl-click. Its
    component name is the id of the parameter it controls; the processor's randomizeFilterList is
    the authority on which ids are protected, and the knob only mirrors that for painting. */
class MySlider : public ParameterKnob,
                 public juce::ComponentListener
{
public:
    explicit MySlider (VornaSynthAudioProcessor& processor);
    ~MySlider() override;

    /** A Ctrl-click flips the mark; every click then goes on as an ordinary slider gesture. */
    void mouseDown (const juce::MouseEvent&) override;
    /** The slider, plus a hot pink bar and a grey frame while marked. */
    void paint (juce::Graphics&) override;
    /** Takes the mark from the processor's list when the slider is named with an id that is in it. */
    void componentNameChanged (juce::Component&) override;

    /** With Ctrl held, flips the mark (used by the panels' title labels); otherwise does nothing. */
    void set_for_randomisation();
    /** Unmarks the slider and takes its id out of the processor's list if its name is among ids. */
    void resetTheRandomizeSelection (std::vector<juce::String> ids);

    bool isSelectedForRandomise() const noexcept { return selectedForRandomise; }

private:
    void flipMarkIfCtrlHeld();

    VornaSynthAudioProcessor* ownerProcessor;
    bool selectedForRandomise = false;
};
