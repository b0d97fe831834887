/*
 * Hands one embedded strip and its double-resolution twin to the base class, which draws the knobs
 * from them; labels keep their own font.
 */
#include "editor/look/KnobLookAndFeel.h"

#include <BinaryData.h>

KnobLookAndFeel::KnobLookAndFeel()
    : FilmStripButtonLookAndFeel (BinaryData::temp_binary_data_3, BinaryData::temp_binary_data_3Size,
                                  BinaryData::temp_binary_data_3_2x, BinaryData::temp_binary_data_3_2xSize)
{
}

juce::Font KnobLookAndFeel::getLabelFont (juce::Label& label)
{
    return label.getFont();
}
