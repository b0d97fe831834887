/*
 * Checks the knob images embedded in the binary, both against the code that draws them and by
 * looking at their pixels. Each test walks embeddedStrips and decodes the image with load; a strip
 * holds 31 square frames stacked from top to bottom, so frame n starts at y = n times the width.
 * The size test confirms that shape, which the direction and trail tests rely on when they cut out
 * frames. Those two find the knob's position by colour, through isIndicator and isValueTrail, so
 * new artwork colours need new thresholds there.
 */
#include "PixelProbe.h"

#include "KnobArt.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
// One row of the table: a strip at one pixel scale, its encoded bytes and its expected decoded
// size. The data pointer refers to the static BinaryData arrays and is not owned.
struct EmbeddedStrip
{
    KnobArt::Strip strip;
    int pixelScale;
    const char* data;
    int size;
    int width, height;

    juce::String name() const { return KnobArt::fileName (strip, pixelScale); }
};

// Each height is 31 times the width: 38 x 31 = 1178 and 32 x 31 = 992. The rows at scale 2 double
// both numbers, for example 76 by 2356.
const EmbeddedStrip embeddedStrips[] {
    { KnobArt::Strip::slate38Green, 1, BinaryData::temp_binary_data_3, BinaryData::temp_binary_data_3Size, 38, 1178 },
    { KnobArt::Strip::gloss32Orange, 1, BinaryData::temp_binary_data_6, BinaryData::temp_binary_data_6Size, 32, 992 },
    { KnobArt::Strip::slate32Cyan, 1, BinaryData::temp_binary_data_18, BinaryData::temp_binary_data_18Size, 32, 992 },
    { KnobArt::Strip::slate38Green, 2, BinaryData::temp_binary_data_3_2x, BinaryData::temp_binary_data_3_2xSize, 76, 2356 },
    { KnobArt::Strip::gloss32Orange, 2, BinaryData::temp_binary_data_6_2x, BinaryData::temp_binary_data_6_2xSize, 64, 1984 },
    { KnobArt::Strip::slate32Cyan, 2, BinaryData::temp_binary_data_18_2x, BinaryData::temp_binary_data_18_2xSize, 64, 1984 },
};

juce::Image load (const EmbeddedStrip& embedded)
{
    // The cache can hand the same decoded image to several tests, so treat it as read-only. Bytes
    // that cannot be decoded give an invalid image, which the size test catches.
    return juce::ImageCache::getFromMemory (embedded.data, embedded.size);
}

/** The pixels that show where a strip's knob points: its value dot, or the pointer of the glossy knob. */
bool isIndicator (KnobArt::Strip strip, juce::Colour c)
{
    if (c.getAlpha() < 200)
        return false;

    // A strip without a case here matches no pixel at all, so a new one needs its own thresholds
    // in this switch and in isValueTrail.
    switch (strip)
    {
        case KnobArt::Strip::slate38Green:  return c.getGreen() > 200 && c.getRed() < 150 && c.getBlue() < 150;
        case KnobArt::Strip::slate32Cyan:   return c.getGreen() > 200 && c.getBlue() > 200 && c.getRed() < 150;
        // The red and blue difference keeps out near-white pixels: (250, 200, 150) passes with
        // 100, while (240, 235, 205) fails with 35.
        case KnobArt::Strip::gloss32Orange: return c.getRed() > 220 && c.getGreen() > 180 && c.getBlue() > 120
                                                && c.getBlue() < 210 && c.getRed() - c.getBlue() > 40;
    }
    return false;
}

/** Pixels that fill in as the knob turns: the value arc of the slate knobs, the lit ring dots of the glossy one. */
bool isValueTrail (KnobArt::Strip strip, juce::Colour c)
{
    if (c.getAlpha() < 200)
        return false;

    // The green ranges do not overlap those of isIndicator, so no pixel counts as both. For the
    // glossy knob the trail needs green below 170 and the pointer green above 180.
    switch (strip)
    {
        case KnobArt::Strip::slate38Green:  return c.getRed() > 60 && c.getGreen() < 40 && c.getBlue() < 40;
        case KnobArt::Strip::slate32Cyan:   return c.getRed() < 30 && c.getGreen() > 45 && c.getBlue() > 45 && c.getGreen() < 120;
        case KnobArt::Strip::gloss32Orange: return c.getRed() > 200 && c.getGreen() > 100 && c.getGreen() < 170 && c.getBlue() < 80;
    }
    return false;
}
} // namespace

