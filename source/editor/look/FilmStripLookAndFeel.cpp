#include "editor/look/FilmStripLookAndFeel.h"

#include "editor/look/LookAndFeelGeometry.h"

namespace
{
const juce::Colour buttonShadow { 0x80555555 }; // darkgrey at alpha 0x80
}

FilmStripLookAndFeel::FilmStripLookAndFeel (const void* pngData, int pngSize)
    : filmStrip (juce::ImageCache::getFromMemory (pngData, pngSize))
{
    setColour (juce::Slider::thumbColourId, juce::Colours::red);
}

FilmStripLookAndFeel::~FilmStripLookAndFeel() = default;

// The knob shows the frame of its value, not of the proportional position: a skewed range does
// not bend the frame sequence.
void FilmStripLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float,
                                             juce::Slider& slider)
{
    const auto frameSize = filmStrip.getWidth();

    if (frameSize <= 0)
        return;

    const auto numFrames = filmStrip.getHeight() / frameSize;
    const auto frame = LookAndFeelGeometry::filmStripFrameIndex (slider.getValue(), slider.getMinimum(),
                                                                 slider.getMaximum(), numFrames);
    const auto origin = LookAndFeelGeometry::filmStripFrameOrigin (x, y, width, height);

    g.drawImage (filmStrip, origin.x, origin.y, frameSize, frameSize, 0, frame * frameSize, frameSize, frameSize);
}

void FilmStripButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                       const juce::Colour& backgroundColour, bool, bool shouldDrawButtonAsDown)
{
    g.setColour (buttonShadow);
    g.fillRect (LookAndFeelGeometry::buttonShadowArea (button.getWidth(), button.getHeight()));

    g.setColour (backgroundColour);
    g.fillRect (LookAndFeelGeometry::buttonFaceArea (button.getWidth(), button.getHeight(), shouldDrawButtonAsDown));
}

void FilmStripButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool shouldDrawButtonAsDown)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    const auto area = LookAndFeelGeometry::buttonTextArea (button.getWidth(), button.getHeight(), font.getHeight(),
                                                           button.isConnectedOnLeft(), button.isConnectedOnRight(),
                                                           shouldDrawButtonAsDown);
    if (area.isEmpty())
        return;

    g.setFont (font);
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId)
                     .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.drawFittedText (button.getButtonText(), area, juce::Justification::centred, 2);
}
