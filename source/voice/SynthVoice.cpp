#include "SynthVoice.h"

#include "LfoBank.h"
#include "SynthSound.h"
#include "VoiceBatch.h"
#include "Wavefolder.h"
#include "processor/PluginParameters.h"

#include <cmath>

namespace
{
// Parameter rows, as the tables order them.
namespace row
{
enum OscRow { oscVolume = 0, oscWave = 1, oscOctave = 2, oscFineTune = 3 };
enum EnvelopeRow { envAttack = 0, envDecay = 1, envSustain = 2, envRelease = 3, envGain = 4, envVelocity = 5 };
enum FilterRow { filterCutoff = 0, filterQ = 1, filterType = 2 };
enum LfoRow { lfoRate = 0, lfoSyncChoice = 1, lfoDepth = 2, lfoWave = 3 };
enum AlgorithmRow { algRing = 0, algFm = 1, algWaveFront = 2, algGlide = 3 };
} // namespace row

float valueOf (const std::atomic<float>* parameter) noexcept
{
    return parameter->load (std::memory_order_relaxed);
}

int intValueOf (const std::atomic<float>* parameter) noexcept
{
    return static_cast<int> (valueOf (parameter));
}

// Every LFO output is scaled by its depth (the cutoff LFO by a range that is 0 when its depth
// is 0) and is always finite, so at depth 0 the wave need not be evaluated: its values are taken
// as 0 and the LFO only moves on (SynthVoice::skipSilentLfos).
void renderLfo (SynthVoice::MyLfo& lfo, double depth, double* output, int numSamples) noexcept
{
    if (depth != 0.0)
        lfo.render (output, numSamples);
    else
        std::fill (output, output + numSamples, 0.0);
}

// The smoother's next numSamples values; a value at rest is a plain fill.
void renderSmoothed (juce::SmoothedValue<float>& value, float* output, int numSamples) noexcept
{
    if (! value.isSmoothing())
    {
        std::fill (output, output + numSamples, value.getTargetValue());
        return;
    }
    for (int i = 0; i < numSamples; ++i)
        output[i] = value.getNextValue();
}
} // namespace

SynthVoice::SynthVoice (WaveTableList* tables, PluginParameters& params, int number)
    : parameters (params),
      waveTables (tables),
      voiceNumber (number),
      chains { { Chain (tables), Chain (tables) } }
{
}

bool SynthVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<SynthSound*> (sound) != nullptr;
}

void SynthVoice::prepare_to_play (double newSampleRate, int samplesPerBlock)
{
    sampleRate = static_cast<int> (newSampleRate);

    const auto rampSteps = static_cast<int> (std::floor (0.1 * newSampleRate));
    const juce::dsp::ProcessSpec lfoSpec { newSampleRate, static_cast<juce::uint32> (samplesPerBlock), 1 };

    for (size_t c = 0; c < chains.size(); ++c)
    {
        auto& chain = chains[c];
        chain.oscillator.sampleRate = static_cast<double> (sampleRate);
        chain.ampEnvelope.setSampleRate (sampleRate);
        chain.filterEnvelope.setSampleRate (sampleRate);

        chain.ampGain.reset (rampSteps);
        chain.ampGain.setCurrentAndTargetValue (valueOf (parameters.ampEnvParams[c][row::envGain]));
        chain.volume.reset (rampSteps);
        chain.volume.setCurrentAndTargetValue (valueOf (parameters.oscParams[c][row::oscVolume]));

        for (auto& lfo : chain.lfos)
            lfo.setParamaters (lfoSpec);
    }

    ring.reset (rampSteps);
    ring.setCurrentAndTargetValue (valueOf (parameters.algorithmParams[row::algRing]));

    const auto glideNow = glide.getCurrentValue();
    glide.reset (1000);
    glide.setCurrentAndTargetValue (glideNow);

    prepared = true;
}

// The wheel spans one octave each way: 0 gives 0.5, the centre 8192 gives 1, and 12288 gives
// 2^0.5, about 1.414.
double SynthVoice::pitchBendFactor (int wheelPosition) noexcept
{
    const auto bend = static_cast<float> (wheelPosition - 8192) / 8192.0f;
    return static_cast<float> (std::pow (2.0, static_cast<double> (bend)));
}

