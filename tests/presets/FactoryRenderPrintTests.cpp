// The factory presets must keep sounding as they did when the prints were taken: each preset's
// render of a chord and its release is compared with a stored sketch of an earlier render. The
// sketch is a set of random projections (sums of the samples with fixed random signs): for two
// renders a and b, each projection difference has an expected square of |a - b|^2, so a few dozen of
// them estimate the RMS difference of the whole render without storing the render itself.
//
// After a deliberate change of sound, take new prints with
//   VORNA_TAKE_RENDER_PRINTS=1 vorna_tests --gtest_filter='FactoryRenderPrints.*'
// and say in the commit which presets changed and why.

#include "BuiltTools.h"
#include "PresetTestSupport.h"
#include "TestProcessor.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

using namespace vorna::test;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int blocks = 188; // two seconds: a chord held for one, then its release
constexpr int projections = 48;
constexpr int numPresets = 49;

using Sketch = std::array<double, projections>;

struct Print
{
    double rms = 0.0;
    Sketch sketch {};
};

/** The same sign sequence for every render: projection k's sign for sample n. */
class Signs
{
public:
    explicit Signs (std::uint64_t seed) : state (seed) {}
    std::uint64_t next()
    {
        // splitmix64: fast, and fixed forever, unlike the standard library's distributions.
        state += 0x9e3779b97f4a7c15ull;
        auto z = state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state;
};

/** Adds the samples of a render, interleaved, into the print. */
struct PrintTaker
{
    Print print;
    Signs signs { 20261214 };
    double sumOfSquares = 0.0;
    long count = 0;

    void add (double sample)
    {
        for (int k = 0; k < projections; k += 64)
        {
            const auto bits = signs.next();
            for (int j = k; j < std::min (k + 64, projections); ++j)
                print.sketch[(size_t) j] += ((bits >> (j - k)) & 1u) != 0 ? sample : -sample;
        }
        sumOfSquares += sample * sample;
        ++count;
    }

    Print finish()
    {
        print.rms = std::sqrt (sumOfSquares / (double) count);
        return print;
    }
};

/** The chord-and-release render of one factory program; perturb (if set) changes each sample first. */
template <typename Perturb>
Print takePrint (const std::vector<VornaSynthProgram>& presets, int program, Perturb perturb)
{
    VornaSynthAudioProcessor synth;
    synth.programs = presets;
    synth.setCurrentProgram (program);
    synth.setPlayConfigDetails (0, 2, sampleRate, blockSize);
    synth.prepareToPlay (sampleRate, blockSize);
    synth.seedRandomSources (20261214); // noise oscillators draw the same noise in every run

    PrintTaker taker;
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int b = 0; b < blocks; ++b)
    {
        juce::MidiBuffer midi;
        for (const int note : { 48, 52, 55, 60, 64, 67 })
        {
            if (b == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 112), 17);
            if (b == blocks / 2)
                midi.addEvent (juce::MidiMessage::noteOff (1, note), 301);
        }
        buffer.clear();
        synth.processBlock (buffer, midi);
        for (int i = 0; i < blockSize; ++i)
            for (int c = 0; c < 2; ++c)
                taker.add (perturb ((double) buffer.getSample (c, i), b * blockSize + i));
    }
    return taker.finish();
}

Print takePrint (const std::vector<VornaSynthProgram>& presets, int program)
{
    return takePrint (presets, program, [] (double x, int) { return x; });
}

/** The estimated RMS of the difference between the two renders, per sample, in dBFS. */
double differenceDb (const Print& a, const Print& b)
{
    double sum = 0.0;
    for (int k = 0; k < projections; ++k)
    {
        const auto d = a.sketch[(size_t) k] - b.sketch[(size_t) k];
        sum += d * d;
    }
    const auto perSample = std::sqrt (sum / projections / (2.0 * blocks * blockSize));
    return 20.0 * std::log10 (std::max (perSample, 1.0e-15));
}

juce::File printsFile() { return juce::File (VORNA_SOURCE_TESTS).getChildFile ("presets/factory-render-prints.txt"); }

std::vector<Print> readPrints()
{
    std::vector<Print> prints;
    std::ifstream in (printsFile().getFullPathName().toStdString());
    std::string line;
    while (std::getline (in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields (line);
        int program = 0;
        Print print;
        fields >> program >> print.rms;
        for (auto& value : print.sketch)
            fields >> value;
        if (! fields || program != (int) prints.size() + 1)
            return {};
        prints.push_back (print);
    }
    return prints;
}

void writePrints (const std::vector<Print>& prints)
{
    std::ofstream out (printsFile().getFullPathName().toStdString());
    out << "# program, RMS, then " << projections << " random projections of its chord render (see FactoryRenderPrintTests.cpp)\n";
    out.precision (17);
    for (size_t i = 0; i < prints.size(); ++i)
    {
        out << i + 1 << ' ' << prints[i].rms;
        for (const auto value : prints[i].sketch)
            out << ' ' << value;
        out << '\n';
    }
}
} // namespace

TEST (FactoryRenderPrints, EveryPresetSoundsAsWhenItsPrintWasTaken)
{
    ScopedPresetFolder presetFolder;
    const auto presets = VornaSynthAudioProcessor().buildFactoryPresets();
    ASSERT_EQ ((int) presets.size(), numPresets);

    if (juce::SystemStats::getEnvironmentVariable ("VORNA_TAKE_RENDER_PRINTS", {}).isNotEmpty())
    {
        std::vector<Print> prints;
        for (int program = 1; program <= numPresets; ++program)
            prints.push_back (takePrint (presets, program));
        writePrints (prints);
        GTEST_SKIP() << "new prints written to " << printsFile().getFullPathName();
    }

    const auto stored = readPrints();
    ASSERT_EQ ((int) stored.size(), numPresets) << "no readable prints in " << printsFile().getFullPathName();
    for (int program = 1; program <= numPresets; ++program)
    {
        const auto now = takePrint (presets, program);
        EXPECT_LT (differenceDb (now, stored[(size_t) program - 1]), -100.0)
            << "Preset " << program << " (RMS " << now.rms << ", was " << stored[(size_t) program - 1].rms << ")";
    }
}

// The comparison can fail: a difference at -90 dBFS in a render is seen at about -90 dBFS.
TEST (FactoryRenderPrints, TheSketchMeasuresASmallDifference)
{
    ScopedPresetFolder presetFolder;
    const auto presets = VornaSynthAudioProcessor().buildFactoryPresets();
    const auto clean = takePrint (presets, 3);
    Signs noise (7);
    const double amplitude = std::pow (10.0, -90.0 / 20.0); // a square wave of random signs: RMS = amplitude
    const auto noisy = takePrint (presets, 3, [&] (double x, int) { return x + ((noise.next() & 1u) != 0 ? amplitude : -amplitude); });
    EXPECT_NEAR (differenceDb (noisy, clean), -90.0, 3.0);
    EXPECT_LT (differenceDb (takePrint (presets, 3), clean), -200.0) << "a render repeats exactly";
}
