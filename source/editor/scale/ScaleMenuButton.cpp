/*
 * A button whose caption is the current size in percent. A click builds a fresh menu and shows it
 * without blocking; the answer arrives later in menuItemChosen, which updates the caption and then
 * tells onChoose. Calling setPercent from outside changes the caption and the tick but does not
 * call onChoose.
 */
#include "editor/scale/ScaleMenuButton.h"

#include "editor/scale/WindowScale.h"

namespace
{
// The title's cyan, quieter, so that the caption does not compete with the title.
const juce::Colour captionColour { 0xff00ffff };
constexpr float restingAlpha = 0.55f;
} // namespace

ScaleMenuButton::ScaleMenuButton()
    : juce::Button ("Window size"),
      percent (WindowScale::defaultPercent)
{
    setTooltip ("Window size");
    setButtonText (WindowScale::label (percent));
}

void ScaleMenuButton::setPercent (int newPercent)
{
    percent = newPercent;
    setButtonText (WindowScale::label (percent));
}

juce::PopupMenu ScaleMenuButton::buildMenu() const
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("Window size");
    for (const int choice : WindowScale::choices)
        menu.addItem (choice, WindowScale::label (choice), true, choice == percent);
    return menu;
}

void ScaleMenuButton::menuItemChosen (int result)
{
    if (! WindowScale::isChoice (result))
        return;

    // Set before the callback, so that getPercent already gives the new size inside onChoose.
    setPercent (result);
    if (onChoose != nullptr)
        onChoose (result);
}

void ScaleMenuButton::clicked()
{
    // The menu can still be open when the button is deleted; the pointer then turns null and the
    // answer is dropped.
    juce::Component::SafePointer<ScaleMenuButton> safeThis (this);
    buildMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                               [safeThis] (int result)
                               {
                                   if (safeThis != nullptr)
                                       safeThis->menuItemChosen (result);
                               });
}

void ScaleMenuButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto alpha = highlighted || down ? 1.0f : restingAlpha;
    // Moved in by half a pixel so that the one-pixel outline falls on whole pixels inside the
    // bounds.
    const auto area = getLocalBounds().toFloat().reduced (0.5f);

    g.setColour (captionColour.withAlpha (alpha * 0.5f));
    g.drawRoundedRectangle (area, 3.0f, 1.0f);
    g.setColour (captionColour.withAlpha (alpha));
    g.setFont (juce::Font (12.0f));
    g.drawText (getButtonText(), getLocalBounds(), juce::Justification::centred, false);
}
