/*
 * Paints widgets through the editor's look-and-feel classes into off-screen images and compares
 * chosen pixels, or whole film-strip frames, with the expected colours. Most tests attach the
 * style through Styled, paint with snapshotOf and judge with nearColour; others call a drawing,
 * font or layout function directly. The film-strip tests take the strip's own pixels as the
 * reference, so they check which frame is drawn and where it lands, not what the picture shows.
 * Where a style is attached, it is declared before the components that use it, so that it outlives
 * them.
 */
#include "PixelProbe.h"

#include "editor/look/KnobLookAndFeel.h"
#include "editor/look/KnobLookAndFeel3.h"
#include "editor/look/KnobLookAndFeelSpecialForEffect.h"
#include "editor/look/LookAndFeelGeometry.h"
#include "editor/look/MyLookAndFeel.h"
#include "editor/look/TabLookAndFeel.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
// Outline expected on a button that has no connected edges.
const juce::Colour orange { 0xffffa500 };
// Arc colour expected in place of the knob's own fill colour when the knob or its parent is
// disabled.
const juce::Colour grey { 0xff808080 };

/** Detaches the look-and-feel before it goes, as every owner must. */
template <typename ComponentType>
struct Styled : ComponentType
{
    // The remaining arguments go to the component's own constructor, so one wrapper serves
    // sliders, buttons, labels and tab bars alike.
    template <typename... Args>
    explicit Styled (juce::LookAndFeel& style, Args&&... args) : ComponentType (std::forward<Args> (args)...)
    {
        // The component does not own the style; the caller keeps it alive for as long as the
        // component uses it.
        this->setLookAndFeel (&style);
    }
    // This body runs before ComponentType's destructor, so the component is still whole when it
    // lets go of the style. JUCE asserts when a look-and-feel is destroyed while a component still
    // refers to it.
    ~Styled() override { this->setLookAndFeel (nullptr); }
};

// Bytes that no image decoder accepts. The size passed on below counts the terminating null too,
// 14 bytes in all.
constexpr char notAPicture[] = "not a picture";

// A film-strip style whose single strip fails to decode. It serves to test the fallback for large
// scales and the painting of a knob without a picture.
struct UnreadableStrip : FilmStripLookAndFeel
{
    UnreadableStrip() : FilmStripLookAndFeel (notAPicture, (int) sizeof (notAPicture)) {}
};
} // namespace

// The arc is sampled where only a well-advanced value reaches, and the pointer at a spot of its
// own, so each can be judged separately in every enablement state.
TEST (MyLookAndFeelPaint, ValueArcOnlyOnEnabledKnobsWhilePointerAlwaysShows)
{
    MyLookAndFeel lookAndFeel;
    juce::Component parent;
    Styled<juce::Slider> knob (lookAndFeel, juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    parent.addAndMakeVisible (knob);
    parent.setBounds (0, 0, 60, 60);
    knob.setBounds (0, 0, 60, 60);
    knob.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::lime);
    knob.setColour (juce::Slider::thumbColourId, juce::Colours::blue);
    knob.setRange (0.0, 1.0);
    // At the maximum the arc runs its full sweep and so passes 12 o'clock, where it is sampled; a
    // low value would leave that pixel uncovered.
    knob.setValue (1.0);

    // 12 o'clock on the arc (centre (30, 30), arc radius 24) and halfway along the pointer, which
    // points at the end of the arc (5 o'clock) at the maximum.
    const juce::Point<int> arcTop { 30, 6 };
    const juce::Point<int> onPointer { 36, 37 };

    struct Case { const char* name; bool knobEnabled, parentEnabled; juce::Colour arc; };
    const Case cases[] {
        { "knob-enabled", true, true, juce::Colours::lime },
        { "knob-disabled", false, true, grey },
        { "knob-in-disabled-panel", true, false, grey },
    };

    // The same two components serve all cases, so both flags are set each time and nothing carries
    // over from the case before.
    for (const auto& c : cases)
    {
        knob.setEnabled (c.knobEnabled);
        // A JUCE component counts as enabled only if its parents are too. In the third case the
        // knob's own flag stays true and the grey arc comes from the parent alone.
        parent.setEnabled (c.parentEnabled);
        const auto image = snapshotOf (knob, juce::String ("mylookandfeel-") + c.name);

        EXPECT_TRUE (nearColour (image.getPixelAt (arcTop.x, arcTop.y), c.arc, 40))
            << c.name << ": " << image.getPixelAt (arcTop.x, arcTop.y).toDisplayString (true);
        EXPECT_TRUE (nearColour (image.getPixelAt (onPointer.x, onPointer.y), juce::Colours::blue, 60))
            << c.name << ": " << image.getPixelAt (onPointer.x, onPointer.y).toDisplayString (true);
    }
}

