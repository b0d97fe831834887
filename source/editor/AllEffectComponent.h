/*
 * Gives each effect its own panel class, which adds only named references to controls on top of
 * EffectParameterPanel. The references own nothing, so the controls must live elsewhere for at
 * least as long as the panel uses them. C++ builds the base before these members, and each
 * constructor must bind every reference in its initialiser list, since a reference can't be left
 * empty or bound again later.
 */
#pragma once

// The parameter panels of the ten effects, one per node of the effects network.

#include "editor/EffectParameterPanel.h"

class ReverbePanel : public EffectParameterPanel
{
public:
    explicit ReverbePanel (VornaSynthAudioProcessor&);
    // A size change made while the base class is still being constructed does not reach this
    // override, so it can rely on the references below being bound.
    void resized() override;

    // Initialisers run in this declaration order, whatever order the constructor lists them in, so
    // moving a name here also moves its initialiser.
    CustomRoratySlider &room, &damp, &wet, &dry, &width;
    juce::TextButton& noTail;
};

class DelayPanel : public EffectParameterPanel
{
public:
    explicit DelayPanel (VornaSynthAudioProcessor&);
    void resized() override;

    // Both time and syncTime are bound for the panel's whole life, whatever the state of sync.
    CustomRoratySlider &dryWet, &feedback, &time, &syncTime;
    juce::TextButton& sync;
};

class ChorusPanel : public EffectParameterPanel
{
public:
    explicit ChorusPanel (VornaSynthAudioProcessor&);
    void resized() override;

    CustomRoratySlider &rate, &depth, &delay, &feedback, &mix;
};

class PhaserPanel : public EffectParameterPanel
{
public:
    explicit PhaserPanel (VornaSynthAudioProcessor&);
    void resized() override;

    CustomRoratySlider &depth, &feedback, &rate, &centre, &mix;
};

class DistortionPanel : public EffectParameterPanel
{
public:
    explicit DistortionPanel (VornaSynthAudioProcessor&);
    void resized() override;

    CustomRoratySlider &drive, &mix, &threshold, &cutoff;
    juce::ComboBox& mode;
};

class DecimatorPanel : public EffectParameterPanel
{
public:
    explicit DecimatorPanel (VornaSynthAudioProcessor&);
    void resized() override;

    CustomRoratySlider &rate, &bits, &cutoff;
};

class VibratoPanel : public EffectParameterPanel
{
public:
    explicit VibratoPanel (VornaSynthAudioProcessor&);
    void resized() override;

    CustomRoratySlider &width, &frequency;
    juce::ComboBox &wave, &interpolation;
};

class TremoloPanel : public EffectParameterPanel
{
public:
    explicit TremoloPanel (VornaSynthAudioProcessor&);
    void resized() override;

    CustomRoratySlider &frequency, &syncFrequency, &depth;
    juce::ComboBox& wave;
    juce::TextButton& sync;
};

class PitchShifterPanel : public EffectParameterPanel
{
public:
    explicit PitchShifterPanel (VornaSynthAudioProcessor&);
    void resized() override;

    CustomRoratySlider &pitch, &octave, &semitones, &slide;
    juce::TextButton& musical;
};

class CombFilterPanel : public EffectParameterPanel
{
public:
    explicit CombFilterPanel (VornaSynthAudioProcessor&);
    void resized() override;

    CustomRoratySlider &delay, &frequency, &syncFrequency, &depth;
    juce::ComboBox& wave;
    juce::TextButton& sync;
};
