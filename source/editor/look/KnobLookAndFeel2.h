#pragma once

#include "editor/look/FilmStripLookAndFeel.h"

/** Knobs of the LFO slider groups: the 32-pixel glossy black knob with a ring of orange dots. */
class KnobLookAndFeel2 : public FilmStripButtonLookAndFeel
{
public:
    KnobLookAndFeel2();
};
