#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws rotary knobs as one frame of a pre-rendered film strip (square frames stacked vertically,
    frame 0 at the minimum), at the strip's own size in the knob's coordinates. Where the window is
    drawn larger, the same frame comes from a strip of twice the resolution, so that knobs stay
    sharp. The strips are decoded once through the image cache. */
class FilmStripLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ~FilmStripLookAndFeel() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** The 1x strip, whose frame size is the knob's size. */
    const juce::Image& getFilmStrip() const noexcept { return filmStrip; }
    /** The strip drawn for a device that has physicalScale pixels per knob pixel. */
    const juce::Image& getFilmStripFor (float physicalScale) const noexcept;

    /** The frame that shows the slider's position along its (possibly skewed) range. */
    static int frameIndexFor (juce::Slider&, int numFrames);

protected:
    /** pngData: an embedded PNG film strip; png2xData: the same at twice the resolution, if any. */
    FilmStripLookAndFeel (const void* pngData, int pngSize, const void* png2xData = nullptr, int png2xSize = 0);

private:
    juce::Image filmStrip, filmStrip2x;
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
