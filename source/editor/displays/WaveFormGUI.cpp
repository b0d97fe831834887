/*
 * Shows two named wave pictures on top of each other in one display. setWaveType stores a
 * picture's type, renames its label and repaints; the picture then builds its path from the type,
 * the kind and its current size. Orange marks picture 0 and orange-red picture 1.
 */
#include "editor/displays/WaveFormGUI.h"

#include "editor/synth/PanelText.h"

WaveformDrawGui1::WaveformDrawGui1 (int i, int k) : index (i), kind (k)
{
    // Drawn once per picture and kept, so the noise shape does not change from one repaint to the
    // next.
    for (auto& value : noise)
        value = juce::Random::getSystemRandom().nextFloat();

    nameLabel.setText (PanelText::waveName (waveType, kind), juce::dontSendNotification);
    nameLabel.setColour (juce::Label::textColourId,
                         (index == 0 ? juce::Colours::orange : juce::Colours::orangered).withAlpha ((juce::uint8) 0xe6));
    addAndMakeVisible (nameLabel);
    setInterceptsMouseClicks (false, false);
}

void WaveformDrawGui1::paint (juce::Graphics& g)
{
    g.setColour (index == 0 ? juce::Colours::orange : juce::Colours::orangered);
    g.strokePath (WaveShapes::path (waveType, kind, index, getWidth(), getHeight(), noise.data()),
                  juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void WaveformDrawGui1::resized()
{
    // Opposite corners keep the two names apart, as both pictures cover the same area.
    if (index == 0)
        nameLabel.setBounds (getWidth() - 70, 0, 80, 20);
    else
        nameLabel.setBounds (20, getHeight() - 20, 80, 20);
}

// The pictures are constructed directly in the array, since JUCE components cannot be copied.
WaveFormGUI::WaveFormGUI (int k) : kind (k), drawGui { WaveformDrawGui1 (0, k), WaveformDrawGui1 (1, k) }
{
    for (auto& draw : drawGui)
        addAndMakeVisible (draw);
}

void WaveFormGUI::resized()
{
    for (auto& draw : drawGui)
        draw.setBounds (5, 5, getWidth() - 10, getHeight() - 10);
}

void WaveFormGUI::setWaveType (int type, int index)
{
    // Any index but 0 or 1 is ignored; type is not checked here, and an unknown one draws an empty
    // path.
    if (! juce::isPositiveAndBelow (index, 2))
        return;
    auto& draw = drawGui[index];
    draw.waveType = type;
    draw.nameLabel.setText (PanelText::waveName (type, kind), juce::dontSendNotification);
    draw.repaint();
    repaint();
}