void SynthVoice::setUpGlide (double targetFrequency) noexcept
{
    const auto g = static_cast<double> (valueOf (parameters.algorithmParams[row::algGlide]));
    const auto current = glide.getCurrentValue();
    const auto distance = 2.0 * std::abs (current - targetFrequency) * inverseGlideStepFactor;
    const auto steps = static_cast<int> (std::floor (g * (g * distance) * sampleRate));

    glide.reset (steps);
    glide.setCurrentAndTargetValue (current);
    glide.setTargetValue (static_cast<float> (targetFrequency));
    samplesToGlideStep = 0; // the first step is the note-on's sample
}

void SynthVoice::startNote (int midiNoteNumber, float newVelocity, juce::SynthesiserSound*, int currentPitchWheelPosition)
{
    // Tested before noteOn() below, which makes the envelopes active and would hide that the voice
    // was silent.
    if (ampEnvelopesIdle())
        startFromSilence();

    velocity = newVelocity;
    baseFrequency = 440.0 * std::pow (2.0, (midiNoteNumber - 69) / 12.0);
    noteFrequency = baseFrequency * pitchBendFactor (currentPitchWheelPosition);

    setUpGlide (noteFrequency);

    for (auto& chain : chains)
    {
        chain.ampEnvelope.noteOn();
        chain.filterEnvelope.noteOn();
    }
}

void SynthVoice::startFromSilence() noexcept
{
    // A note that starts from silence sounds the same whatever the voice played before: the two
    // chains' oscillators start in phase (detuned chains would otherwise keep any offset that earlier
    // notes left, and can cancel), as do the LFOs at their present rates, the filters start empty and
    // the smoothed gains at their present values. A note that takes over a sounding voice keeps all
    // of it, so that it starts without a click.
    for (size_t c = 0; c < chains.size(); ++c)
    {
        auto& chain = chains[c];
        chain.oscillator.phase = 0.0;
        chain.filter.reset();
        chain.ampGain.setCurrentAndTargetValue (valueOf (parameters.ampEnvParams[c][row::envGain]));
        chain.volume.setCurrentAndTargetValue (valueOf (parameters.oscParams[c][row::oscVolume]));
    }
    ring.setCurrentAndTargetValue (valueOf (parameters.algorithmParams[row::algRing]));
    lfosRestartAtNextBlock = true; // once the block has given them this note's rates
}

void SynthVoice::stopNote (float, bool allowTailOff)
{
    for (auto& chain : chains)
    {
        chain.ampEnvelope.noteOff();
        chain.filterEnvelope.noteOff();
    }

    // Freeing the voice does not cut the release short: a note started before the envelopes run
    // out takes over a sounding voice and skips startFromSilence.
    if (! allowTailOff)
        clearCurrentNote();
}

void SynthVoice::pitchWheelMoved (int newPitchWheelValue)
{
    // Starts from the unbent frequency, so successive wheel moves replace each other instead of
    // adding up.
    noteFrequency = baseFrequency * pitchBendFactor (newPitchWheelValue);
}

void SynthVoice::controllerMoved (int, int) {}

bool SynthVoice::ampEnvelopesIdle() const noexcept
{
    return ! chains[0].ampEnvelope.isActive() && ! chains[1].ampEnvelope.isActive();
}

float SynthVoice::sourceFrequency() noexcept
{
    if (valueOf (parameters.monoParam) != 1.0f)
    {
        // The glide waits at the sounding note, so that a switch to mono does not sweep up from a stale pitch.
        glide.setCurrentAndTargetValue (static_cast<float> (noteFrequency));
        return static_cast<float> (noteFrequency);
    }

    return glide.getCurrentValue();
}

int SynthVoice::glideRunLength (int remaining) noexcept
{
    if (valueOf (parameters.monoParam) != 1.0f || ! glide.isSmoothing())
        return remaining;

    if (samplesToGlideStep == 0)
    {
        setSourceFrequency (glide.getNextValue());
        samplesToGlideStep = glideStepLength;
    }

    const auto run = std::min (remaining, samplesToGlideStep);
    samplesToGlideStep -= run;
    return run;
}

