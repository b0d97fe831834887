/*
 * Declares ten panels of one shape: a constructor taking the processor, public references to
 * controls, and a private layOut override. The controls belong to EffectParameterPanel, whose
 * addKnob, addSelector and addSwitch make them and return references, so those references hold for
 * as long as the panel lives. References must be bound in the constructor's initialiser list,
 * which runs in declaration order. Later the base class's resized() calls layOut with a grid for
 * the current size.
 */
#pragma once

// The parameter panels of the ten effects, one per node of the effects network.

#include "editor/network/EffectParameterPanel.h"

class ReverbePanel : public EffectParameterPanel
{
public:
    explicit ReverbePanel (VornaSynthAudioProcessor&);

    CustomRoratySlider &room, &damp, &wet, &dry, &width;
    juce::TextButton& noTail;

private:
    // Private is enough here, as the base class calls it through its own virtual function.
    void layOut (const PanelGrid&) override;
};

class DelayPanel : public EffectParameterPanel
{
public:
    explicit DelayPanel (VornaSynthAudioProcessor&);

    CustomRoratySlider &dryWet, &feedback, &time, &syncTime;
    // Declared after the knobs so that they are already bound when the switch is made and can be
    // handed to it to show or hide. Moving it above them would pass on unbound references.
    juce::TextButton& sync;

private:
    void layOut (const PanelGrid&) override;
};

class ChorusPanel : public EffectParameterPanel
{
public:
    explicit ChorusPanel (VornaSynthAudioProcessor&);

    CustomRoratySlider &rate, &depth, &delay, &feedback, &mix;

private:
    void layOut (const PanelGrid&) override;
};

class PhaserPanel : public EffectParameterPanel
{
public:
    explicit PhaserPanel (VornaSynthAudioProcessor&);

    CustomRoratySlider &depth, &feedback, &rate, &centre, &mix;

private:
    void layOut (const PanelGrid&) override;
};

class DistortionPanel : public EffectParameterPanel
{
public:
    explicit DistortionPanel (VornaSynthAudioProcessor&);

    CustomRoratySlider &drive, &mix, &threshold, &cutoff;
    juce::ComboBox& mode;

private:
    void layOut (const PanelGrid&) override;
};

class DecimatorPanel : public EffectParameterPanel
{
public:
    explicit DecimatorPanel (VornaSynthAudioProcessor&);

    CustomRoratySlider &rate, &bits, &cutoff;

private:
    void layOut (const PanelGrid&) override;
};

class VibratoPanel : public EffectParameterPanel
{
public:
    explicit VibratoPanel (VornaSynthAudioProcessor&);

    CustomRoratySlider &width, &frequency;
    juce::ComboBox &wave, &interpolation;

private:
    void layOut (const PanelGrid&) override;
};

class TremoloPanel : public EffectParameterPanel
{
public:
    explicit TremoloPanel (VornaSynthAudioProcessor&);

    CustomRoratySlider &frequency, &syncFrequency, &depth;
    juce::ComboBox& wave;
    juce::TextButton& sync;

private:
    void layOut (const PanelGrid&) override;
};

class PitchShifterPanel : public EffectParameterPanel
{
public:
    explicit PitchShifterPanel (VornaSynthAudioProcessor&);

    CustomRoratySlider &pitch, &octave, &semitones, &slide;
    juce::TextButton& musical;

private:
    void layOut (const PanelGrid&) override;
};

class CombFilterPanel : public EffectParameterPanel
{
public:
    explicit CombFilterPanel (VornaSynthAudioProcessor&);

    CustomRoratySlider &delay, &frequency, &syncFrequency, &depth;
    juce::ComboBox& wave;
    juce::TextButton& sync;

private:
    void layOut (const PanelGrid&) override;
};
