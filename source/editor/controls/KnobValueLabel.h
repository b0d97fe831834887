#pragma once

#include "editor/controls/ParameterKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The value shown beside a knob. A double-click on it opens the knob's typed-value entry, the same
    one the knob's right-click menu opens, since that is where musicians look for the number. */
class KnobValueLabel : public juce::Label
{
public:
    explicit KnobValueLabel (ParameterKnob& knobToType) : knob (knobToType) {}

    void mouseDoubleClick (const juce::MouseEvent& e) override
    {
        if (! e.mods.isPopupMenu())
            knob.openValueEntry();
    }

private:
    ParameterKnob& knob;
};
