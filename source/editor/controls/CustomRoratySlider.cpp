/*
 * Sets up an effect panel knob's look and paints it in two layers: the look and feel draws over
 * the whole area, then the caption goes across the bottom quarter.
 */
#include "CustomRoratySlider.h"

CustomRoratySlider::CustomRoratySlider()
{
    setLookAndFeel (&knobLookAndFeel);
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setRange (0.0, 100.0, 1.0);  // replaced by the parameter's range once attached
    setTextBoxStyle (juce::Slider::NoTextBox, true, 50, 11);

    setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::lightgreen);
    setColour (juce::Slider::thumbColourId, juce::Colours::lightgreen);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::orange.withAlpha ((juce::uint8) 0x4c));
    knobLookAndFeel.setColour (juce::Slider::thumbColourId, juce::Colours::red);
}

CustomRoratySlider::~CustomRoratySlider()
{
    // The look and feel is a member, destroyed before the Slider base is, so the base must stop
    // pointing at it first.
    setLookAndFeel (nullptr);
}

void CustomRoratySlider::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const auto proportion = (float) valueToProportionOfLength (getValue());
    constexpr float pi = juce::MathConstants<float>::pi;

    // Angles run clockwise from twelve o'clock: a 270 degree sweep from lower left to lower right,
    // whose midpoint, 2 pi, is straight up.
    getLookAndFeel().drawRotarySlider (g, 0, 0, w, h, proportion, 1.25f * pi, 2.75f * pi, *this);

    g.setFont (11.0f);
    g.setColour (juce::Colours::white);
    g.drawFittedText (caption, 0, h - h / 4, w, h / 4, juce::Justification::centred, 1, 0.0f);
}