void SynthVoice::setSourceFrequency (float sourceHz) noexcept
{
    for (auto& chain : chains)
        chain.block.frequency = chain.block.tuning * sourceHz;
}

// Only settings that changed are applied: setting them again would replace the release rate a
// note-off worked out from where the envelope stood.
void SynthVoice::updateEnvelope (Envelope& envelope, const std::vector<std::atomic<float>*>& params) noexcept
{
    const Envelope::Parameters present { valueOf (params[row::envAttack]), valueOf (params[row::envDecay]),
                                         valueOf (params[row::envSustain]), valueOf (params[row::envRelease]) };
    if (present != envelope.getParameters())
        envelope.setParameters (present);
}

void SynthVoice::readChainParameters (int c, float sourceHz) noexcept
{
    const auto index = static_cast<size_t> (c);
    auto& chain = chains[index];
    const auto& osc = parameters.oscParams[index];
    const auto& filter = parameters.filterParams[index];

    chain.filter.type = intValueOf (filter[row::filterType]);

    updateEnvelope (chain.ampEnvelope, parameters.ampEnvParams[index]);
    updateEnvelope (chain.filterEnvelope, parameters.filterEnvParams[index]);

    chain.block.cutoff = valueOf (filter[row::filterCutoff]);
    if (chain.block.cutoff > 0.001)
        chain.filter.setCutoff (chain.block.cutoff);
    chain.filter.setQ (valueOf (filter[row::filterQ]));

    const auto octave = static_cast<float> (intValueOf (osc[row::oscOctave]));
    chain.block.tuning = std::pow (2.0f, octave) * std::pow (1.0594631f, valueOf (osc[row::oscFineTune]));
    chain.block.frequency = chain.block.tuning * sourceHz;
    chain.block.wave = intValueOf (osc[row::oscWave]);

    for (size_t l = 0; l < chain.lfos.size(); ++l)
    {
        const auto& lfoParams = parameters.lfoParams[index * 3 + l];
        const auto synced = valueOf (parameters.lfoSyncParams[index][l]) == 1.0f;
        const auto rate = synced ? syncedLfoRate (parameters.wholeNotesPerSecond, intValueOf (lfoParams[row::lfoSyncChoice]))
                                 : static_cast<double> (valueOf (lfoParams[row::lfoRate]));

        chain.block.lfoDepth[l] = valueOf (lfoParams[row::lfoDepth]);
        chain.lfos[l].waveIndex = intValueOf (lfoParams[row::lfoWave]);
        chain.lfos[l].setFrequency (static_cast<float> (rate));
    }

    chain.ampGain.setTargetValue (valueOf (parameters.ampEnvParams[index][row::envGain]));
    chain.volume.setTargetValue (valueOf (osc[row::oscVolume]));
}

// A chain's per-sample work up to its filter: the filter input, the cutoff the filter then uses
// and the chain output o (chain 1's o modulates chain 2). Done in passes over the run - envelopes
// and smoothers, cutoffs, the oscillator, then amplitudes - so that each pass is a plain loop and
// the oscillator renders with its wave chosen once.
int SynthVoice::renderChainSignals (int c, int firstRow, int numSamples, const double* modulator, const float* ringAmounts,
                                    double* output, const FilterLaneView& lanes, int lane) noexcept
{
    const auto& depths = chains[static_cast<size_t> (c)].block.lfoDepth;
    if (depths[ampLfo] == 0.0 && depths[cutoffLfo] == 0.0 && depths[pitchLfo] == 0.0)
        return renderChainRun<false> (c, firstRow, numSamples, modulator, ringAmounts, output, lanes, lane);
    return renderChainRun<true> (c, firstRow, numSamples, modulator, ringAmounts, output, lanes, lane);
}

