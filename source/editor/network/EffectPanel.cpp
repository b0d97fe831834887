/*
 * Lays the ten effect panels side by side and restyles the title of one when its node is pressed
 * in the graph. Panels are found by node number, and node n sits at index n - 1.
 */
#include "EffectPanel.h"

#include "shared/EffectNodes.h"
#include "shared/SharedConstants.h"

#include <algorithm>

EffectPanel::EffectPanel (VornaSynthAudioProcessor& p)
    : reverb (p), delay (p), chorus (p), phaser (p), distortion (p),
      decimator (p), vibrato (p), tremolo (p), pitchShifter (p), combFilter (p),
      panels { &reverb, &delay, &chorus, &phaser, &distortion, &decimator, &vibrato, &tremolo, &pitchShifter, &combFilter }
{
    for (auto* panel : panels)
        addAndMakeVisible (*panel);

    // paint() covers every pixel, so the graph is not drawn under the strip.
    setOpaque (true);
}

void EffectPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void EffectPanel::resized()
{
    // Columns are 100 wide until the space runs out: at a width of 950 the last panel gets 50, and
    // at 850 the ninth gets 50 and the tenth gets 0.
    constexpr int panelWidth = 100;
    int x = 0;

    for (auto* panel : panels)
    {
        const int w = std::min (getWidth() - x, panelWidth);
        panel->setBounds (x, 0, w, getHeight());
        x += w;
    }
}

EffectParameterPanel& EffectPanel::panelFor (int node)
{
    jassert (node >= 1 && node <= (int) panels.size());
    return *panels[(size_t) node - 1];
}

void EffectPanel::setFocusEffect (int node, bool focused)
{
    if (node < 1 || node > (int) panels.size())
        return;

    auto& title = panelFor (node).title;
    // This table is indexed by the node number itself, unlike the panels, because it also has
    // entries for nodes without a panel.
    const auto nodeColour = effectProcessData[(size_t) node].colour;

    title.setFont (juce::Font (focused ? 18.0f : 15.0f, juce::Font::plain));
    title.setColour (juce::Label::textColourId, focused ? nodeColour.withBrightness (1.0f) : nodeColour);
    title.setColour (juce::Label::backgroundColourId, focused ? mycolourdark.darker (0.4f) : mycolourdark);
    title.setColour (juce::Label::outlineColourId, focused ? juce::Colours::lightgreen : mybordercolour);
}
