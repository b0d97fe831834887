#pragma once

#include "processor/EditHistory.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Ctrl+Z undoes the last edit made in the windows, Ctrl+Shift+Z (or Ctrl+Y) makes it again.
    True when the key was one of them. */
inline bool handleHistoryKey (const juce::KeyPress& key, EditHistory& history)
{
    const auto mods = key.getModifiers();
    if (! mods.isCommandDown())
        return false;

    // The key code, not the text: with Ctrl held the text is a control character.
    const auto code = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode());
    if (code == 'Z' && ! mods.isShiftDown())
        history.undo();
    else if ((code == 'Z' && mods.isShiftDown()) || code == 'Y')
        history.redo();
    else
        return false;
    return true;
}
