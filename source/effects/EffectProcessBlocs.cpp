#include "processor/PluginProcessor.h"

#include "effects/Tremolo.h"
#include "voice/LfoBank.h"


// Each effect works in place on its own node buffer for the current block length.

//==============================================================================
// Delay, reverb, chorus, distortion, decimator

namespace
{
    // Node numbers of the effects network.
    constexpr int reverbNode = 1, delayNode = 2, chorusNode = 3, phaserNode = 4, distortionNode = 5, decimatorNode = 6,
                  vibratoNode = 7, tremoloNode = 8, pitchShifterNode = 9, combFilterNode = 10;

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
    startChorusAtSettings();
}

void VornaSynthAudioProcessor::startChorusAtSettings() noexcept
{
    chorusCentreDelay.setCurrentAndTargetValue (chorusCentreDelayTarget (*this));
}

void VornaSynthAudioProcessor::processBlockChorus (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    chorus.setRate (effectValue (fx::CHORUSRATE));
    chorus.setDepth (effectValue (fx::CHORUSDEPTH));

    // The chorus takes one centre delay per block: the smoother moves on by the block's length,
    // so a change of the knob glides over 10 ms of audio.
    chorusCentreDelay.setTargetValue (chorusCentreDelayTarget (*this));
    chorus.setCentreDelay (chorusCentreDelay.skip (blockSize));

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
// Phaser, comb filter, pitch shifter, tremolo, vibrato


namespace
{
// Frequency of an effect LFO, free in Hz or one cycle per chosen note value at the host tempo (BPM).
float effectLfoRate (float syncSwitch, float freeRateHz, float syncChoice, double hostTempoBpm) noexcept
{
    if (syncSwitch == 0.0f)
        return freeRateHz;

    return (float) syncedLfoRate (hostTempoBpm / 240.0, (int) syncChoice);
}

// The rate goes to the slot that was selected until now; a newly selected wave gets it from the next block on.
void setUpLfo (VornaSynthAudioProcessor::MyLfo& lfo, float waveChoice, float rateHz) noexcept
{
    lfo.setFrequency (rateHz);
    lfo.waveIndex = (int) waveChoice;
}
} // namespace

void VornaSynthAudioProcessor::preparePhaser (double sampleRate, int samplesPerBlock)
{
    phaser.prepare ({ sampleRate, (juce::uint32) samplesPerBlock, 2 });
    startPhaserAtSettings();
}

void VornaSynthAudioProcessor::startPhaserAtSettings() noexcept
{
    updatePhaserSettings();
    // Reset after the settings so the mix, depth and feedback start at their values instead of gliding there.
    phaser.reset();
}

void VornaSynthAudioProcessor::updatePhaserSettings() noexcept
{
    phaser.setRate (effectValue (fx::PHASERRATE));
    phaser.setDepth (effectValue (fx::PHASERDEPTH));
    phaser.setMix ((effectValue (fx::PHASERMIX) + 1.0f) * 0.5f);
    phaser.setFeedback (effectValue (fx::PHASERPEEDBAC));
    phaser.setCentreFrequency (effectValue (fx::PHASERDECAY));
}

void VornaSynthAudioProcessor::processBlockPhaser (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    updatePhaserSettings();
    auto block = juce::dsp::AudioBlock<float> (effectBuffers[phaserNode]).getSubBlock (0, (size_t) blockSize);
    phaser.process (juce::dsp::ProcessContextReplacing<float> (block));
}

void VornaSynthAudioProcessor::prepareCombFilter (double sampleRate, int)
{
    combFilter.prepare (sampleRate);
}

void VornaSynthAudioProcessor::processBlockCombFilter (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    setUpLfo (combFilterLfo, effectValue (fx::COMBFILTERLFOWAVE),
              effectLfoRate (effectValue (fx::COMBFILTERSYNC), effectValue (fx::COMBFILTERLFOFREQ),
                             effectValue (fx::COMBFILTERLFOFREQSYNC), hostTempo));

    combFilter.process (effectBuffers[combFilterNode].getArrayOfWritePointers(), processChannels, blockSize,
                        effectValue (fx::COMBFILTERDELAY), effectValue (fx::COMBFILTERDEPTH),
                        [this] { return combFilterLfo.processSample(); });
}

void VornaSynthAudioProcessor::preparePitchShifter (double sampleRate, int)
{
    pitchShifter.prepare (sampleRate);
}

void VornaSynthAudioProcessor::processBlockPitchShifter (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    const PitchShifter::Settings settings { effectValue (fx::PITCHVALUE), effectValue (fx::PITCHSLIDEVALUE),
                                            effectValue (fx::PITCHMUSICALSET), effectValue (fx::PITCHMUSICALOCTAVE),
                                            effectValue (fx::PITCHMUSICALFINE) };

    pitchShifter.process (effectBuffers[pitchShifterNode].getArrayOfWritePointers(), processChannels, blockSize, settings);
}

void VornaSynthAudioProcessor::prepareTremolo (double, int) {}

void VornaSynthAudioProcessor::processBlockTremolo (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    setUpLfo (tremoloLfo, effectValue (fx::TREMOLOFWAVE),
              effectLfoRate (effectValue (fx::TREMOLOSYNC), effectValue (fx::TREMOLOFREQ),
                             effectValue (fx::TREMOLOFREQSYNC), hostTempo));

    auto& node = effectBuffers[tremoloNode];
    Tremolo::process (node.getWritePointer (0), node.getWritePointer (1), blockSize, effectValue (fx::TREMOLODEPTH),
                      [this] { return tremoloLfo.processSample(); });
}

void VornaSynthAudioProcessor::prepareVibrato (double sampleRate, int)
{
    vibrato.prepare (sampleRate);
}

void VornaSynthAudioProcessor::processBlockVibrato (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    setUpLfo (vibratoLfo, effectValue (fx::VIBRATOLFOWAVE), effectValue (fx::VIBRATOLFOFREQ));

    auto& node = effectBuffers[vibratoNode];
    vibrato.process (node.getWritePointer (0), node.getWritePointer (1), blockSize, effectValue (fx::VIBRATOWIDTH),
                     [this] { return vibratoLfo.processSample(); });
}
