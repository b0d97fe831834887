#include "processor/PluginProcessor.h"

// Each effect works in place on its own node buffer for the current block length.

//==============================================================================
// Delay, reverb, chorus, distortion, decimator

namespace
{
    constexpr int delayNode = 2, reverbNode = 1, chorusNode = 3, distortionNode = 5, decimatorNode = 6;

    // The chorus centre delay in ms follows "CHORUSDELAY", kept within what the chorus accepts.
    float chorusCentreDelayTarget (const VornaSynthAudioProcessor& p) noexcept
    {
        return juce::jlimit (1.0f, 100.0f, p.effectValue (fx::CHORUSDELAY));
    }

    Distortion::Settings distortionSettings (const VornaSynthAudioProcessor& p) noexcept
    {
        return { (int) p.effectValue (fx::DISTMODE), p.effectValue (fx::DISTDRIVE), p.effectValue (fx::DISTTRESHOLD),
                 p.effectValue (fx::DISTMIX), p.effectValue (fx::DISTCUTOFF) };
    }
}

void VornaSynthAudioProcessor::prepareDelay (double sampleRate, int samplesPerBlock)
{
    delay.prepare (sampleRate, samplesPerBlock);
}

void VornaSynthAudioProcessor::processBlockDleay (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    const bool synced = effectValue (fx::DELAYSYNC) >= 0.5f;
    const float seconds = synced ? (float) FeedbackDelay::syncedTime (hostTempo, (int) effectValue (fx::DELAYTIMEDELAYSYNC))
                                 : effectValue (fx::DELAYTIMEDELAY);

    delay.process (effectBuffers[delayNode], processChannels, blockSize, seconds,
                   effectValue (fx::DELAYFEEDBACKDELAY), effectValue (fx::DELAYDREYWETDELAY));
}

void VornaSynthAudioProcessor::prepareReverb (double sampleRate, int)
{
    reverb.setSampleRate (sampleRate);
}

void VornaSynthAudioProcessor::processBlockReverb (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    reverbSettings.roomSize = effectValue (fx::REVERBROOMSIZE);
    reverbSettings.damping = effectValue (fx::REVERBDAMPING);
    reverbSettings.wetLevel = effectValue (fx::REVERBWETLEVEL);
    reverbSettings.dryLevel = effectValue (fx::REVERBDRYLEVEL);
    reverbSettings.width = effectValue (fx::REVERBWIDTH);
    reverb.setParameters (reverbSettings);

    auto& node = effectBuffers[reverbNode];
    reverb.processStereo (node.getWritePointer (0), node.getWritePointer (1), blockSize);
}

void VornaSynthAudioProcessor::prepareChorus (double sampleRate, int samplesPerBlock)
{
    chorus.prepare ({ sampleRate, (juce::uint32) samplesPerBlock, 2 });
    chorus.reset();
    chorusCentreDelay.reset (sampleRate, 0.01);
    chorusCentreDelay.setCurrentAndTargetValue (chorusCentreDelayTarget (*this));
}

void VornaSynthAudioProcessor::processBlockChorus (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    chorus.setRate (effectValue (fx::CHORUSRATE));
    chorus.setDepth (effectValue (fx::CHORUSDEPTH));

    // The chorus takes one centre delay per block: the smoother moves on by the block's length,
    // so a change of the knob glides over 10 ms of audio.
    chorusCentreDelay.setTargetValue (chorusCentreDelayTarget (*this));
    chorus.setCentreDelay (juce::jlimit (1.0f, 100.0f, chorusCentreDelay.skip (blockSize)));

    chorus.setFeedback (effectValue (fx::CHORUSFEEDBACK));
    chorus.setMix (effectValue (fx::CHORUSMIX));

    auto block = juce::dsp::AudioBlock<float> (effectBuffers[chorusNode]).getSubBlock (0, (size_t) blockSize);
    chorus.process (juce::dsp::ProcessContextReplacing<float> (block));
}

void VornaSynthAudioProcessor::prepareDistortion (double sampleRate, int)
{
    distortion.prepare (sampleRate, distortionSettings (*this));
}

void VornaSynthAudioProcessor::processBlockDistortion (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    distortion.process (effectBuffers[distortionNode], processChannels, blockSize, distortionSettings (*this));
}

// The decimator's filters keep their states and cutoffs across prepares.
void VornaSynthAudioProcessor::prepareDecimator (double, int) {}

void VornaSynthAudioProcessor::processBlockDecimator (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    decimator.process (effectBuffers[decimatorNode], processChannels, blockSize, (int) effectValue (fx::BITDECIMATOR),
                       (int) effectValue (fx::RATEDECIMATOR), effectValue (fx::CUTOFFDECIMATOR));
}

//==============================================================================
//==============================================================================
//==============================================================================
// Phaser, comb filter, pitch shifter, tremolo, vibrato
// Not yet implemented: these nodes pass their input through unchanged.

void VornaSynthAudioProcessor::preparePhaser (double, int) {}

void VornaSynthAudioProcessor::processBlockPhaser (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

void VornaSynthAudioProcessor::prepareCombFilter (double, int) {}

void VornaSynthAudioProcessor::processBlockCombFilter (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

void VornaSynthAudioProcessor::preparePitchShifter (double, int) {}

void VornaSynthAudioProcessor::processBlockPitchShifter (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

void VornaSynthAudioProcessor::prepareTremolo (double, int) {}

void VornaSynthAudioProcessor::processBlockTremolo (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

void VornaSynthAudioProcessor::prepareVibrato (double, int) {}

void VornaSynthAudioProcessor::processBlockVibrato (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}
