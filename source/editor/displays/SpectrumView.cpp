/*
 * Polls for a spectrum block on a timer, turns it into levels and repaints when they differ from
 * the drawn ones. refresh and paint both run on the message thread, so spectrumLevels needs no
 * lock; the ready flag guards only the processor's block. The block is overwritten by the window
 * and the transform, so its samples are gone once it has been used.
 */
#include "editor/displays/SpectrumView.h"

#include "editor/look/DisplayLook.h"
#include "processor/PluginProcessor.h"
#include "shared/SharedConstants.h"

#include <algorithm>

SpectrumView::SpectrumView (VornaSynthAudioProcessor& p) : processor (p)
{
    titleLabel.setText ("Spectrum", juce::dontSendNotification);
    titleLabel.setColour (juce::Label::textColourId, juce::Colours::orange);
    addAndMakeVisible (titleLabel);
    startTimer (16);
}

SpectrumView::~SpectrumView() { stopTimer(); }

void SpectrumView::resized() { titleLabel.setBounds ((getWidth() - 70) / 2, 4, 70, 20); }

namespace
{
bool isSilent (const float* block)
{
    return std::all_of (block, block + SpectrumMath::fftSize, [] (float x) { return x == 0.0f; });
}
} // namespace

// The processor writes a block only while the flag is clear and this reads it only while it is set, so
// the block is handed over without a lock.
bool SpectrumView::refresh()
{
    if (! processor.spectrumBlockReady.load())
        return false;

    float* block = processor.spectrumData;
    // Tested before the transform, which replaces the samples with magnitudes.
    const bool silentBlock = isSilent (block);
    if (silentBlock && showsSilence)
    {
        // The skipped block must still be released, or the processor could never hand over
        // another.
        processor.spectrumBlockReady.store (false);
        return false;
    }

    window.multiplyWithWindowingTable (block, (size_t) SpectrumMath::fftSize);
    // JUCE works in place here and needs room for twice the transform size, so spectrumData must
    // hold at least 2048 floats.
    fft.performFrequencyOnlyForwardTransform (block);
    std::array<float, SpectrumMath::numLevels> levels {};
    SpectrumMath::levelsFromMagnitudes (block, levels.data());

    // Released only after the levels are copied out, because the processor may overwrite the block
    // from here on.
    processor.spectrumBlockReady.store (false);
    // Set before the comparison: the first silent block yields zeros equal to the initial levels
    // and returns early, yet must still be remembered.
    showsSilence = silentBlock;
    if (levels == spectrumLevels)
        return false;

    spectrumLevels = levels;
    repaint();
    return true;
}

void SpectrumView::paint (juce::Graphics& g)
{
    const int width = getWidth(), height = getHeight();
    background.draw (g, width, height, [width, height] (juce::Graphics& bg)
    {
        DisplayLook::paintAudioDisplay (bg, width, height);
        bg.setColour (mybordercolour);
        bg.drawRoundedRectangle (4.0f, 4.0f, (float) (width - 8), (float) (height - 8), 10.0f, 2.0f);
    });

    const auto curve = SpectrumMath::curve (spectrumLevels.data(), width, height);
    g.setColour (juce::Colours::orange.withAlpha ((juce::uint8) 0xcc));
    g.strokePath (curve, juce::PathStrokeType (1.5f, juce::PathStrokeType::beveled, juce::PathStrokeType::butt));
    juce::DropShadow (juce::Colour (0x80ffff00), 1, {}).drawForPath (g, curve);
}
