#pragma once

#include "editor/controls/MyMouseListener.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VornaSynthAudioProcessor;

/** A knob bound to one parameter, with what musicians expect of a knob: Shift-drag and Shift-wheel
    move it at a tenth of the speed, a double-click sets the default, a right-click opens a menu to
    type a value in the parameter's units, and the tooltip tells the full name, value and unit.
    The value always travels through the slider, so the attachment carries it to the host. */
class ParameterKnob : public juce::Slider
{
public:
    ParameterKnob();
    ~ParameterKnob() override;

    /** Called once the slider attachment exists; the knob's component name becomes the id. */
    void bindTo (VornaSynthAudioProcessor& owner, const juce::String& parameterId);

    juce::RangedAudioParameter* getParameter() const noexcept { return parameter; }

    /** Sets the value a text names, read through the parameter's value-from-text; out of range is
        clamped. Text that is not a number in the parameter's unit changes nothing and gives false. */
    bool applyTypedValue (const juce::String& text);

    /** Shows a small text entry in a window of its own over the knob, holding the current value;
        Return applies it, Escape or a click elsewhere closes it. */
    void openValueEntry();
    juce::TextEditor* getValueEntry() const noexcept { return valueEntry.get(); }

    /** Full name, value and unit, e.g. "Filter 1 Cutoff: 632 Hz". */
    juce::String getTooltip() override;

    enum MenuItem { typeValue = 1, learnController, forgetController };
    /** What the right-click menu's choice does; 0 (menu dismissed) does nothing. */
    void menuItemChosen (int item);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    /** On the knob: the default value. On the value it writes, where it writes one: the typed-value entry. */
    void mouseDoubleClick (const juce::MouseEvent&) override;
    /** Whether a point of the knob's own area shows its value (knobs that write their value there say so). */
    virtual bool isOnValueText (juce::Point<float>) const { return false; }

    /** Fine adjustment moves the knob this much slower than a plain drag. */
    static constexpr float fineFactor = 0.1f;

private:
    void showMenu();
    void closeValueEntry();

    VornaSynthAudioProcessor* boundProcessor = nullptr;
    juce::RangedAudioParameter* parameter = nullptr;
    std::unique_ptr<juce::TextEditor> valueEntry;
    MyMouseListener clickElsewhere; // while the entry is open: a press anywhere else closes it
    // Where the drag is as the slider sees it: Shift slows the pointer's moves down before they count.
    juce::Point<float> lastPointer, slowedPointer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterKnob)
};
