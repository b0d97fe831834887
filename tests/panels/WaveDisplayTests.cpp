#include <gtest/gtest.h>

#include "editor/PixelProbe.h"
#include "editor/displays/WaveFormGUI.h"
#include "shared/SharedConstants.h"

#include <array>

// Every wave a display can be asked to show is drawn as a curve across the picture, in both
// pictures of the oscillator and of the LFO display.
namespace
{
// The pixels the stroke covers in each column: a drawn wave leaves no column empty.
struct Coverage
{
    int columnsHit = 0;
    int pixels = 0;
};

Coverage strokeCoverage (const juce::Image& image)
{
    Coverage coverage;
    for (int x = 0; x < image.getWidth() - 2; ++x)
    {
        int inColumn = 0;
        for (int y = 0; y < image.getHeight(); ++y)
        {
            const auto pixel = image.getPixelAt (x, y);
            if (pixel.getAlpha() > 0x40 && pixel.getRed() > 0xc0 && pixel.getBlue() < 0x40)
                ++inColumn;
        }
        coverage.pixels += inColumn;
        coverage.columnsHit += inColumn > 0 ? 1 : 0;
    }
    return coverage;
}

// Path segments after the start: a picture of a wave has at least three.
int segmentsOf (const juce::Path& path)
{
    int segments = 0;
    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType != juce::Path::Iterator::startNewSubPath && it.elementType != juce::Path::Iterator::closePath)
            ++segments;
    return segments;
}
} // namespace

TEST (WaveDisplays, EveryWaveOfBothChainsAndEveryLfoShapeDrawsACurve)
{
    struct Display
    {
        int kind;
        int waves;
        const char* name;
    };
    const Display displays[] = {
        { WaveShapes::oscillators, waveChoice_str.size(), "oscillator" },
        { WaveShapes::lfos, LFOWaveStringArray.size(), "lfo" },
    };

    const std::array<float, WaveShapes::numNoisePoints> flatNoise {};
    for (const auto& display : displays)
    {
        ASSERT_EQ (display.waves, 5) << display.name;
        WaveFormGUI waves (display.kind);
        waves.setSize (184, 87);

        for (int type = 0; type < display.waves; ++type)
            for (int index = 0; index < 2; ++index)
            {
                waves.setWaveType (type, index);
                waves.setWaveType (-1, 1 - index);  // the other picture draws nothing
                auto& picture = waves.drawGui[index];
                const auto where = juce::String (display.name) + " wave " + juce::String (type) + " picture " + juce::String (index);

                EXPECT_GE (segmentsOf (WaveShapes::path (type, display.kind, index, picture.getWidth(), picture.getHeight(), flatNoise.data())), 3)
                    << where;

                const auto coverage = strokeCoverage (vorna::test::snapshotOf (picture, "wave-" + where.replaceCharacter (' ', '-')));
                EXPECT_GE (coverage.columnsHit, picture.getWidth() - 4) << where;
                EXPECT_GE (coverage.pixels, picture.getWidth()) << where;
                EXPECT_EQ (picture.nameLabel.getText(), display.kind == 0 ? waveChoice_str[type] : LFOWaveStringArray[type]) << where;
            }
    }
}
