/*
 * Supplies its own pair of embedded strips to the base class, which does the drawing.
 */
#include "editor/look/KnobLookAndFeel2.h"

#include <BinaryData.h>

KnobLookAndFeel2::KnobLookAndFeel2()
    : FilmStripButtonLookAndFeel (BinaryData::temp_binary_data_6, BinaryData::temp_binary_data_6Size,
                                  BinaryData::temp_binary_data_6_2x, BinaryData::temp_binary_data_6_2xSize)
{
}
