/*
 * Sets the caption and colours on the button itself, where they take precedence over those of its
 * look-and-feel. Calling it again just sets the same values.
 */
#include "PropRandButton.h"

#include "shared/SharedConstants.h"

void makePropRandButton (juce::TextButton& button)
{
    button.setColour (juce::TextButton::textColourOffId, myRandButtonTextColourx);
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    button.setButtonText ("Rand");
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::orange);
    // The look-and-feel outlines buttons in the combo-box outline colour.
    button.setColour (juce::ComboBox::outlineColourId, randOutlineColorx);
}
