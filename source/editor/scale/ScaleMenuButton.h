#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A small caption on the title line showing the window's size in percent; a click opens a menu
    of the sizes the window can take. */
class ScaleMenuButton : public juce::Button
{
public:
    ScaleMenuButton();

    /** The size shown and ticked in the menu. */
    void setPercent (int percent);
    int getPercent() const noexcept { return percent; }

    /** The menu: one ticked item per size, with the size in percent as its id. */
    juce::PopupMenu buildMenu() const;
    /** What the menu hands back: a size (its id) or 0 when dismissed. */
    void menuItemChosen (int result);

    /** Called with the size the user picked. */
    std::function<void (int percent)> onChoose;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    using juce::Button::clicked;
    void clicked() override;

private:
    int percent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaleMenuButton)
};
