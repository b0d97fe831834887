/*
 * Paints the film-strip frame through the base class, then writes the slider's current value over
 * it in white. The text comes from the slider's own formatting, and its rectangle from
 * LookAndFeelGeometry.
 */
#include "editor/look/KnobLookAndFeelSpecialForEffect.h"

#include "editor/look/LookAndFeelGeometry.h"

#include <BinaryData.h>

#include <cmath>

KnobLookAndFeelSpecialForEffect::KnobLookAndFeelSpecialForEffect()
    : FilmStripLookAndFeel (BinaryData::temp_binary_data_3, BinaryData::temp_binary_data_3Size,
                            BinaryData::temp_binary_data_3_2x, BinaryData::temp_binary_data_3_2xSize)
{
}

// The effect knobs have no text box: the value stands in the top quarter of the knob's area, the
// caption in the bottom quarter.
void KnobLookAndFeelSpecialForEffect::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                        float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                                                        juce::Slider& slider)
{
    // The frame must come first, since the text is painted on top of it.
    FilmStripLookAndFeel::drawRotarySlider (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider);

    const auto text = slider.getTextFromValue (slider.getValue());
    juce::Font font ((float) slider.getTextBoxHeight(), juce::Font::plain);
    font.setTypefaceStyle ("Regular");

    // Rounding up keeps the box from being narrower than the text: 23.2 pixels become 24. A
    // narrower box could make drawText shorten the value with an ellipsis.
    const auto textWidth = (int) std::ceil (font.getStringWidthFloat (text));
    g.setColour (juce::Colours::white);
    g.setFont (font);
    g.drawText (text, LookAndFeelGeometry::effectValueTextBox (textWidth, width, height),
                juce::Justification::centred, true);
}
