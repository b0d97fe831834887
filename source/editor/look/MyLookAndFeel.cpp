/*
 * Paints buttons, combo boxes and rotary knobs as vectors, mostly in the fixed colours below. The
 * one stored setting is the combo-box arrow colour, chosen at construction, which lets a subclass
 * reuse all the drawing with another arrow. The combo-box methods depend on each other: the label
 * is laid out to stay clear of the arrow and takes its font from getComboBoxFont.
 */
#include "editor/look/MyLookAndFeel.h"

#include "editor/look/LookAndFeelGeometry.h"
#include "shared/SharedConstants.h"

namespace
{
constexpr float buttonCornerSize = 6.0f;
const juce::Colour comboFill { 0xff141414 };
const juce::Colour comboOutline { 0x4cffa500 }; // orange at alpha 0x4c
const juce::Colour buttonOutline { 0xffffa500 }; // orange
const juce::Colour knobTrack { 0xff808080 };     // grey
} // namespace

// Goes through the protected constructor, so the arrow colour is set in one place.
MyLookAndFeel::MyLookAndFeel() : MyLookAndFeel (myComboBoxColour) {}

MyLookAndFeel::MyLookAndFeel (juce::Colour comboArrowColourToUse) : comboArrowColour (comboArrowColourToUse) {}

MyLookAndFeel::~MyLookAndFeel() = default;

void MyLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                          bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Half a pixel of inset puts the 1-pixel outline on whole pixels; without it the line would be
    // blurred over two and cut off at the edge.
    const auto bounds = button.getLocalBounds().toFloat().reduced (0.5f, 0.5f);

    // Focus on a child component counts as well. Focus strengthens the colour, and disabling
    // halves its opacity.
    auto baseColour = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                          .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);

    // Pressed is tested first, because a pressed button is usually also under the mouse.
    if (shouldDrawButtonAsDown)
        baseColour = baseColour.contrasting (0.2f);
    else if (shouldDrawButtonAsHighlighted)
        baseColour = baseColour.contrasting (0.05f);

    const bool connected = button.isConnectedOnLeft() || button.isConnectedOnRight()
                        || button.isConnectedOnTop() || button.isConnectedOnBottom();

    g.setColour (baseColour);

    // A free-standing button has four round corners and the fixed orange outline. Only the
    // connected branch below looks up the outline colour on the button.
    if (! connected)
    {
        g.fillRoundedRectangle (bounds, buttonCornerSize);
        g.setColour (buttonOutline);
        g.drawRoundedRectangle (bounds, buttonCornerSize, 1.0f);
        return;
    }

    const auto corners = LookAndFeelGeometry::roundedCornersOf (button.isConnectedOnLeft(), button.isConnectedOnRight(),
                                                                button.isConnectedOnTop(), button.isConnectedOnBottom());
    // Corners next to a neighbour stay square, so that a row or column of connected buttons reads
    // as one block.
    juce::Path path;
    path.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                              buttonCornerSize, buttonCornerSize,
                              corners.topLeft, corners.topRight, corners.bottomLeft, corners.bottomRight);
    g.fillPath (path);
    g.setColour (button.findColour (juce::ComboBox::outlineColourId));
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

juce::Font MyLookAndFeel::getPopupMenuFont()
{
    return juce::Font (12.0f, juce::Font::plain);
}

void MyLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    // Boxes inside a property panel's choice row get square corners; elsewhere the radius is 3.
    const auto cornerSize = box.findParentComponentOfClass<juce::ChoicePropertyComponent>() != nullptr ? 0.0f : 3.0f;

    g.setColour (comboFill);
    g.fillRoundedRectangle (juce::Rectangle<int> (0, 0, width, height).toFloat(), cornerSize);

    g.setColour (comboOutline);
    // Inset by half a pixel for a sharp line, with the size held at zero or above for an empty
    // box.
    g.drawRoundedRectangle (juce::Rectangle<float> (0.5f, 0.5f, (float) juce::jmax (width - 1, 0),
                                                    (float) juce::jmax (height - 1, 0)),
                            cornerSize, 1.0f);

    // The arrow is an open V at a fixed distance from the right edge: in a 100 x 20 box it runs
    // (88, 8), (92, 13), (97, 8).
    const auto centreY = (float) (height / 2);
    juce::Path arrow;
    arrow.startNewSubPath ((float) width - 12.0f, centreY - 2.0f);
    arrow.lineTo ((float) width - 8.0f, centreY + 3.0f);
    arrow.lineTo ((float) width - 3.0f, centreY - 2.0f);

    g.setColour (comboArrowColour);
    g.strokePath (arrow, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

juce::Font MyLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    // The font shrinks with low boxes, so 10 pixels of height give 8.5; from about 14 pixels up it
    // stays at 12.
    return juce::Font (juce::jmin (12.0f, (float) box.getHeight() * 0.85f), juce::Font::plain);
}

void MyLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label ends 19 pixels before the right edge, while the arrow starts 12 before it, so long
    // texts do not run into the arrow. Change this together with drawComboBox.
    label.setBounds (1, 1, box.getWidth() - 20, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

void MyLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                      float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    // A margin of 5 pixels is left on each side, and areas smaller than the two margins shrink to
    // zero.
    const auto bounds = juce::Rectangle<float> ((float) x + 5.0f, (float) y + 5.0f,
                                                (float) juce::jmax (width - 10, 0), (float) juce::jmax (height - 10, 0));
    const auto centre = bounds.getCentre();
    const auto radius = juce::jmin (bounds.getWidth(), bounds.getHeight()) / 2.0f;
    const auto lineWidth = juce::jmin (2.0f, radius / 2.0f);
    const auto arcRadius = radius - lineWidth / 2.0f;
    // The position from 0 to 1 is mapped linearly onto the angle range; both the value arc and the
    // pointer end here.
    const auto toAngle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const juce::PathStrokeType arcStroke (lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path backgroundArc;
    backgroundArc.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, rotaryStartAngle, rotaryEndAngle, true);
    g.setColour (knobTrack);
    g.strokePath (backgroundArc, arcStroke);

    // isEnabled() also asks the parents: a knob inside a disabled panel shows no value either.
    if (slider.isEnabled())
    {
        juce::Path valueArc;
        valueArc.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, rotaryStartAngle, toAngle, true);
        g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId));
        g.strokePath (valueArc, arcStroke);
    }

    // JUCE measures arc angles clockwise from twelve o'clock, but cosine and sine start at three
    // o'clock, hence the quarter turn. An angle of 0 gives the direction (0, -1), straight up.
    const auto pointerAngle = toAngle - juce::MathConstants<float>::halfPi;
    const auto tip = centre + juce::Point<float> (std::cos (pointerAngle), std::sin (pointerAngle)) * (arcRadius - 1.0f);
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.drawLine (juce::Line<float> (backgroundArc.getBounds().getCentre(), tip), lineWidth);
}

juce::Label* MyLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* label = juce::LookAndFeel_V4::createSliderTextBox (slider);
    // Only the height is changed; typeface and style stay as the base class set them.
    label->setFont (label->getFont().withHeight (12.0f));
    return label;
}