// With every LFO at depth 0 their terms are left out: each adds an exact zero (the cutoff LFO's
// term may be -0, which the cutoff's + 0.01 turns into the same value) or multiplies by exactly 1.
template <bool withLfos>
int SynthVoice::renderChainRun (int c, int firstRow, int numSamples, const double* modulator, const float* ringAmounts,
                                double* output, const FilterLaneView& lanes, int lane) noexcept
{
    const auto index = static_cast<size_t> (c);
    auto& chain = chains[index];
    const auto& block = chain.block;
    const auto ampVelocity = static_cast<double> (valueOf (parameters.ampEnvParams[index][row::envVelocity])) * velocity;

    std::array<double, chunkLength> pitchLfoValues, cutoffLfoValues, ampLfoValues;
    if constexpr (withLfos)
    {
        renderLfo (chain.lfos[pitchLfo], block.lfoDepth[pitchLfo], pitchLfoValues.data(), numSamples);
        renderLfo (chain.lfos[cutoffLfo], block.lfoDepth[cutoffLfo], cutoffLfoValues.data(), numSamples);
        renderLfo (chain.lfos[ampLfo], block.lfoDepth[ampLfo], ampLfoValues.data(), numSamples);
    }

    std::array<float, chunkLength> filterEnvelope, ampEnvelope, ampGains, volumes;
    const auto filterEnvelopeHolds = chain.filterEnvelope.isHolding();
    chain.filterEnvelope.render (filterEnvelope.data(), numSamples);
    writeCutoffs<withLfos> (c, filterEnvelope.data(), filterEnvelopeHolds, cutoffLfoValues.data(), firstRow, numSamples, lanes, lane);

    std::array<double, chunkLength> oscillator;
    renderOscillator<withLfos> (chain, modulator, pitchLfoValues.data(), oscillator.data(), numSamples);

    const auto sounding = chain.ampEnvelope.render (ampEnvelope.data(), numSamples);
    renderSmoothed (chain.ampGain, ampGains.data(), numSamples);
    renderSmoothed (chain.volume, volumes.data(), numSamples);

    std::array<double, chunkLength> inputs;
    for (size_t i = 0; i < (size_t) numSamples; ++i)
    {
        const auto a = static_cast<double> (ampEnvelope[i]);
        auto s = oscillator[i] * (a * a * static_cast<double> (ampGains[i]));
        if constexpr (withLfos)
            s *= ampLfoValues[i] * block.lfoDepth[ampLfo] + 1.0;
        const auto o = ampVelocity * s + s;
        output[i] = o;

        auto x = static_cast<double> (volumes[i]) * 0.1 * o;
        if (c == 1)
        {
            const auto r = static_cast<double> (ringAmounts[i]);
            x = x * (1.0 - r) + modulator[i] * o * r * 0.25;
        }
        inputs[i] = x;
    }

    for (int i = 0; i < numSamples; ++i)
        lanes.input[(firstRow + i) * lanes.stride + lane] = inputs[(size_t) i];
    return sounding;
}

// The cutoff each sample's filter step uses, from the filter envelope (and the cutoff LFO); a
// computed cutoff at or below 0.001 keeps the one before. A held envelope without LFOs gives one
// cutoff for the whole run.
template <bool withLfos>
void SynthVoice::writeCutoffs (int c, const float* filterEnvelope, bool envelopeHolds, const double* lfoValues, int firstRow,
                               int numSamples, const FilterLaneView& lanes, int lane) noexcept
{
    const auto index = static_cast<size_t> (c);
    auto& chain = chains[index];
    const auto envelopeGain = valueOf (parameters.filterEnvParams[index][row::envGain]);
    const auto filterVelocity = static_cast<double> (valueOf (parameters.filterEnvParams[index][row::envVelocity])) * velocity;
    const auto k = static_cast<float> (chain.block.cutoff);
    const auto lfoDepth = chain.block.lfoDepth[cutoffLfo];

    const auto oneCutoff = ! withLfos && envelopeHolds;
    std::array<double, chunkLength> computed;
    for (size_t i = 0; i < (size_t) (oneCutoff ? 1 : numSamples); ++i)
    {
        const auto e = filterEnvelope[i];
        const auto envelopeCutoff = e * e * envelopeGain;
        auto u = static_cast<double> (k * envelopeCutoff);
        if constexpr (withLfos)
        {
            const auto lfoRange = std::min (1.0f - k, std::min (k * envelopeCutoff, static_cast<float> (lfoDepth)));
            u = lfoValues[i] * lfoRange + k * envelopeCutoff;
        }
        computed[i] = std::abs (envelopeCutoff < 1.0f ? filterVelocity * u + u + 0.01 : 1.01);
    }

    auto cutoff = chain.filter.cutoff;
    const auto step = oneCutoff ? 0 : 1;
    for (int i = 0; i < numSamples; ++i)
    {
        if (const auto y = computed[(size_t) (i * step)]; y > 0.001)
            cutoff = y;
        lanes.cutoff[(firstRow + i) * lanes.stride + lane] = cutoff;
    }
    chain.filter.cutoff = cutoff; // where the next run's cutoff starts; the lanes step the filter itself
}

