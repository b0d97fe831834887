/*
 * Hands myComboBoxColourx to the MyLookAndFeel base and adds nothing else.
 */
#include "editor/MyLookAndFeelx.h"

#include "shared/SharedConstants.h"

MyLookAndFeelx::MyLookAndFeelx() : MyLookAndFeel (myComboBoxColourx) {}
