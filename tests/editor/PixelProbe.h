#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <optional>

namespace vorna::test
{
/** Writes the picture to editor-snapshots/NAME.png in the working folder, for a person to look at. */
inline void writeForALook (const juce::Image& image, const juce::String& name)
{
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile ("editor-snapshots").getChildFile (name + ".png");
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

/** The component as it paints itself, at 1x, on a transparent background; also written for a look. */
inline juce::Image snapshotOf (juce::Component& component, const juce::String& name)
{
    auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    writeForALook (image, name);
    return image;
}

/** True when the two colours differ by at most tolerance in every channel (alpha included). */
inline bool nearColour (juce::Colour actual, juce::Colour expected, int tolerance = 12)
{
    const auto close = [tolerance] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= tolerance; };
    return close (actual.getAlpha(), expected.getAlpha()) && close (actual.getRed(), expected.getRed())
        && close (actual.getGreen(), expected.getGreen()) && close (actual.getBlue(), expected.getBlue());
}

/** The same closeness on premultiplied values, where the colour of a nearly clear pixel hardly counts:
    right for pictures that went through a PNG file and back. */
inline bool nearPremultiplied (juce::Colour actual, juce::Colour expected, int tolerance = 1)
{
    const auto a = actual.getPixelARGB();
    const auto e = expected.getPixelARGB();
    const auto close = [tolerance] (juce::uint8 x, juce::uint8 y) { return std::abs ((int) x - (int) y) <= tolerance; };
    return close (a.getAlpha(), e.getAlpha()) && close (a.getRed(), e.getRed())
        && close (a.getGreen(), e.getGreen()) && close (a.getBlue(), e.getBlue());
}

/** Direction, in degrees clockwise from 12 o'clock (-180..180), from centre to the centroid of the
    pixels of area that satisfy isMarked; nothing when no pixel does. */
template <typename Predicate>
std::optional<double> directionOfPixels (const juce::Image& image, juce::Rectangle<int> area, Predicate isMarked)
{
    double sumX = 0.0, sumY = 0.0;
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (isMarked (image.getPixelAt (x, y)))
            {
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++count;
            }

    if (count == 0)
        return std::nullopt;

    const auto centre = area.toDouble().getCentre();
    const auto dx = sumX / count - centre.x;
    const auto dy = sumY / count - centre.y;
    return juce::radiansToDegrees (std::atan2 (dx, -dy));
}
} // namespace vorna::test