TEST (KnobFilmStrips, EmbeddedStripsLoadAtTheirSizesWithAlpha)
{
    for (const auto& embedded : embeddedStrips)
    {
        const auto image = load (embedded);
        ASSERT_TRUE (image.isValid()) << embedded.name();
        EXPECT_EQ (image.getWidth(), embedded.width);
        EXPECT_EQ (image.getHeight(), embedded.height);
        EXPECT_EQ (image.getHeight() / image.getWidth(), 31);
        EXPECT_TRUE (image.hasAlphaChannel());
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "frames are round knobs on a clear ground";
    }
}

TEST (KnobFilmStrips, EmbeddedStripsAreWhatTheDrawingToolMakes)
{
    for (const auto& embedded : embeddedStrips)
    {
        const auto image = load (embedded);
        const auto drawn = KnobArt::drawStrip (embedded.strip, embedded.pixelScale);
        // Has to stop the test on a mismatch, since the loops below read the same coordinates from
        // both images.
        ASSERT_EQ (image.getBounds(), drawn.getBounds());

        // Counting first gives one failure per strip instead of one per pixel. The comparison is
        // on premultiplied colours because the plain colour of an almost transparent pixel is
        // mostly rounding error.
        int mismatches = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (! nearPremultiplied (image.getPixelAt (x, y), drawn.getPixelAt (x, y), 2))
                    ++mismatches;

        EXPECT_EQ (mismatches, 0) << embedded.name() << ": run the VornaSynth_DrawFilmStrips target";
    }
}

TEST (KnobFilmStrips, IndicatorTurnsFromHalfPastSevenThroughNoonToHalfPastFour)
{
    // Degrees clockwise from 12 o'clock: 7 to 8 o'clock is -150..-120, 4 to 5 o'clock is 120..150.
    const std::pair<int, double> frames[] { { 0, -135.0 }, { 8, -63.0 }, { 15, 0.0 }, { 23, 72.0 }, { 30, 135.0 } };

    for (const auto& embedded : embeddedStrips)
    {
        const auto image = load (embedded);
        const auto size = image.getWidth();

        // The expected angles follow from 270 degrees spread over 30 steps, 9 degrees a frame:
        // frame 8 is -135 + 72 = -63 and frame 23 is -135 + 207 = 72.
        for (const auto& [frame, expected] : frames)
        {
            const auto direction = directionOfPixels (image, { 0, frame * size, size, size },
                                                      [&] (juce::Colour c) { return isIndicator (embedded.strip, c); });
            // The optional is dereferenced on the next line, so a frame with no matching pixels
            // must end the test here.
            ASSERT_TRUE (direction.has_value()) << embedded.name() << " frame " << frame;
            EXPECT_NEAR (*direction, expected, 12.0) << embedded.name() << " frame " << frame;
        }
    }
}

TEST (KnobFilmStrips, ValueTrailGrowsFromTheMinimum)
{
    for (const auto& embedded : embeddedStrips)
    {
        const auto image = load (embedded);
        const auto size = image.getWidth();
        // Starting at -1 lets frame 0 pass with no trail pixels, while each later frame must show
        // strictly more than the one before.
        int previous = -1;

        for (const int frame : { 0, 10, 20, 30 })
        {
            int count = 0;
            for (int y = frame * size; y < (frame + 1) * size; ++y)
                for (int x = 0; x < size; ++x)
                    count += isValueTrail (embedded.strip, image.getPixelAt (x, y)) ? 1 : 0;

            EXPECT_GT (count, previous) << embedded.name() << " frame " << frame;
            previous = count;
        }

        // Half way the trail lies on the minimum's side: left of 12 o'clock.
        const auto direction = directionOfPixels (image, { 0, 15 * size, size, size },
                                                  [&] (juce::Colour c) { return isValueTrail (embedded.strip, c); });
        ASSERT_TRUE (direction.has_value());
        // A trail from -135 to 0 degrees has its middle near -67, well past this limit, whereas
        // one centred on 12 o'clock would lie near 0.
        EXPECT_LT (*direction, -30.0) << embedded.name();
    }
}