// The chain's oscillator over the run, at its frequency moved by the pitch LFO and by chain 1's
// output (frequency modulation of chain 2). Without either it holds one frequency all run: an FM
// amount of 0 adds an exact zero, as chain 1's output is always finite.
template <bool withLfos>
void SynthVoice::renderOscillator (Chain& chain, const double* modulator, const double* pitchLfoValues, double* output,
                                   int numSamples) noexcept
{
    const auto& block = chain.block;
    const auto fmAmount = static_cast<double> (valueOf (parameters.algorithmParams[row::algFm]));
    const auto modulated = modulator != nullptr && fmAmount != 0.0;
    if (! modulated && (! withLfos || block.lfoDepth[pitchLfo] == 0.0))
    {
        chain.oscillator.get_nextSamples (OscWaves::Steady { block.frequency }, block.wave, output, numSamples);
        return;
    }

    std::array<double, chunkLength> frequency;
    for (size_t i = 0; i < (size_t) numSamples; ++i)
    {
        auto pitch = block.frequency;
        if constexpr (withLfos)
            pitch = pitchLfoValues[i] * block.lfoDepth[pitchLfo] + block.frequency;
        const auto m = modulated ? modulator[i] : 0.0;
        frequency[i] = m * fmAmount * block.frequency + pitch;
    }
    chain.oscillator.get_nextSamples (frequency.data(), block.wave, output, numSamples);
}

void SynthVoice::skipSilentLfos (int numSamples) noexcept
{
    // Keeps unheard LFOs in time, so that raising a depth later finds the phase where it would
    // have been. Only the selected slot moves, as in processSample().
    for (auto& chain : chains)
        for (size_t l = 0; l < chain.lfos.size(); ++l)
            if (chain.block.lfoDepth[l] == 0.0)
                chain.lfos[l].selectedOscillator().jumpSamples (numSamples);
}

int SynthVoice::writeRunInputs (int firstRow, int numSamples, const FilterLaneView& lanes, int firstLane) noexcept
{
    skipSilentLfos (numSamples);

    std::array<float, chunkLength> ringAmounts;
    renderSmoothed (ring, ringAmounts.data(), numSamples);

    std::array<double, chunkLength> firstOutput, secondOutput;
    const auto first = renderChainSignals (0, firstRow, numSamples, nullptr, ringAmounts.data(), firstOutput.data(), lanes, firstLane);
    const auto second = renderChainSignals (1, firstRow, numSamples, firstOutput.data(), ringAmounts.data(), secondOutput.data(), lanes,
                                            firstLane + 1);
    return std::max (first, second);
}

void SynthVoice::writeChunkInputs (int numSamples, const FilterLaneView& lanes, int firstLane) noexcept
{
    soundingInChunk = 0;
    for (int done = 0; done < numSamples;)
    {
        const auto run = glideRunLength (numSamples - done);
        if (const auto sounding = writeRunInputs (done, run, lanes, firstLane); sounding > 0)
            soundingInChunk = done + sounding;
        done += run;
    }

    for (size_t c = 0; c < chains.size(); ++c)
    {
        const auto lane = firstLane + static_cast<int> (c);
        const auto& filter = chains[c].filter;
        lanes.stage1[lane] = filter.stage1;
        lanes.stage2[lane] = filter.stage2;
        lanes.stage3[lane] = filter.stage3;
        lanes.stage4[lane] = filter.stage4;
        lanes.q[lane] = filter.q;
        lanes.type[lane] = static_cast<double> (filter.type);
    }
}