// A connected side loses its rounding and the outline changes from orange to the combo box's
// outline colour, so that joined controls look like one piece.
TEST (MyLookAndFeelPaint, ConnectedEdgesGetSquareCornersAndTheComboOutline)
{
    MyLookAndFeel lookAndFeel;
    Styled<juce::TextButton> button (lookAndFeel);
    button.setBounds (0, 0, 60, 24);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff202020));
    button.setColour (juce::ComboBox::outlineColourId, juce::Colours::blue);

    // The top edge touches both upper corners, so connecting it squares both; left and right
    // square one each.
    struct Case { const char* name; int edges; bool squareTopLeft, squareTopRight; juce::Colour outline; };
    const Case cases[] {
        { "free", 0, false, false, orange },
        { "left", juce::Button::ConnectedOnLeft, true, false, juce::Colours::blue },
        { "right", juce::Button::ConnectedOnRight, false, true, juce::Colours::blue },
        { "top", juce::Button::ConnectedOnTop, true, true, juce::Colours::blue },
    };

    for (const auto& c : cases)
    {
        button.setConnectedEdges (c.edges);
        const auto image = snapshotOf (button, juce::String ("mylookandfeel-button-") + c.name);

        // A square corner is covered up to its corner pixel; a rounded one (radius 6) leaves it clear.
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha() > 128, c.squareTopLeft) << c.name;
        // Column 59 is the last of the 60-pixel-wide button, the mirror image of the check at
        // column 0.
        EXPECT_EQ (image.getPixelAt (59, 0).getAlpha() > 128, c.squareTopRight) << c.name;
        // The middle of the top edge lies far from both corners, so this pixel shows the outline
        // whatever the corner shape.
        EXPECT_TRUE (nearColour (image.getPixelAt (30, 0), c.outline, 40))
            << c.name << ": " << image.getPixelAt (30, 0).toDisplayString (true);
    }
}

// Paints an identical box under two parents. Only the corners may differ; the background and the
// arrow must come out the same in both.
TEST (MyLookAndFeelPaint, ComboBoxOfAChoicePropertyHasSquareCorners)
{
    // The least that makes a concrete choice property: the base constructor that takes just a name
    // leaves the index to the subclass, and a fixed index is enough for painting.
    struct ChoiceProperty : juce::ChoicePropertyComponent
    {
        ChoiceProperty() : juce::ChoicePropertyComponent ("choice") {}
        void setIndex (int) override {}
        int getIndex() const override { return 0; }
    };

    MyLookAndFeel lookAndFeel;
    ChoiceProperty property;
    juce::Component plainParent;

    // The cast gives both list entries one type; without it the element type of the braced list
    // could not be deduced.
    for (auto* parent : { static_cast<juce::Component*> (&property), &plainParent })
    {
        Styled<juce::ComboBox> box (lookAndFeel);
        parent->addAndMakeVisible (box);
        box.setBounds (0, 0, 100, 24);
        const auto image = snapshotOf (box, parent == &plainParent ? "combo-plain" : "combo-in-property");

        const bool square = parent == &property;
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha() > 128, square);
        EXPECT_TRUE (nearColour (image.getPixelAt (50, 12), juce::Colour (0xff141414), 4));
        // The arrow's middle point, in the light grey of the combo-box arrow.
        EXPECT_TRUE (nearColour (image.getPixelAt (92, 14), juce::Colour (0xffd3d3d3), 60))
            << image.getPixelAt (92, 14).toDisplayString (true);
        // The box lives for one pass of the loop while the parents live on, so it is taken out
        // before it is destroyed.
        parent->removeChildComponent (&box);
    }
}

