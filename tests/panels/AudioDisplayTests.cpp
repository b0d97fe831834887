/*
 * Checks what the spectrum and scope displays make of the processor's data. The processor fills a
 * block and raises a ready flag; the spectrum's timer callback takes the block and lowers the
 * flag, and without the flag it changes nothing. The scope reads a ring buffer and lowers the clip
 * peak whenever it paints. Timer callbacks and paints are triggered by hand, so the tests do not
 * wait for real time.
 */
#include "editor/displays/ScopeMath.h"
#include "editor/displays/SpectrumView.h"
#include "editor/displays/Visualiser.h"
#include "TestProcessor.h"
#include "voice/VoiceTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace vorna::test;

namespace
{
    // Walks up from level 0 to the first level whose bin is at least the wanted one. This relies
    // on bins not falling as levels rise; if no level reaches the bin, the last index is returned,
    // so the result is a valid index.
    int firstLevelShowing (int bin)
    {
        int i = 0;
        while (i + 1 < SpectrumMath::numLevels && SpectrumMath::binForLevel (i) < bin)
            ++i;
        return i;
    }

    void handOverSine (VornaSynthAudioProcessor& processor, float cyclesPerBlock)
    {
        // A whole number of cycles per block puts the sine exactly on the bin of that number, 66
        // in the test below. The array is twice the transform's length, and its upper half is
        // cleared so that no old data remains.
        for (int n = 0; n < SpectrumMath::fftSize; ++n)
            processor.spectrumData[n] = std::sin (juce::MathConstants<float>::twoPi * cyclesPerBlock * (float) n / (float) SpectrumMath::fftSize);
        std::fill (processor.spectrumData + SpectrumMath::fftSize, processor.spectrumData + 2 * SpectrumMath::fftSize, 0.0f);
        // Raised last, once the block is complete.
        processor.spectrumBlockReady = true;
    }

    TEST (SpectrumView, TakesAHandedOverBlockAndFreezesWithoutOne)
    {
        VornaSynthAudioProcessor processor;
        SpectrumView view (processor);
        for (float level : view.getLevels())
            ASSERT_EQ (level, 0.0f);

        handOverSine (processor, 66.0f);
        view.timerCallback();
        EXPECT_FALSE (processor.spectrumBlockReady.load());
        EXPECT_NEAR (view.getLevels()[128], 0.94f, 0.005f);
        EXPECT_LT (view.getLevels()[40], 0.3f);

        // No new block: the levels stay and the processor's block is left alone.
        const auto frozen = view.getLevels();
        // A marker value: if the callback touched the block without the flag, 123 would not
        // survive.
        processor.spectrumData[0] = 123.0f;
        view.timerCallback();
        EXPECT_EQ (view.getLevels(), frozen);
        EXPECT_EQ (processor.spectrumData[0], 123.0f);
    }

    TEST (SpectrumView, ShowsTheNoteThePluginPlays)
    {
        auto processor = makePreparedProcessor (48000.0, 512);
        SpectrumView view (*processor);

        // 440 Hz at 48 kHz lies between bins 9 and 10 of the 1024-point transform.
        auto midi = midiEvents ({ noteOn (69) });
        // The bins are 48000 / 1024 = 46.875 Hz apart, so 440 Hz falls at about 9.39. Twenty
        // blocks of 512 samples span ten transform lengths.
        for (int block = 0; block < 20; ++block)
        {
            juce::AudioBuffer<float> buffer (2, 512);
            processor->processBlock (buffer, midi);
            // The note-on is sent once and the note stays held for the remaining blocks.
            midi.clear();
            view.timerCallback();
        }

        const auto& levels = view.getLevels();
        const auto peak = (int) (std::max_element (levels.begin(), levels.end()) - levels.begin());
        const int bin = SpectrumMath::binForLevel (peak);
        EXPECT_TRUE (bin == 9 || bin == 10) << "peak at level " << peak << ", bin " << bin;
        EXPECT_GT (levels[(size_t) peak], 0.5f);
        // Bin 40 is 1875 Hz, well above the fundamental, and must stand clearly below the peak.
        EXPECT_LT (levels[(size_t) firstLevelShowing (40)], levels[(size_t) peak] - 0.3f);
    }

    TEST (Visualiser, DrawsAFlatLineBeforeTheFirstBlock)
    {
        // Leave freed, non-zero memory of the ring's size behind, where the ring is likely to be placed.
        {
            std::vector<std::unique_ptr<juce::AudioBuffer<float>>> litter;
            // The buffers are all alive together, so they occupy separate memory until the scope
            // ends and frees them before the processor is built.
            for (int i = 0; i < 64; ++i)
            {
                litter.push_back (std::make_unique<juce::AudioBuffer<float>> (1, 1024));
                juce::FloatVectorOperations::fill (litter.back()->getWritePointer (0), 0.25f, 1024);
            }
        }
        VornaSynthAudioProcessor processor;
        const auto* ring = processor.scopeBuffer.getReadPointer (0);
        EXPECT_TRUE (std::all_of (ring, ring + processor.scopeBuffer.getNumSamples(), [] (float x) { return x == 0.0f; }));
    }

    TEST (Visualiser, EveryRepaintFadesTheClipIndicator)
    {
        VornaSynthAudioProcessor processor;
        Visualiser scope (processor);
        scope.setSize (200, 100);

        processor.clipPeak = 0.005f;
        // A snapshot runs the paint code without a window. Each paint takes 0.01 from a positive
        // peak, so 0.005 becomes -0.005, and a negative one is set to 0.
        scope.createComponentSnapshot (scope.getLocalBounds());
        EXPECT_FLOAT_EQ (processor.clipPeak.load(), -0.005f);
        scope.createComponentSnapshot (scope.getLocalBounds());
        EXPECT_EQ (processor.clipPeak.load(), 0.0f);

        processor.clipPeak = 1.0f;
        for (int i = 0; i < 50; ++i)
            scope.createComponentSnapshot (scope.getLocalBounds());
        // Fifty paints take 50 * 0.01 from 1.0; the tolerance covers the rounding that adds up
        // over the subtractions.
        EXPECT_NEAR (processor.clipPeak.load(), 0.5f, 1e-4f);
    }

    TEST (VisualiserRect, FramesTheScopeUnderItsCaption)
    {
        VornaSynthAudioProcessor processor;
        VisualiserRect rect (processor);
        rect.setSize (287, 131);
        // The scope is inset by 10 on each side: 287 - 20 = 267 and 131 - 20 = 111. The 70 wide
        // caption is centred, (287 - 70) / 2 = 108 after truncation, and overlaps the scope's top
        // edge.
        EXPECT_EQ (rect.visualiser.getBounds(), juce::Rectangle<int> (10, 10, 267, 111));
        EXPECT_EQ (rect.titleLabel.getBounds(), juce::Rectangle<int> (108, 4, 70, 20));
        EXPECT_EQ (rect.titleLabel.getText(), "Waves");
        EXPECT_EQ (rect.titleLabel.findColour (juce::Label::textColourId), juce::Colours::springgreen);
    }
}
