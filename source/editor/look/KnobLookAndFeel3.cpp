/*
 * Draws knobs from its own pair of strips and restyles the slider's value box: the stock
 * look-and-feel creates and measures it, then its colour and position are changed here. When the
 * label paints, its text is shortened first and then drawn.
 */
#include "editor/look/KnobLookAndFeel3.h"

#include "editor/look/LookAndFeelGeometry.h"

#include <BinaryData.h>

KnobLookAndFeel3::KnobLookAndFeel3()
    : FilmStripButtonLookAndFeel (BinaryData::temp_binary_data_18, BinaryData::temp_binary_data_18Size,
                                  BinaryData::temp_binary_data_18_2x, BinaryData::temp_binary_data_18_2xSize)
{
}

// The value boxes are narrow: the text is cut to two decimals and kept that way in the label.
void KnobLookAndFeel3::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    if (label.isBeingEdited())
        return;

    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    const auto cut = LookAndFeelGeometry::cutAfterTwoDecimals (label.getText());

    // This runs while painting, so the text is replaced only if it really differs; a changed text
    // asks for another repaint. No notification is sent, so the slider does not take the shortened
    // text as user input.
    if (cut != label.getText())
        label.setText (cut, juce::dontSendNotification);

    label.setJustificationType (juce::Justification::horizontallyCentred);

    const auto font = getLabelFont (label);
    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    g.setFont (font.withHeight (10.0f));
    // The line count comes from the label's own font height, not from the 10 pixels drawn, and is
    // at least one.
    g.drawFittedText (label.getText(), label.getLocalBounds(), label.getJustificationType(),
                      juce::jmax (1, (int) ((float) label.getHeight() / font.getHeight())),
                      label.getMinimumHorizontalScale());
}

juce::Label* KnobLookAndFeel3::createSliderTextBox (juce::Slider& slider)
{
    auto* label = juce::LookAndFeel_V4::createSliderTextBox (slider);
    label->setColour (juce::Label::textColourId, juce::Colours::lightgreen);
    return label;
}

juce::Slider::SliderLayout KnobLookAndFeel3::getSliderLayout (juce::Slider& slider)
{
    auto layout = juce::LookAndFeel_V4::getSliderLayout (slider);
    // Only the position changes: a box 16 pixels high spans y 16 to 32 at the left edge.
    layout.textBoxBounds.setPosition (0, layout.textBoxBounds.getHeight());
    return layout;
}