// The expected heights fit 0.85 times the box height, limited to 12: the 30-pixel box would give
// 25.5 and is held at 12, while the 10-pixel box gives 8.5.
TEST (MyLookAndFeelPaint, SmallFontsForPopupsComboBoxesAndTextBoxes)
{
    MyLookAndFeel lookAndFeel;
    EXPECT_FLOAT_EQ (lookAndFeel.getPopupMenuFont().getHeight(), 12.0f);

    Styled<juce::ComboBox> tall (lookAndFeel), low (lookAndFeel);
    tall.setBounds (0, 0, 100, 30);
    low.setBounds (0, 0, 100, 10);
    EXPECT_FLOAT_EQ (lookAndFeel.getComboBoxFont (tall).getHeight(), 12.0f);
    EXPECT_FLOAT_EQ (lookAndFeel.getComboBoxFont (low).getHeight(), 8.5f);

    juce::Label text;
    lookAndFeel.positionComboBoxText (tall, text);
    // The text sits one pixel inside the box at top and bottom (30 - 2 = 28) and ends at x = 81,
    // which leaves the right-hand 19 pixels of the 100 for the arrow.
    EXPECT_EQ (text.getBounds(), juce::Rectangle<int> (1, 1, 80, 28));

    juce::Slider slider;
    // The function hands over a new label that the caller owns, hence the unique_ptr.
    std::unique_ptr<juce::Label> box (lookAndFeel.createSliderTextBox (slider));
    EXPECT_FLOAT_EQ (box->getFont().getHeight(), 12.0f);
}

TEST (TabLookAndFeel, ThreeTabsShareA301PixelBar)
{
    TabLookAndFeel lookAndFeel;
    Styled<juce::TabbedButtonBar> bar (lookAndFeel, juce::TabbedButtonBar::TabsAtTop);
    // An insert index of -1 appends, so the tabs keep the order of this list.
    for (const auto* name : { "Amp", "Filter", "Pitch" })
        bar.addTab (name, juce::Colours::black, -1);
    bar.setBounds (0, 0, 301, 30);

    // Each asks for a third of the bar whatever its text; the bar then packs them side by side.
    for (int i = 0; i < 3; ++i)
    {
        auto* tab = bar.getTabButton (i);
        // 301 / 3 is 100 in whole pixels; the one left over belongs to no tab's request.
        EXPECT_EQ (lookAndFeel.getTabButtonBestWidth (*tab, 30), 100) << i;
        // The positions must be exact, which rules out overlaps and gaps between the tabs, while
        // the width may differ by the pixel lost in rounding.
        EXPECT_EQ (tab->getX(), 100 * i) << i;
        EXPECT_NEAR (tab->getWidth(), 100, 1) << i;
    }
}

// Text with more than two decimals is shortened in the label itself, not just on screen, so the
// test reads it back from the label. "0.5" stays as it is: no zero is added.
TEST (KnobLookAndFeel3, ValueBoxShowsTwoDecimalsAndKeepsTheCut)
{
    KnobLookAndFeel3 lookAndFeel;

    const std::pair<const char*, const char*> cases[] { { "0.5", "0.5" }, { "0.123", "0.12" }, { "-3.141", "-3.14" } };

    for (const auto& [text, shown] : cases)
    {
        Styled<juce::Label> label (lookAndFeel);
        label.setBounds (0, 0, 30, 10);
        label.setText (text, juce::dontSendNotification);
        // The picture itself is not used. The label has to be painted once before its text and
        // justification are read.
        snapshotOf (label, "knob3-label");

        EXPECT_EQ (label.getText(), juce::String (shown));
        EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::horizontallyCentred));
    }
}

