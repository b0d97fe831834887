/*
 * Draws the processor's scope ring as joined lines and flashes a red frame after clipping, inside
 * a captioned border. The timer calls refresh, which compares the ring with its last copy and asks
 * for a repaint if it differs or the clip peak is above zero. Painting reads the ring afresh
 * rather than that copy, and also advances the fade.
 */
#include "editor/displays/Visualiser.h"

#include "editor/look/DisplayLook.h"
#include "editor/displays/ScopeMath.h"
#include "processor/PluginProcessor.h"
#include "shared/SharedConstants.h"

#include <algorithm>

Visualiser::Visualiser (VornaSynthAudioProcessor& p) : processor (&p)
{
    startTimer (30);
}

Visualiser::~Visualiser() { stopTimer(); }

bool Visualiser::refresh()
{
    const auto* samples = processor->scopeBuffer.getReadPointer (0);
    const auto n = (size_t) processor->scopeBuffer.getNumSamples();
    // The size test comes first because std::equal takes its length from lastSeen alone. The copy
    // starts empty, so the first look at a filled ring counts as a change.
    const bool ringChanged = lastSeen.size() != n || ! std::equal (lastSeen.begin(), lastSeen.end(), samples);
    if (! ringChanged && processor->clipPeak.load() <= 0.0f)
        return false;

    lastSeen.assign (samples, samples + n);
    repaint();
    return true;
}

// The ring is read while the audio thread may be writing it; a frame that mixes old and new samples
// is the worst that can happen.
void Visualiser::paint (juce::Graphics& g)
{
    const int width = getWidth(), height = getHeight();
    background.draw (g, width, height, [width, height] (juce::Graphics& bg) { DisplayLook::paintAudioDisplay (bg, width, height); });

    const auto* samples = processor->scopeBuffer.getReadPointer (0);
    const int n = processor->scopeBuffer.getNumSamples();
    g.setColour (juce::Colours::springgreen);
    // Joins neighbours, so n samples give n - 1 lines and a ring of one or none draws nothing.
    for (int i = 0; i + 1 < n; ++i)
        g.drawLine ((float) ScopeMath::sampleX (i, n, width), ScopeMath::sampleY (samples[i], height),
                    (float) ScopeMath::sampleX (i + 1, n, width), ScopeMath::sampleY (samples[i + 1], height));

    paintClipIndicator (g);
}

// The audio thread only raises the peak; a raise lost to this decay shortens one flash.
void Visualiser::paintClipIndicator (juce::Graphics& g)
{
    const auto fade = ScopeMath::fadeClip (processor->clipPeak.load());
    // The decay is stored from within painting, so its speed follows the number of repaints: at
    // one per 30 ms tick, a peak of 0.5 takes about 1.5 seconds to run down.
    processor->clipPeak.store (fade.peak);
    if (fade.alpha <= 0.0f)
        return;

    g.setColour (juce::Colours::red.withAlpha (fade.alpha));
    g.drawRoundedRectangle (getLocalBounds().toFloat(), 10.0f, 2.0f);
}

VisualiserRect::VisualiserRect (VornaSynthAudioProcessor& p) : visualiser (p)
{
    titleLabel.setText ("Waves", juce::dontSendNotification);
    titleLabel.setColour (juce::Label::textColourId, juce::Colours::springgreen);
    // The caption is added second to lie on top, since it spans y = 4 to 24 and the scope begins
    // at y = 10.
    addAndMakeVisible (visualiser);
    addAndMakeVisible (titleLabel);
}

void VisualiserRect::paint (juce::Graphics& g)
{
    g.setColour (mybordercolour);
    g.drawRoundedRectangle (4.0f, 4.0f, (float) (getWidth() - 8), (float) (getHeight() - 8), 10.0f, 2.0f);
}

void VisualiserRect::resized()
{
    visualiser.setBounds (10, 10, getWidth() - 20, getHeight() - 20);
    titleLabel.setBounds ((getWidth() - 70) / 2, 4, 70, 20);
}
