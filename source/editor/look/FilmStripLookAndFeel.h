#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws rotary knobs as one unscaled frame of a pre-rendered film strip (square frames stacked
    vertically, frame 0 at the minimum). The strip is decoded once through the image cache. */
class FilmStripLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ~FilmStripLookAndFeel() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    const juce::Image& getFilmStrip() const noexcept { return filmStrip; }

protected:
    /** pngData: an embedded PNG film strip. */
    FilmStripLookAndFeel (const void* pngData, int pngSize);

private:
    juce::Image filmStrip;
};

/** Film-strip knobs plus the synth panels' flat buttons: a dark shadow and a square face that
    sinks towards it while pressed. */
class FilmStripButtonLookAndFeel : public FilmStripLookAndFeel
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

protected:
    using FilmStripLookAndFeel::FilmStripLookAndFeel;
};
