#include "processor/PluginProcessor.h"

#include "effects/EffectSettle.h"
#include "effects/Tremolo.h"
#include "processor/EffectPreparing.h"
#include "voice/LfoBank.h"


// Each effect works in place on its own node buffer for the current block length.

//==============================================================================
// Delay, reverb, chorus, distortion, decimator

namespace
{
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

float VornaSynthAudioProcessor::delayTargetSeconds() const noexcept
{
    const bool synced = effectValue (fx::DELAYSYNC) >= 0.5f;
    return synced ? (float) FeedbackDelay::syncedTime (hostTempo, (int) effectValue (fx::DELAYTIMEDELAYSYNC))
                  : effectValue (fx::DELAYTIMEDELAY);
}

void VornaSynthAudioProcessor::processBlockDleay (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    auto& line = EffectPreparing::withMemory (delay, preparedSampleRate, maxBlockSize);
    line.process (effectBuffers[effectNode::delay], processChannels, blockSize, delayTargetSeconds(),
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
    reverb.setSettings (reverbSettings);

    auto& node = effectBuffers[effectNode::reverb];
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

    chorus.process (juce::dsp::AudioBlock<float> (effectBuffers[effectNode::chorus]).getSubBlock (0, (size_t) blockSize));
}

void VornaSynthAudioProcessor::prepareDistortion (double sampleRate, int)
{
    distortion.prepare (sampleRate, distortionSettings (*this));
}

void VornaSynthAudioProcessor::processBlockDistortion (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    distortion.process (effectBuffers[effectNode::distortion], processChannels, blockSize, distortionSettings (*this));
}

// The decimator's filters keep their states and cutoffs across prepares.
void VornaSynthAudioProcessor::prepareDecimator (double, int) {}

void VornaSynthAudioProcessor::processBlockDecimator (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    decimator.process (effectBuffers[effectNode::decimator], processChannels, blockSize, (int) effectValue (fx::BITDECIMATOR),
                       (int) effectValue (fx::RATEDECIMATOR), effectValue (fx::CUTOFFDECIMATOR), blockPosition);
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
    phaser.process (juce::dsp::AudioBlock<float> (effectBuffers[effectNode::phaser]).getSubBlock (0, (size_t) blockSize));
}

void VornaSynthAudioProcessor::setUpCombFilterLfo() noexcept
{
    setUpLfo (combFilterLfo, effectValue (fx::COMBFILTERLFOWAVE),
              effectLfoRate (effectValue (fx::COMBFILTERSYNC), effectValue (fx::COMBFILTERLFOFREQ),
                             effectValue (fx::COMBFILTERLFOFREQSYNC), hostTempo));
}

void VornaSynthAudioProcessor::processBlockCombFilter (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    setUpCombFilterLfo();

    auto& comb = EffectPreparing::withMemory (combFilter, preparedSampleRate, maxBlockSize);
    comb.process (effectBuffers[effectNode::combFilter].getArrayOfWritePointers(), processChannels, blockSize,
                  effectValue (fx::COMBFILTERDELAY), effectValue (fx::COMBFILTERDEPTH),
                  [this] { return combFilterLfo.processSample(); });
}

PitchShifter::Settings VornaSynthAudioProcessor::pitchShifterSettings() const noexcept
{
    return { effectValue (fx::PITCHVALUE), effectValue (fx::PITCHSLIDEVALUE), effectValue (fx::PITCHMUSICALSET),
             effectValue (fx::PITCHMUSICALOCTAVE), effectValue (fx::PITCHMUSICALFINE) };
}

void VornaSynthAudioProcessor::processBlockPitchShifter (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    auto& shifter = EffectPreparing::withMemory (pitchShifter, preparedSampleRate, maxBlockSize);
    shifter.process (effectBuffers[effectNode::pitchShifter].getArrayOfWritePointers(), processChannels, blockSize,
                     pitchShifterSettings());
}

void VornaSynthAudioProcessor::prepareTremolo (double, int) {}

void VornaSynthAudioProcessor::setUpTremoloLfo() noexcept
{
    setUpLfo (tremoloLfo, effectValue (fx::TREMOLOFWAVE),
              effectLfoRate (effectValue (fx::TREMOLOSYNC), effectValue (fx::TREMOLOFREQ),
                             effectValue (fx::TREMOLOFREQSYNC), hostTempo));
}

void VornaSynthAudioProcessor::processBlockTremolo (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    setUpTremoloLfo();

    auto& node = effectBuffers[effectNode::tremolo];
    Tremolo::process (node.getWritePointer (0), node.getWritePointer (1), blockSize, effectValue (fx::TREMOLODEPTH),
                      [this] { return tremoloLfo.processSample(); });
}

void VornaSynthAudioProcessor::setUpVibratoLfo() noexcept
{
    setUpLfo (vibratoLfo, effectValue (fx::VIBRATOLFOWAVE), effectValue (fx::VIBRATOLFOFREQ));
}

void VornaSynthAudioProcessor::processBlockVibrato (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    setUpVibratoLfo();

    auto& node = effectBuffers[effectNode::vibrato];
    auto& modulatedDelay = EffectPreparing::withMemory (vibrato, preparedSampleRate, maxBlockSize);
    modulatedDelay.process (node.getWritePointer (0), node.getWritePointer (1), blockSize, effectValue (fx::VIBRATOWIDTH),
                            [this] { return vibratoLfo.processSample(); });
}

//==============================================================================
// Resting: an effect whose input and memory are silent is not run; what moves on with time
// regardless of the signal (LFO phases, pitch-shifter taps) moves on as running it would move it.

namespace
{
// An effect without memory holds nothing.
template <typename Effect>
bool quietOrAbsent (const Effect* effect) noexcept
{
    return effect == nullptr || effect->isQuiet();
}
} // namespace

bool VornaSynthAudioProcessor::effectMemoryQuiet (int node) const noexcept
{
    switch (node)
    {
        case effectNode::reverb:       return reverb.isQuiet();
        case effectNode::chorus:       return chorus.isQuiet();
        case effectNode::phaser:       return phaser.isQuiet();
        case effectNode::delay:        return quietOrAbsent (delay.live());
        case effectNode::distortion:   return distortion.isQuiet();
        case effectNode::decimator:    return decimator.isQuiet();
        case effectNode::vibrato:      return quietOrAbsent (vibrato.live());
        case effectNode::tremolo:      return true;
        case effectNode::pitchShifter: return quietOrAbsent (pitchShifter.live());
        case effectNode::combFilter:   return quietOrAbsent (combFilter.live());
        default:                       return true;
    }
}

bool VornaSynthAudioProcessor::wetIsOff (int node) const noexcept
{
    switch (node)
    {
        case effectNode::reverb: return effectValue (fx::REVERBWETLEVEL) == 0.0f;
        case effectNode::delay:  return effectValue (fx::DELAYDREYWETDELAY) == 0.0f;
        case effectNode::chorus: return effectValue (fx::CHORUSMIX) == 0.0f;
        case effectNode::phaser: return effectValue (fx::PHASERMIX) == -1.0f;
        default:                 return false;
    }
}

void VornaSynthAudioProcessor::passDryOnly (int node) noexcept
{
    if (! memoryEmptiedWhileWetOff[(size_t) node])
    {
        switch (node)
        {
            case effectNode::reverb: reverb.reset(); break;
            case effectNode::delay:  delay.live()->clearMemory(); break;
            case effectNode::chorus: chorus.reset(); break;
            case effectNode::phaser: phaser.reset(); break;
            default: break;
        }
        memoryEmptiedWhileWetOff[(size_t) node] = true;
    }

    // With settled gains the delay, chorus and phaser give their input back exactly at a wet share
    // of 0; the reverb scales it by its dry gain.
    if (node == effectNode::reverb)
        effectBuffers[(size_t) node].applyGain (0, blockSize, effectValue (fx::REVERBDRYLEVEL) * 2.0f);
}

bool VornaSynthAudioProcessor::effectSettled (int node) const noexcept
{
    // The delay time's glide is asked directly, since its end depends on the distance.
    if ((double) samplesSinceSettingChange[(size_t) node] < effectSettleSeconds * preparedSampleRate)
        return false;

    return node != effectNode::delay || ! effectMemoryReady (node) || delay.live()->glideSettled (delayTargetSeconds());
}

void VornaSynthAudioProcessor::restEffect (int node, PhaseGroup& lfoPhases) noexcept
{
    // An effect still waiting for its memory holds nothing that time could move on.
    if (! effectMemoryReady (node))
        return;

    switch (node)
    {
        case effectNode::vibrato:
            vibrato.live()->skip (blockSize);
            setUpVibratoLfo();
            skipSamples (vibratoLfo.selectedOscillator(), blockSize, lfoPhases);
            break;
        case effectNode::tremolo:
            setUpTremoloLfo();
            skipSamples (tremoloLfo.selectedOscillator(), blockSize, lfoPhases);
            break;
        case effectNode::combFilter:
            combFilter.live()->skip (blockSize);
            setUpCombFilterLfo();
            skipSamples (combFilterLfo.selectedOscillator(), blockSize, lfoPhases);
            break;
        case effectNode::pitchShifter:
            pitchShifter.live()->skip (blockSize, pitchShifterSettings());
            break;
        case effectNode::decimator:
            decimator.rest (blockPosition, blockSize);
            break;
        // Emptied while their wet share was off, they start their LFOs from the beginning when it is raised.
        case effectNode::chorus:
            if (! memoryEmptiedWhileWetOff[(size_t) node])
                chorus.skip (blockSize, lfoPhases);
            break;
        case effectNode::phaser:
            if (! memoryEmptiedWhileWetOff[(size_t) node])
                phaser.skip (blockSize, lfoPhases);
            break;

        default:
            break;
    }
}

void VornaSynthAudioProcessor::finishResting (PhaseGroup& lfoPhases) noexcept
{
    lfoPhases.advance (blockSize);
    phaser.land();
}
