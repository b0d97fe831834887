#pragma once

#include "editor/look/MyLookAndFeel.h"

/** The effect panels' twin of MyLookAndFeel: the same drawing, its combo-box arrow in myComboBoxColourx. */
class MyLookAndFeelx : public MyLookAndFeel
{
public:
    MyLookAndFeelx();
};
