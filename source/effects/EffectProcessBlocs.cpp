#include "processor/PluginProcessor.h"

// Each effect works in place on its own node buffer for the current block length.

//==============================================================================
// Delay, reverb, chorus, distortion, decimator
// Not yet implemented: these nodes pass their input through unchanged.

void VornaSynthAudioProcessor::prepareDelay (double, int) {}

void VornaSynthAudioProcessor::processBlockDleay (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

void VornaSynthAudioProcessor::prepareReverb (double, int) {}

void VornaSynthAudioProcessor::processBlockReverb (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

void VornaSynthAudioProcessor::prepareChorus (double, int) {}

void VornaSynthAudioProcessor::processBlockChorus (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

void VornaSynthAudioProcessor::prepareDistortion (double, int) {}

void VornaSynthAudioProcessor::processBlockDistortion (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

void VornaSynthAudioProcessor::prepareDecimator (double, int) {}

void VornaSynthAudioProcessor::processBlockDecimator (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

//==============================================================================
//==============================================================================
//==============================================================================
// Phaser, comb filter, pitch shifter, tremolo, vibrato

#include "effects/Tremolo.h"
#include "voice/LfoBank.h"

namespace
{
constexpr int phaserNode = 4;
constexpr int vibratoNode = 7;
constexpr int tremoloNode = 8;
constexpr int pitchShifterNode = 9;
constexpr int combFilterNode = 10;

// Frequency of an effect LFO, free in Hz or one cycle per chosen note value at the host tempo (BPM).
float effectLfoRate (float syncSwitch, float freeRateHz, float syncChoice, double hostTempoBpm) noexcept
{
    if (syncSwitch == 0.0f)
        return freeRateHz;

    return (float) syncedLfoRate (hostTempoBpm / 240.0, (int) syncChoice);
}

void prepareLfo (VornaSynthAudioProcessor::MyLfo& lfo, double sampleRate, int samplesPerBlock)
{
    lfo.setParamaters ({ sampleRate, (juce::uint32) samplesPerBlock, 2 });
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

void VornaSynthAudioProcessor::prepareCombFilter (double sampleRate, int samplesPerBlock)
{
    prepareLfo (combFilterLfo, sampleRate, samplesPerBlock);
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

void VornaSynthAudioProcessor::prepareTremolo (double sampleRate, int samplesPerBlock)
{
    prepareLfo (tremoloLfo, sampleRate, samplesPerBlock);
}

void VornaSynthAudioProcessor::processBlockTremolo (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    setUpLfo (tremoloLfo, effectValue (fx::TREMOLOFWAVE),
              effectLfoRate (effectValue (fx::TREMOLOSYNC), effectValue (fx::TREMOLOFREQ),
                             effectValue (fx::TREMOLOFREQSYNC), hostTempo));

    auto& node = effectBuffers[tremoloNode];
    Tremolo::process (node.getWritePointer (0), node.getWritePointer (1), blockSize, effectValue (fx::TREMOLODEPTH),
                      [this] { return tremoloLfo.processSample(); });
}

void VornaSynthAudioProcessor::prepareVibrato (double sampleRate, int samplesPerBlock)
{
    prepareLfo (vibratoLfo, sampleRate, samplesPerBlock);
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
