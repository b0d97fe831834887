#pragma once

#include "CascadeFilter.h"
#include "Envelope.h"
#include "FilterLanes.h"
#include "OscWaves.h"
#include "VoiceLfo.h"
#include "WaveTableList.h"
#include "shared/InstructionSet.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

class PluginParameters;

// One note: two chains of oscillator, amp and filter envelopes, cascade filter and three LFOs
// (amplitude, cutoff, pitch). Chain 1 frequency-modulates chain 2, the two oscillators can be
// ring-mixed into chain 2, and the summed chains pass a one-fold wavefolder. Every parameter is
// read from PluginParameters while rendering.
class SynthVoice : public juce::SynthesiserVoice
{
public:
    using MyLfo = VoiceLfo;

    SynthVoice (WaveTableList* waveTables, PluginParameters& parameters, int voiceNumber);

    bool canPlaySound (juce::SynthesiserSound* sound) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound* sound, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int controllerNumber, int newControllerValue) override;
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    void prepare_to_play (double sampleRate, int samplesPerBlock);
    bool isPrepared() const noexcept { return prepared; }

    // renderNextBlock in steps, so that VoiceBatch can run many voices' filters side by side: a
    // block is rendered in chunks of at most chunkLength samples.
    static constexpr int chunkLength = 64;
    /** The block's set-up; false when the voice is idle, which frees it. */
    bool beginBlock() noexcept;
    /** A chunk's work up to the filters: both chains' filter states, inputs and cutoffs into lanes firstLane and firstLane + 1. */
    void renderChunkInputs (int numSamples, const FilterLaneView& lanes, int firstLane) noexcept;
    /** Takes the filtered chunk back from the lanes, folds it and adds it to every channel of the output. */
    void finishChunk (juce::AudioBuffer<float>& output, int startSample, const FilterLaneView& lanes, int firstLane) noexcept;
    /** Frees the voice once its amplitude envelopes have ended. */
    void endBlock() noexcept;

    /** Restarts both oscillators' noise from generators derived from seed (message thread, voice idle). */
    void seedNoise (juce::int64 seed) noexcept;

private:
    enum LfoRole { ampLfo = 0, cutoffLfo = 1, pitchLfo = 2 };

    // What a chain reads once per block.
    struct BlockValues
    {
        double frequency = 0.0;
        float tuning = 1.0f; // 2^octave * 1.0594631^finetune: frequency = tuning * the source frequency
        int wave = 0;
        double cutoff = 0.0;
        std::array<double, 3> lfoDepth {};
    };

    struct Chain
    {
        explicit Chain (WaveTableList* waveTables) : oscillator (waveTables) {}

        OscWaves oscillator;
        Envelope ampEnvelope, filterEnvelope;
        juce::SmoothedValue<float> ampGain, volume;
        CascadeFilter filter;
        std::array<MyLfo, 3> lfos;
        BlockValues block;
    };

    static double pitchBendFactor (int wheelPosition) noexcept;
    void setUpGlide (double noteFrequency) noexcept;
    bool ampEnvelopesIdle() const noexcept;
    void startFromSilence() noexcept;
    float sourceFrequency() noexcept;
    void readChainParameters (int c, float sourceHz) noexcept;
    void setSourceFrequency (float sourceHz) noexcept;
    // How many of the next `remaining` samples play at one glide step; steps the glide where a step starts.
    int glideRunLength (int remaining) noexcept;
    // Both chains' run (rows firstRow on); returns how many of its first samples the voice sounds.
    int writeRunInputs (int firstRow, int numSamples, const FilterLaneView& lanes, int firstLane) noexcept;
    // Chain c's run up to its filter: its filter input and cutoffs into its lane, its output o
    // (chain 1's modulates chain 2) into `output`. Returns how many of the run's first samples the
    // chain sounds: all, or those up to the one at which its amplitude envelope ended.
    int renderChainSignals (int c, int firstRow, int numSamples, const double* modulator, const float* ringAmounts,
                            double* output, const FilterLaneView& lanes, int lane) noexcept;
    template <bool withLfos>
    int renderChainRun (int c, int firstRow, int numSamples, const double* modulator, const float* ringAmounts,
                        double* output, const FilterLaneView& lanes, int lane) noexcept;
    template <bool withLfos>
    void writeCutoffs (int c, const float* filterEnvelope, bool envelopeHolds, const double* lfoValues, int firstRow,
                       int numSamples, const FilterLaneView& lanes, int lane) noexcept;
    template <bool withLfos>
    void renderOscillator (Chain& chain, const double* modulator, const double* pitchLfoValues, double* output,
                           int numSamples) noexcept;
    // LFOs at depth 0 contribute nothing; their phases only jump on by the chunk's length.
    void skipSilentLfos (int numSamples) noexcept;
    void writeChunkInputs (int numSamples, const FilterLaneView& lanes, int firstLane) noexcept;

    // A chunk's work up to the filters, compiled once per instruction set; the voice uses the one
    // chosen when it was made.
    using ChunkInputsRenderer = void (SynthVoice::*) (int, const FilterLaneView&, int) noexcept;
    static ChunkInputsRenderer chunkInputsRendererFor (isa::Path path) noexcept;
    void writeChunkInputsSse2 (int numSamples, const FilterLaneView& lanes, int firstLane) noexcept;
    void writeChunkInputsAvx2 (int numSamples, const FilterLaneView& lanes, int firstLane) noexcept;
    static void updateEnvelope (Envelope& envelope, const std::vector<std::atomic<float>*>& params) noexcept;

    PluginParameters& parameters;
    WaveTableList* waveTables;
    int voiceNumber;

    double velocity = 0.0;
    double baseFrequency = 440.0;
    double noteFrequency = 440.0;
    juce::SmoothedValue<float> glide;
    // The mono glide moves on in steps of this many samples counted from the note-on, so that it
    // sounds the same whatever blocks the host renders in.
    static constexpr int glideStepLength = 32;
    static constexpr double inverseGlideStepFactor = 1.0 / (glideStepLength * 250.0);
    int samplesToGlideStep = 0;
    juce::SmoothedValue<float> ring;
    bool prepared = false;
    bool lfosRestartAtNextBlock = false;
    int sampleRate = 44100;
    double foldThreshold = 1.0; // 1 - wvefront, read per block
    int soundingInChunk = 0;     // the chunk's samples before both amplitude envelopes ended
    std::array<Chain, 2> chains;
    ChunkInputsRenderer chunkInputsRenderer = chunkInputsRendererFor (isa::chosen());
};