// The stock V4 layout of the same knob is the yardstick: the slider area must match it exactly,
// and the text box must keep its size and change only its position.
TEST (KnobLookAndFeel3, LightGreenTextBoxMovedToTheLeftEdgeOneBoxDown)
{
    KnobLookAndFeel3 lookAndFeel;
    Styled<juce::Slider> knob (lookAndFeel, juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 30, 10);
    knob.setBounds (0, 0, 40, 60);

    const auto plain = juce::LookAndFeel_V4().getSliderLayout (knob);
    const auto layout = lookAndFeel.getSliderLayout (knob);
    EXPECT_EQ (layout.sliderBounds, plain.sliderBounds);
    // The y of 10 is the height of one text box, as set above; x = 0 is the knob's left edge.
    EXPECT_EQ (layout.textBoxBounds, plain.textBoxBounds.withPosition (0, 10));

    std::unique_ptr<juce::Label> box (lookAndFeel.createSliderTextBox (knob));
    EXPECT_EQ (box->findColour (juce::Label::textColourId), juce::Colours::lightgreen);
}

TEST (FilmStripLookAndFeel, KnobShowsTheFrameOfItsPositionUnscaled)
{
    KnobLookAndFeel lookAndFeel;
    const auto& strip = lookAndFeel.getFilmStrip();
    // All pixel offsets below rest on frames 38 pixels wide, so the test stops here if the strip
    // has another size.
    ASSERT_EQ (strip.getWidth(), 38);

    Styled<juce::Slider> knob (lookAndFeel, juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    knob.setBounds (0, 0, 38, 38);
    knob.setRange (-2.0, 2.0);
    knob.setSkewFactorFromMidPoint (-1.5); // the frame follows the skewed position, as the knob turns

    struct Case { double value; int frame; };
    // The frame is the position times 30, rounded up. The midpoint -1.5 sits at position 0.5 and
    // gives 15. A value just 1e-9 above the minimum has a position slightly above 0 and already
    // gives 1, so frame 0 appears only at the very minimum.
    for (const auto& c : { Case { -2.0, 0 }, Case { -2.0 + 1.0e-9, 1 }, Case { -1.5, 15 }, Case { 2.0, 30 } })
    {
        knob.setValue (c.value);
        const auto image = snapshotOf (knob, "knob-frame-" + juce::String (c.frame));

        // The frame's top-left sits at (-1, 0): knob pixel (x, y) is strip pixel (x + 1, frame * 38 + y).
        int mismatches = 0;
        // Differences are counted so that a wrong frame gives one message instead of hundreds. x
        // stops at 36 because knob column 37 would need strip column 38, which does not exist.
        for (int y = 0; y < 38; ++y)
            for (int x = 0; x < 37; ++x)
                if (! nearColour (image.getPixelAt (x, y), strip.getPixelAt (x + 1, c.frame * 38 + y), 2))
                    ++mismatches;

        EXPECT_EQ (mismatches, 0) << "value " << c.value;
    }
}

// Uses a real parameter of the processor, so the frame choice is tested with the kind of range the
// plugin has, and needs no painting.
TEST (FilmStripLookAndFeel, OnASkewedParameterTheFrameFollowsThePositionNotTheRawValue)
{
    VornaSynthAudioProcessor processor;
    const juce::RangedAudioParameter* skewed = nullptr;
    // Takes the first parameter whose range is skewed; which one it is does not matter, and the
    // failure messages name it.
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p); ranged != nullptr && ranged->getNormalisableRange().skew != 1.0f)
        {
            skewed = ranged;
            break;
        }
    ASSERT_NE (skewed, nullptr) << "times and frequencies have skewed ranges";

    const auto range = skewed->getNormalisableRange();
    juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    // The slider gets the parameter's own conversion in both directions, so equal values mean
    // equal positions. The lambdas hold copies of the range and ignore the limits passed to them.
    knob.setNormalisableRange ({ range.start, range.end,
                                 [range] (double, double, double p) { return (double) range.convertFrom0to1 ((float) p); },
                                 [range] (double, double, double v) { return (double) range.convertTo0to1 ((float) v); } });

    // Positions inside a frame's step, away from the edges where float rounding decides.
    struct Case { float position; int frame; };
    // With 31 frames each inner position lands on a half step: 0.25 * 30 = 7.5 gives 8 and 0.55 *
    // 30 = 16.5 gives 17. The two ends must give exactly the first and last frame.
    for (const auto& c : { Case { 0.0f, 0 }, Case { 0.25f, 8 }, Case { 0.45f, 14 }, Case { 0.55f, 17 }, Case { 0.75f, 23 }, Case { 1.0f, 30 } })
    {
        const auto value = (double) range.convertFrom0to1 (c.position);
        knob.setValue (value, juce::dontSendNotification);
        EXPECT_EQ (FilmStripLookAndFeel::frameIndexFor (knob, 31), c.frame) << skewed->getParameterID() << " at " << c.position;
    }

    // Where the raw value on a straight scale would show another picture.
    knob.setValue ((double) range.convertFrom0to1 (0.55f), juce::dontSendNotification);
    // The counter-check: feeding the raw value to the linear formula must miss frame 17, otherwise
    // the cases above could not tell the two methods apart.
    EXPECT_NE (LookAndFeelGeometry::filmStripFrameIndex (knob.getValue(), range.start, range.end, 31), 17);
}

