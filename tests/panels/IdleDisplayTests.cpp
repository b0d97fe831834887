/*
 * The tests play the audio side by hand: they write a spectrum block or a scope sample into the
 * processor, call refresh() and read from its result whether a repaint is due. The answer depends
 * on what the display saw before, so the order of the steps is part of each test.
 */
#include "TestProcessor.h"
#include "editor/displays/SpectrumView.h"
#include "editor/displays/Visualiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// With nothing playing the displays keep what they show and ask for no painting: only a change
// of what they show costs a repaint.
using namespace vorna::test;

namespace
{
// Leaves one block of a sine tone for the spectrum, or silence when the amplitude is 0.
void handOverBlock (VornaSynthAudioProcessor& processor, float cyclesPerBlock, float amplitude)
{
    for (int n = 0; n < SpectrumMath::fftSize; ++n)
        processor.spectrumData[n] = amplitude * std::sin (juce::MathConstants<float>::twoPi * cyclesPerBlock * (float) n / (float) SpectrumMath::fftSize);
    // Clearing the second half gives each block the same starting state, so that equal tones can
    // give equal levels.
    std::fill (processor.spectrumData + SpectrumMath::fftSize, processor.spectrumData + 2 * SpectrumMath::fftSize, 0.0f);
    // The flag is raised last, when the block is complete.
    processor.spectrumBlockReady = true;
}
} // namespace

TEST (IdleDisplays, SpectrumRepaintsOnlyWhenItsLevelsChange)
{
    VornaSynthAudioProcessor processor;
    SpectrumView view (processor);

    struct Step
    {
        const char* what;
        float cycles, amplitude;
        bool repaints;
    };
    // A new view already stands at silence, so the first step changes nothing. After the second
    // tone one silent block brings the levels all the way down, which is why the last step asks
    // for no repaint.
    const Step steps[] = {
        { "silence", 10.0f, 0.0f, false },
        { "silence again", 10.0f, 0.0f, false },
        { "a tone", 66.0f, 1.0f, true },
        { "the same tone", 66.0f, 1.0f, false },
        { "another tone", 20.0f, 0.5f, true },
        { "silence after it", 20.0f, 0.0f, true },
        { "silence", 20.0f, 0.0f, false },
    };
    for (const auto& step : steps)
    {
        handOverBlock (processor, step.cycles, step.amplitude);
        EXPECT_EQ (view.refresh(), step.repaints) << step.what;
        EXPECT_FALSE (processor.spectrumBlockReady.load()) << step.what << ": the block is taken either way";
    }
    EXPECT_FALSE (view.refresh()) << "no block handed over";
}

TEST (IdleDisplays, ScopeRepaintsOnlyWhenTheRingChangesOrTheClipFrameFades)
{
    auto processor = makePreparedProcessor();
    Visualiser scope (*processor);
    scope.setSize (267, 111);
    // With no clip peak there is no fading frame, which would ask for repaints of its own.
    processor->clipPeak = 0.0f;

    EXPECT_TRUE (scope.refresh()) << "the first look draws";
    EXPECT_FALSE (scope.refresh()) << "a silent ring";
    EXPECT_FALSE (scope.refresh());

    processor->scopeBuffer.setSample (0, 100, 0.25f);
    EXPECT_TRUE (scope.refresh()) << "a new sample";
    EXPECT_FALSE (scope.refresh());

    processor->clipPeak = 0.015f;
    EXPECT_TRUE (scope.refresh()) << "the clip frame fades";
    // Painting takes 0.01 off the peak and refresh() does not, so a snapshot is needed between the
    // checks: 0.015, then 0.005, then nothing.
    scope.createComponentSnapshot (scope.getLocalBounds()); // painting fades it: 0.005
    EXPECT_TRUE (scope.refresh());
    scope.createComponentSnapshot (scope.getLocalBounds()); // then gone
    EXPECT_FALSE (scope.refresh());

    // Silent blocks keep the ring as it is.
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < 8; ++block)
    {
        buffer.clear();
        processor->processBlock (buffer, midi);
    }
    // The result is ignored, because the silent blocks may have overwritten the 0.25 sample
    // written earlier. This call only brings the scope up to date before the strict checks.
    scope.refresh();
    for (int block = 0; block < 4; ++block)
    {
        buffer.clear();
        processor->processBlock (buffer, midi);
        EXPECT_FALSE (scope.refresh()) << "silent block " << block;
    }
}
