/*
 * Draws each knob film strip as one tall software image. drawStrip gives every frame its own clip,
 * origin and scale, then passes the frame's angle to the slate or gloss painter, which works in 1x
 * units around the frame's centre. Both painters place their marks through onCircle, which reads
 * angles just as frameAngle returns them. Each painter builds its frame from back to front, so the
 * order of its fills matters.
 */
#include "KnobArt.h"

#include <cmath>

namespace KnobArt
{
namespace
{
using juce::Colour;
using juce::Point;

// Image y grows downwards, so the negated cosine puts angle 0 above the centre and positive angles
// run clockwise: a quarter turn gives (radius, 0), at 3 o'clock. Path::addCentredArc counts the
// same way, so arcs and dots line up.
Point<float> onCircle (Point<float> centre, float radius, float angle)
{
    return centre + Point<float> (std::sin (angle), -std::cos (angle)) * radius;
}

void fillDisc (juce::Graphics& g, Point<float> centre, float radius)
{
    g.fillEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
}

// Slate knob: a dark face with a fine fixed grain, seven tick dots outside it, a dark arc from the
// minimum to the value and a glowing dot on the face's rim at the value.
struct SlatePalette
{
    Colour glow;
    Colour arc;
};

void drawSlateFace (juce::Graphics& g, Point<float> centre, float faceRadius)
{
    g.setGradientFill (juce::ColourGradient (Colour (0xff4a4d52), centre.x - faceRadius * 0.5f, centre.y - faceRadius * 0.6f,
                                             Colour (0xff121315), centre.x + faceRadius * 0.6f, centre.y + faceRadius, true));
    fillDisc (g, centre, faceRadius);

    // The grain is the same in every frame: the face does not turn, only the marks do.
    juce::Random grain (20240611);
    // The count follows the face's area in 1x units, so both pixel scales get the same specks: a
    // face radius of 13.8 gives 228, one of 10.8 gives 139.
    const auto specks = (int) (faceRadius * faceRadius * 1.2f);

    for (int i = 0; i < specks; ++i)
    {
        // Angle, distance and shade come from one sequence, so reordering these draws changes the
        // whole grain.
        const auto angle = grain.nextFloat() * juce::MathConstants<float>::twoPi;
        // The square root spreads the specks evenly over the area; a plain random radius would
        // crowd them at the centre. The 1.0 taken off keeps a speck's corners inside the rim.
        const auto distance = std::sqrt (grain.nextFloat()) * (faceRadius - 1.0f);
        const auto light = grain.nextBool();
        g.setColour (light ? Colour (0x1effffff) : Colour (0x30000000));
        g.fillRect (juce::Rectangle<float> (1.0f, 1.0f).withCentre (onCircle (centre, distance, angle)));
    }

    g.setColour (Colour (0xff050505));
    g.drawEllipse (centre.x - faceRadius, centre.y - faceRadius, 2.0f * faceRadius, 2.0f * faceRadius, 1.0f);
}

void drawSlateFrame (juce::Graphics& g, float size, float angle, const SlatePalette& palette)
{
    const Point<float> centre (size / 2.0f, size / 2.0f);
    const auto outer = size / 2.0f;
    const auto start = frameAngle (0);

    g.setColour (Colour (0xffc8c8c0));
    // Seven ticks leave six gaps, hence the division by 6: one dot every 45 degrees.
    for (int tick = 0; tick < 7; ++tick)
        fillDisc (g, onCircle (centre, outer - 1.8f, start + juce::degreesToRadians (sweepDegrees) * (float) tick / 6.0f), 0.85f);

    // The 2.2 wide stroke reaches inwards to outer - 4.7, which is where the outline of the face,
    // 1.0 wide around outer - 5.2, begins.
    const auto arcRadius = outer - 3.6f;
    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, start, angle, true);
    g.setColour (palette.arc);
    g.strokePath (arc, juce::PathStrokeType (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const auto faceRadius = outer - 5.2f;
    drawSlateFace (g, centre, faceRadius);

    const auto dot = onCircle (centre, faceRadius - 3.0f, angle);
    // The glow fades to nothing at 4.5, the radius of the disc it fills, so it shows no edge.
    g.setGradientFill (juce::ColourGradient (palette.glow.withAlpha (0.75f), dot.x, dot.y,
                                             palette.glow.withAlpha (0.0f), dot.x + 4.5f, dot.y, true));
    fillDisc (g, dot, 4.5f);
    g.setColour (palette.glow);
    fillDisc (g, dot, 1.8f);
    g.setColour (palette.glow.interpolatedWith (juce::Colours::white, 0.6f));
    fillDisc (g, dot, 0.8f);
}

// Glossy knob: a black dome with a soft highlight, a ring of dots lit from the minimum up to the
// value, and a short cream pointer.
void drawGlossFrame (juce::Graphics& g, float size, float angle)
{
    const Point<float> centre (size / 2.0f, size / 2.0f);
    const auto outer = size / 2.0f;
    const auto start = frameAngle (0);
    constexpr int ringDots = 21;

    for (int i = 0; i < ringDots; ++i)
    {
        const auto dotAngle = start + juce::degreesToRadians (sweepDegrees) * (float) i / (float) (ringDots - 1);
        // Dots stand 13.5 degrees apart and frames 9, so every third frame lands on a dot: frame
        // 3, at 27 degrees, lights dots 0 to 2. The small margin keeps rounding between the two
        // angle formulas from leaving that dot dark.
        const auto lit = dotAngle <= angle + 1.0e-4f;
        g.setColour (lit ? Colour (0xffff8a1c) : Colour (0xff3b2a1c));
        fillDisc (g, onCircle (centre, outer - 1.6f, dotAngle), 1.1f);
    }

    const auto domeRadius = outer - 4.4f;
    // The shadow must come before the dome, which hides all but its rim: it shows 1.4 units below
    // and nothing at the top.
    g.setColour (Colour (0x80000000));
    fillDisc (g, centre.translated (0.0f, 0.8f), domeRadius + 0.6f);

    g.setGradientFill (juce::ColourGradient (Colour (0xff3a3a3e), centre.x, centre.y - domeRadius,
                                             Colour (0xff020202), centre.x, centre.y + domeRadius, false));
    fillDisc (g, centre, domeRadius);

    // The highlight turns transparent at the centre's height, which is also the bottom of its
    // ellipse.
    g.setGradientFill (juce::ColourGradient (Colour (0x70ffffff), centre.x - domeRadius * 0.25f, centre.y - domeRadius * 0.55f,
                                             Colour (0x00ffffff), centre.x - domeRadius * 0.25f, centre.y, false));
    g.fillEllipse (centre.x - domeRadius * 0.75f, centre.y - domeRadius * 0.9f, domeRadius * 1.3f, domeRadius * 0.9f);

    g.setColour (Colour (0xff000000));
    g.drawEllipse (centre.x - domeRadius, centre.y - domeRadius, 2.0f * domeRadius, 2.0f * domeRadius, 0.8f);

    g.setColour (Colour (0xffffdcaa));
    g.drawLine (juce::Line<float> (onCircle (centre, domeRadius * 0.45f, angle), onCircle (centre, domeRadius - 1.5f, angle)), 2.0f);
}
} // namespace

float frameAngle (int frameIndex)
{
    // Dividing by one less than the frame count lets the last frame reach the maximum. Frame 15
    // gives 0.5 and so points straight up.
    const auto proportion = (float) frameIndex / (float) (framesPerStrip - 1);
    return juce::degreesToRadians (sweepDegrees * (proportion - 0.5f));
}

juce::String fileName (Strip strip, int pixelScale)
{
    const auto suffix = pixelScale == 1 ? juce::String() : "_" + juce::String (pixelScale) + "x";
    switch (strip)
    {
        case Strip::slate38Green:  return "temp_binary_data_3" + suffix;
        case Strip::gloss32Orange: return "temp_binary_data_6" + suffix;
        case Strip::slate32Cyan:   return "temp_binary_data_18" + suffix;
    }
    // Reached only by a value outside the enum.
    return {};
}

int frameSize (Strip strip)
{
    return strip == Strip::slate38Green ? 38 : 32;
}

juce::Image drawStrip (Strip strip, int pixelScale)
{
    const auto size = frameSize (strip);
    const auto pixels = size * pixelScale;
    // The image starts cleared, so whatever the painters leave uncovered stays transparent.
    juce::Image image (juce::Image::ARGB, pixels, pixels * framesPerStrip, true, juce::SoftwareImageType());
    juce::Graphics g (image);

    for (int frame = 0; frame < framesPerStrip; ++frame)
    {
        // Restores clip, origin and scale after each frame; otherwise the offsets would add up
        // down the strip.
        const juce::Graphics::ScopedSaveState state (g);
        // Set before the origin moves, so it is in strip pixels; it keeps a frame from painting
        // into its neighbours.
        g.reduceClipRegion (0, frame * pixels, pixels, pixels);
        g.setOrigin (0, frame * pixels);
        // Scaling after the origin is set leaves the offset in real pixels: frame 3 of the 38
        // strip at 2x starts at 228, while the painter still draws in 0 to 38.
        if (pixelScale != 1)
            g.addTransform (juce::AffineTransform::scale ((float) pixelScale));
        const auto angle = frameAngle (frame);

        switch (strip)
        {
            case Strip::slate38Green:  drawSlateFrame (g, (float) size, angle, { Colour (0xff4dff5e), Colour (0xff5c1010) }); break;
            case Strip::slate32Cyan:   drawSlateFrame (g, (float) size, angle, { Colour (0xff3ff4ff), Colour (0xff0b4a4f) }); break;
            case Strip::gloss32Orange: drawGlossFrame (g, (float) size, angle); break;
        }
    }

    return image;
}
} // namespace KnobArt
