/*
 * Passes its own arrow colour to the base class's protected constructor.
 */
#include "editor/look/MyLookAndFeelx.h"

#include "shared/SharedConstants.h"

MyLookAndFeelx::MyLookAndFeelx() : MyLookAndFeel (myComboBoxColourx) {}
