/*
 * Draws rotary knobs from a vertical strip of square pictures, and text buttons as a flat face
 * over a shadow. For a knob, the slider's position selects a frame, the screen's scale selects the
 * normal or the double-size strip, and that frame is copied to the knob's area. For a button, JUCE
 * asks for the background first and the text second, and both take the pressed state into account
 * through the shared geometry functions.
 */
#include "editor/look/FilmStripLookAndFeel.h"

#include "editor/look/LookAndFeelGeometry.h"

namespace
{
const juce::Colour buttonShadow { 0x80555555 }; // darkgrey at alpha 0x80
}

FilmStripLookAndFeel::FilmStripLookAndFeel (const void* pngData, int pngSize, const void* png2xData, int png2xSize)
    : filmStrip (juce::ImageCache::getFromMemory (pngData, pngSize))
{
    // The double-size strip is optional; without it the image stays invalid and the normal strip
    // serves all scales.
    if (png2xData != nullptr)
        filmStrip2x = juce::ImageCache::getFromMemory (png2xData, png2xSize);

    setColour (juce::Slider::thumbColourId, juce::Colours::red);
}

FilmStripLookAndFeel::~FilmStripLookAndFeel() = default;

const juce::Image& FilmStripLookAndFeel::getFilmStripFor (float physicalScale) const noexcept
{
    // The height must be exactly double because the frame number is counted on the normal strip.
    // With frames of 64 and 128 pixels, frame 10 starts at 640 in one and at 1280 in the other.
    const bool sharper = LookAndFeelGeometry::filmStripPixelScaleFor (physicalScale) == 2
                      && filmStrip2x.isValid() && filmStrip2x.getHeight() == 2 * filmStrip.getHeight();
    return sharper ? filmStrip2x : filmStrip;
}

// The picture follows the knob's position, so on a skewed range (times, frequencies) the knob
// points where a drag along it has taken it, not where the raw value would lie on a linear scale.
int FilmStripLookAndFeel::frameIndexFor (juce::Slider& slider, int numFrames)
{
    // The proportion already lies in 0..1 and includes the skew, hence the fixed limits.
    return LookAndFeelGeometry::filmStripFrameIndex (slider.valueToProportionOfLength (slider.getValue()), 0.0, 1.0, numFrames);
}

void FilmStripLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float,
                                             juce::Slider& slider)
{
    // Frames are square, so the strip's width is also the height of one frame.
    const auto frameSize = filmStrip.getWidth();

    // A strip that failed to load has width 0, which would divide by zero below.
    if (frameSize <= 0)
        return;

    // The frame count comes from the normal strip, whichever strip is drawn.
    const auto frame = frameIndexFor (slider, filmStrip.getHeight() / frameSize);
    const auto origin = LookAndFeelGeometry::filmStripFrameOrigin (x, y, width, height);
    const auto& strip = getFilmStripFor (g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto source = strip.getWidth();

    // The target size is that of the normal frame, not of the slider: a larger slider does not
    // enlarge the picture, and the double-size strip adds detail without growing the knob.
    g.drawImage (strip, origin.x, origin.y, frameSize, frameSize, 0, frame * source, source, source);
}

void FilmStripButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                       const juce::Colour& backgroundColour, bool, bool shouldDrawButtonAsDown)
{
    // Painted first so that the face covers the part of the shadow it overlaps.
    g.setColour (buttonShadow);
    g.fillRect (LookAndFeelGeometry::buttonShadowArea (button.getWidth(), button.getHeight()));

    g.setColour (backgroundColour);
    g.fillRect (LookAndFeelGeometry::buttonFaceArea (button.getWidth(), button.getHeight(), shouldDrawButtonAsDown));
}

void FilmStripButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool shouldDrawButtonAsDown)
{
    // The font is chosen first because its height helps to determine the text area.
    const auto font = getTextButtonFont (button, button.getHeight());
    const auto area = LookAndFeelGeometry::buttonTextArea (button.getWidth(), button.getHeight(), font.getHeight(),
                                                           button.isConnectedOnLeft(), button.isConnectedOnRight(),
                                                           shouldDrawButtonAsDown);
    if (area.isEmpty())
        return;

    g.setFont (font);
    // The toggle state picks the colour, and a disabled button shows it at half its opacity.
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId)
                     .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    // The text may wrap onto a second line before it is squeezed or shortened to fit.
    g.drawFittedText (button.getButtonText(), area, juce::Justification::centred, 2);
}