void SynthVoice::finishChunk (juce::AudioBuffer<float>& outputBuffer, int startSample, const FilterLaneView& lanes,
                              int firstLane) noexcept
{
    for (size_t c = 0; c < chains.size(); ++c)
    {
        const auto lane = firstLane + static_cast<int> (c);
        auto& filter = chains[c].filter;
        filter.stage1 = lanes.stage1[lane];
        filter.stage2 = lanes.stage2[lane];
        filter.stage3 = lanes.stage3[lane];
        filter.stage4 = lanes.stage4[lane];
    }

    // Nothing after the sample at which both amplitude envelopes ended: the voice is free from there,
    // at that same sample whatever blocks the host renders in, and the filters' last ringing is cut.
    std::array<float, chunkLength> out;
    for (int i = 0; i < soundingInChunk; ++i)
    {
        const auto* filtered = lanes.output + i * lanes.stride + firstLane;
        out[(size_t) i] = static_cast<float> (foldOnce (filtered[0] + filtered[1], foldThreshold));
    }

    for (int ch = 0; ch < outputBuffer.getNumChannels(); ++ch)
        juce::FloatVectorOperations::add (outputBuffer.getWritePointer (ch, startSample), out.data(), soundingInChunk);
}

void SynthVoice::renderChunkInputs (int numSamples, const FilterLaneView& lanes, int firstLane) noexcept
{
    (this->*chunkInputsRenderer) (numSamples, lanes, firstLane);
}

VORNA_FOR_SSE2 void SynthVoice::writeChunkInputsSse2 (int numSamples, const FilterLaneView& lanes, int firstLane) noexcept
{
    writeChunkInputs (numSamples, lanes, firstLane);
}

VORNA_FOR_AVX2 void SynthVoice::writeChunkInputsAvx2 (int numSamples, const FilterLaneView& lanes, int firstLane) noexcept
{
    writeChunkInputs (numSamples, lanes, firstLane);
}

SynthVoice::ChunkInputsRenderer SynthVoice::chunkInputsRendererFor (isa::Path path) noexcept
{
    switch (path)
    {
        case isa::Path::sse2:   return &SynthVoice::writeChunkInputsSse2;
        case isa::Path::avx2:   return &SynthVoice::writeChunkInputsAvx2;
    }
    return &SynthVoice::writeChunkInputsSse2;
}

bool SynthVoice::beginBlock() noexcept
{
    if (ampEnvelopesIdle())
    {
        clearCurrentNote();
        return false;
    }

    const auto sourceHz = sourceFrequency();
    readChainParameters (0, sourceHz);
    readChainParameters (1, sourceHz);

    if (lfosRestartAtNextBlock)
    {
        for (auto& chain : chains)
            for (auto& lfo : chain.lfos)
                lfo.restart();
        lfosRestartAtNextBlock = false;
    }

    ring.setTargetValue (valueOf (parameters.algorithmParams[row::algRing]));
    foldThreshold = 1.0 - static_cast<double> (valueOf (parameters.algorithmParams[row::algWaveFront]));
    return true;
}

void SynthVoice::endBlock() noexcept
{
    if (ampEnvelopesIdle())
        clearCurrentNote();
}

void SynthVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    // A voice rendered on its own is a batch of one; VoiceStealingSynthesiser renders its voices together.
    SynthVoice* const self = this;
    VoiceBatch<1> batch;
    batch.render (&self, 1, outputBuffer, startSample, numSamples);
}

void SynthVoice::seedNoise (juce::int64 seed) noexcept
{
    // The two chains must not play the same noise, which would only change its level.
    juce::Random seeds (seed);
    for (auto& chain : chains)
        chain.oscillator.seedNoise (seeds.nextInt64());
}
