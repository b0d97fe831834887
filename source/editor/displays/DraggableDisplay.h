#pragma once

#include "editor/displays/SynthDisplay.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <vector>

/** Holds one change gesture open on the parameter of each knob a display drag moves, from mouse down
    to mouse up, so that a host records the drag as automation. */
class DisplayDragGesture
{
public:
    ~DisplayDragGesture() { end(); }

    /** Ends any open gesture, then begins one for each knob (knobs are named by their parameter id;
        knobs without a parameter in state are skipped). */
    void begin (juce::AudioProcessorValueTreeState& state, std::initializer_list<juce::Slider*> knobs);

    /** Hands each knob's latest value to its parameter (a drag notifies the knobs' attachments
        asynchronously, so the last step may still be on its way), then ends the gestures. */
    void end();

private:
    struct Held
    {
        juce::Slider* knob;
        juce::RangedAudioParameter* parameter;
    };
    std::vector<Held> held;
};

/** The mouse handling the filter and envelope displays share: a left drag edits set 0, a right drag
    set 1, and a ring with a hint follows the pointer while it is inside. */
class DraggableDisplay : public SynthDisplay
{
public:
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paintOverChildren (juce::Graphics&) override;

    /** Where the parameters of the knobs live; set by the panels that hand their knobs over. */
    juce::AudioProcessorValueTreeState* parameterState = nullptr;

    int getActive() const noexcept { return active; }

protected:
    /** The hint shown next to the pointer while set `active` (0 or 1) is being dragged. */
    virtual juce::String dragHint (int activeSet) const = 0;
    /** Called at mouse down, once the active set is known: pick what the drag moves and begin its gesture. */
    virtual void dragStarted (juce::Point<int> position) = 0;
    /** Moves the knobs of the active set by (dx, dy) pixels. */
    virtual void dragBy (float dx, float dy) = 0;

    static void moveKnob (juce::Slider* knob, double newValue);

    int active = -1;
    DisplayDragGesture gesture;

private:
    juce::Point<int> mousePosition;
    bool inside = false;
    juce::Point<float> lastDragPosition;
};