// Any scale above 1 takes the double-size strip, because enlarging the small one would blur it.
// There is none beyond that, so a scale of 3 also gets the strip 76 pixels wide.
TEST (FilmStripLookAndFeel, LargerWindowsDrawTheSharpStrip)
{
    struct Case { float physicalScale; int pixelScale; };
    for (const auto& c : { Case { 0.75f, 1 }, Case { 1.0f, 1 }, Case { 1.25f, 2 }, Case { 1.5f, 2 }, Case { 2.0f, 2 }, Case { 3.0f, 2 } })
    {
        EXPECT_EQ (LookAndFeelGeometry::filmStripPixelScaleFor (c.physicalScale), c.pixelScale) << c.physicalScale;

        KnobLookAndFeel lookAndFeel;
        EXPECT_EQ (lookAndFeel.getFilmStripFor (c.physicalScale).getWidth(), 38 * c.pixelScale) << c.physicalScale;
    }

    // With no second strip to choose, even a scale of 2 returns the unreadable one, which shows as
    // an invalid image.
    UnreadableStrip withoutSharpStrip;
    EXPECT_FALSE (withoutSharpStrip.getFilmStripFor (2.0f).isValid()) << "falls back to its only strip";
}

TEST (FilmStripLookAndFeel, At200PercentEveryKnobPixelIsThe2xStripsOwn)
{
    KnobLookAndFeel lookAndFeel;
    const auto& sharp = lookAndFeel.getFilmStripFor (2.0f);
    ASSERT_EQ (sharp.getWidth(), 76);

    juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    knob.setRange (0.0, 1.0);

    // The first, middle and last frames. Dividing by 30 puts the knob exactly on the step: 15 / 30
    // is position 0.5, which is frame 15 again.
    for (const int frame : { 0, 15, 30 })
    {
        knob.setValue (frame / 30.0, juce::dontSendNotification);
        juce::Image image (juce::Image::ARGB, 76, 76, true);
        {
            // The inner scope ends the drawing before the pixels are read.
            juce::Graphics g (image);
            // Doubling the context turns the 38-unit area into 76 physical pixels, and this scale
            // is what selects the sharp strip. The position and angles passed below are all 0 and
            // the expected frame still appears, so it comes from the slider's value.
            g.addTransform (juce::AffineTransform::scale (2.0f));
            // An area one pixel right of the origin puts the frame's corner at (0, 0).
            lookAndFeel.drawRotarySlider (g, 1, 0, 38, 38, 0.0f, 0.0f, 0.0f, knob);
        }
        writeForALook (image, "knob-200-percent-frame-" + juce::String (frame));

        int mismatches = 0;
        // ARGB images hold premultiplied colours, so a nearly clear pixel cannot give back its
        // full colour exactly. Comparing the premultiplied values keeps such edge pixels from
        // counting as differences.
        for (int y = 0; y < 76; ++y)
            for (int x = 0; x < 76; ++x)
                if (! nearPremultiplied (image.getPixelAt (x, y), sharp.getPixelAt (x, frame * 76 + y), 2))
                    ++mismatches;

        EXPECT_EQ (mismatches, 0) << "frame " << frame;
    }
}

