/*
 * Paints and builds the preset bar's message boxes. The two factory functions create a
 * PresetDialog with its buttons and keys, and the constructor attaches a look that all open
 * dialogs share through a SharedResourcePointer. That look then draws the frame, background, icon
 * and text in drawAlertBox, while the buttons remain components of the alert window.
 */
#include "editor/PresetDialog.h"

#include "editor/look/LookAndFeelGeometry.h"

namespace
{
constexpr int iconColumn = 80; // the text of a dialog with an icon starts this far from the left
} // namespace

DialogLookAndFeel::DialogLookAndFeel()
{
    setColour (juce::AlertWindow::backgroundColourId, juce::Colours::black);
    setColour (juce::AlertWindow::textColourId, juce::Colours::orange);
}

void DialogLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>&,
                                      juce::TextLayout& textLayout)
{
    constexpr float cornerSize = 4.0f;
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    // The 2 pixel stroke is centred on the window's edge, so its outer half is cut off. The fill
    // below starts 1 pixel in, which leaves a frame 1 pixel wide.
    g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), cornerSize, 2.0f);

    const auto bounds = alert.getLocalBounds().reduced (1);
    g.reduceClipRegion (bounds);
    g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), cornerSize);

    // Text starts at x = 1 without an icon and at 1 + 80 = 81 with one.
    int textLeft = bounds.getX();
    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        const auto iconRect = LookAndFeelGeometry::alertIconArea (alert.getWidth(), alert.getHeight(), iconColumn).toFloat();
        const bool warning = alert.getAlertType() == juce::MessageBoxIconType::WarningIcon;

        juce::Path icon;
        if (warning)
        {
            icon.addTriangle (iconRect.getCentreX(), iconRect.getY(), iconRect.getRight(), iconRect.getBottom(),
                              iconRect.getX(), iconRect.getBottom());
            // Rounded before the character joins the path, so that only the triangle's corners
            // change.
            icon = icon.createPathWithRoundedCorners (5.0f);
        }
        else
        {
            icon.addEllipse (iconRect);
        }

        // Any icon type other than warning and info gets the question mark.
        const auto character = warning ? '!' : alert.getAlertType() == juce::MessageBoxIconType::InfoIcon ? 'i' : '?';
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText ({ iconRect.getHeight() * 0.9f, juce::Font::bold }, juce::String::charToString ((juce::juce_wchar) character),
                              iconRect.getX(), iconRect.getY(), iconRect.getWidth(), iconRect.getHeight(),
                              juce::Justification::centred, false);
        glyphs.createPath (icon);
        // With the even-odd rule the character, lying inside the shape, becomes a hole that shows
        // the background.
        icon.setUsingNonZeroWinding (false);

        g.setColour (warning ? juce::Colour (0x66ff2a00) : juce::Colour (0xff00b0b9).withAlpha (0.4f));
        g.fillPath (icon);
        textLeft += iconColumn;
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    const juce::Rectangle<int> textBounds (textLeft, 30, bounds.getWidth(), bounds.getHeight() - getAlertWindowButtonHeight() - 20);
    textLayout.draw (g, textBounds.toFloat());
}

PresetDialog::PresetDialog (const juce::String& title, const juce::String& message, juce::MessageBoxIconType icon,
                            juce::Component& openedFrom)
    : juce::AlertWindow (title, message, icon, &openedFrom)
{
    setLookAndFeel (&look.get());
}

PresetDialog::~PresetDialog()
{
    // The look member is destroyed before the AlertWindow base, so the window must let go of it
    // first.
    setLookAndFeel (nullptr);
}

PresetDialog* PresetDialog::confirmation (const juce::String& title, const juce::String& message, juce::Component& openedFrom)
{
    // Nothing here shows or deletes the dialog; both are left to the caller.
    auto* dialog = new PresetDialog (title, message, juce::MessageBoxIconType::WarningIcon, openedFrom);
    dialog->addButton ("Yes", 1, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    return dialog;
}

PresetDialog* PresetDialog::warning (const juce::String& title, const juce::String& message, juce::Component& openedFrom)
{
    auto* dialog = new PresetDialog (title, message, juce::MessageBoxIconType::WarningIcon, openedFrom);
    // Both keys press the same button, so the result is 0 either way.
    dialog->addButton ("OK", 0, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey));
    return dialog;
}
