#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Styles an effect panel's small "Rand" button: cream text, transparent face, orange when on,
    and a faint magenta outline. */
void makePropRandButton (juce::TextButton& button);