// Reads three spots: the bottom right corner for the translucent shadow, the middle for the face,
// and the top left for the shift of the face on a press.
TEST (FilmStripLookAndFeel, FlatButtonsShadowAndFace)
{
    KnobLookAndFeel lookAndFeel;
    juce::TextButton button;
    button.setBounds (0, 0, 40, 20);

    for (const bool down : { false, true })
    {
        juce::Image image (juce::Image::ARGB, 40, 20, true);
        juce::Graphics g (image);
        lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, false, down);

        EXPECT_TRUE (nearColour (image.getPixelAt (39, 19), juce::Colour (0x80555555), 2)) << down;
        EXPECT_TRUE (nearColour (image.getPixelAt (10, 10), juce::Colours::red, 0)) << down;
        // Pressing moves the face away from the top left, so this pixel goes from opaque to fully
        // clear, while the shadow corner looks the same in both states.
        EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), down ? 0 : 255) << down;
        EXPECT_EQ (lookAndFeel.findColour (juce::Slider::thumbColourId), juce::Colours::red);
    }
}

TEST (FilmStripLookAndFeel, KnobWithoutAPictureDrawsNothing)
{
    UnreadableStrip lookAndFeel;
    ASSERT_FALSE (lookAndFeel.getFilmStrip().isValid());

    Styled<juce::Slider> knob (lookAndFeel, juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    knob.setBounds (0, 0, 38, 38);
    const auto image = snapshotOf (knob, "knob-without-strip");

    // ASSERT stops at the first painted pixel; otherwise a single fault could report all 1444.
    for (int y = 0; y < 38; ++y)
        for (int x = 0; x < 38; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
}

// Finds the drawn number by its colour, then checks its vertical limit and its horizontal centre,
// so the test does not depend on the exact shape of the font.
TEST (KnobLookAndFeelSpecialForEffect, ValueStandsWhiteAndCentredInTheTopQuarter)
{
    KnobLookAndFeelSpecialForEffect lookAndFeel;
    Styled<juce::Slider> knob (lookAndFeel, juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 50, 11);
    // The interval of 1 makes the value read as a whole number.
    knob.setRange (0.0, 100.0, 1.0);
    knob.setValue (88.0);
    knob.setBounds (0, 0, 34, 55); // the effect panels' knob cell
    const auto image = snapshotOf (knob, "effect-knob");

    // Near-white pixels are the value's text: the knob picture has nothing that light.
    int count = 0, lowest = -1;
    double sumX = 0.0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (nearColour (image.getPixelAt (x, y), juce::Colours::white, 30))
            {
                ++count;
                // Half a pixel is added to use pixel centres; the mean of these is then comparable
                // with 17, the middle of the 34-pixel cell.
                sumX += x + 0.5;
                lowest = y;
            }

    // This also guards the division by count below.
    ASSERT_GT (count, 4) << "no text drawn: are fonts installed (scripts/deps)?";
    EXPECT_LT (lowest, 13) << "the value stays in its 13-pixel box at the top";
    EXPECT_NEAR (sumX / count, 17.0, 2.5) << "centred over the knob";

    // The knob itself is the strip's frame for the value, drawn at (-1, 10).
    const auto& strip = lookAndFeel.getFilmStrip();
    // The range is linear, so the raw value will do: 88 / 100 * 30 = 26.4, rounded up to frame 27.
    // Knob pixel (18, 30) therefore corresponds to strip pixel (19, 27 * 38 + 20).
    const auto frame = LookAndFeelGeometry::filmStripFrameIndex (88.0, 0.0, 100.0, 31);
    EXPECT_TRUE (nearColour (image.getPixelAt (18, 30), strip.getPixelAt (19, frame * 38 + 20), 2));
}
