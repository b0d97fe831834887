#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The preset list box. Picking an item from its list reports the item even when it is the one
    shown (a plain combo box reports changes only), and the box can show its program marked as
    edited: "Preset 2 *". */
class PresetComboBox : public juce::ComboBox
{
public:
    /** Called with every item picked from the list. */
    std::function<void (int itemId)> onItemPicked;

    /** Shows the item of program (nothing for 0), with " *" after its name when edited. No notification. */
    void showProgram (int program, bool edited);
    int getShownProgram() const noexcept { return shownProgram; }

    /** What picking an item from the list does: shows it and reports it. */
    void itemPicked (int itemId);

    void showPopup() override;

private:
    juce::Label* textLabel() const;

    int shownProgram = 0;
};
