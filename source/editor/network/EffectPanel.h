#pragma once

#include "editor/network/AllEffectComponent.h"

#include <array>

class VornaSynthAudioProcessor;

/** The strip of the ten effect panels along the bottom of the "Effect Network" window, in node order. */
class EffectPanel : public juce::Component
{
public:
    explicit EffectPanel (VornaSynthAudioProcessor& processor);

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Enlarges and brightens the title of a node's panel while its node is held in the graph.
        Nodes without a panel (input, output) are ignored. */
    void setFocusEffect (int node, bool focused);

    /** The panel of an effect node (1..10). */
    EffectParameterPanel& panelFor (int node);

    ReverbePanel reverb;
    DelayPanel delay;
    ChorusPanel chorus;
    PhaserPanel phaser;
    DistortionPanel distortion;
    DecimatorPanel decimator;
    VibratoPanel vibrato;
    TremoloPanel tremolo;
    PitchShifterPanel pitchShifter;
    CombFilterPanel combFilter;

private:
    const std::array<EffectParameterPanel*, 10> panels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectPanel)
};
