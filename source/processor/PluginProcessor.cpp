/*
 * Registers the parameters, builds the voices and the effect network, and renders the host's
 * blocks through them. processBlock applies mapped controllers, then renders the block whole or in
 * pieces. For each, the synthesiser's voices fill the buffer, the effect graph works on a copy of
 * it, and the dry/wet mix, master volume, clipping and displays follow in that order. Parameter
 * values reach the audio code through raw atomic pointers collected at registration, and
 * matrixChanged asks the next block to rebuild the routing. prepareToPlay has to run before any
 * block, as it sizes the node buffers and sets the length limit that rendering relies on.
 */
#include "PluginProcessor.h"
#include "EarRange.h"
#include "ParameterNames.h"

#include "editor/PluginEditor.h"
#include "processor/FiniteParameter.h"
#include "shared/EffectNodes.h"
#include "voice/SynthSound.h"
#include "voice/SynthVoice.h"

#include <cmath>

VornaSynthAudioProcessor::VornaSynthAudioProcessor()
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      // The state tree would record every value, host automation included, in the undo history:
      // the history records the windows' gestures itself (EditHistory).
      treeState (*this, nullptr),
      parameters (&treeState)
{
    // A new buffer holds whatever its memory held; the editor's scope may draw it before the first block.
    scopeBuffer.clear();
    pieceMidi.ensureSize (pieceMidiBytes);
    pieceMidiOut.ensureSize (pieceMidiBytes);

    registerEffectParameters();
    registerNetworkParameters();
    parameters.createAllParameters();
    // monoParam starts as nullptr, so it is handed on only after the parameters are created.
    synth.followMonoSwitch (parameters.monoParam);

    // JUCE requires every parameter to be registered before the state tree becomes valid, so a new
    // parameter has to be added above this point.
    treeState.state = juce::ValueTree ("KelvSynth");
    // The history receives the parameter list, so it is made after registration. Its callback
    // marks the routing stale, since a connection may be among the values it changed, and notifies
    // the listeners of the broadcaster.
    editHistory = std::make_unique<EditHistory> (undoManager, getParameters(), [this] {
        matrixChanged = true;
        programChangeBroadcaster.sendChangeMessage();
    });
    // processBlock uses midiLearn without a null check, so it has to exist before the first block.
    midiLearn = std::make_unique<MidiLearn> (treeState);

    synth.clearSounds();
    synth.addSound (new SynthSound());

    currentProgram = 0;
    readPresetToFileJSON();

    effectMatrix.assign (numEffectNodes, std::vector<int> (numEffectNodes, 0));
    effectCounts.assign (numEffectNodes, EffectCount {});
    for (const auto& node : effectProcessData)
        effectFunctions.push_back (node.process);

    // The routing follows the saved connection parameters from the first block on.
    matrixChanged = true;
    startEffectMemoryMaker();
}

VornaSynthAudioProcessor::~VornaSynthAudioProcessor() = default;

// The row order of the registration table is the order in which these parameters are added, while
// effectParams is indexed by spec.id, so the two orders need not agree.
void VornaSynthAudioProcessor::registerEffectParameters()
{
    for (const auto& spec : effectParamRegistration)
    {
        const auto& id = valueTreeNames[spec.id];
        const juce::ParameterID parameterId { id, 1 };
        const auto name = ParameterNames::hostName (id);
        std::unique_ptr<juce::RangedAudioParameter> parameter;

        switch (spec.kind)
        {
            case EffectParamKind::Float:
            case EffectParamKind::Cutoff:
            {
                // The cutoff kind moves in whole units over a skewed range; other floats ask for
                // steps of 0.01 and take whatever range EarRange returns. The text attributes get
                // the resulting range, not the limits in the table.
                const auto range = spec.kind == EffectParamKind::Cutoff
                                       ? juce::NormalisableRange<float> (spec.minimum, spec.maximum, 1.0f, effectCutoffSkew)
                                       : EarRange::forParameter (id, { spec.minimum, spec.maximum, 0.01f });
                parameter = std::make_unique<FiniteFloatParameter> (parameterId, name, range, spec.defaultValue,
                                                                         ParameterNames::floatAttributes (id, range));
                break;
            }
            case EffectParamKind::Int:
                parameter = std::make_unique<FiniteIntParameter> (parameterId, name, (int) spec.minimum, (int) spec.maximum,
                                                                       (int) spec.defaultValue, ParameterNames::intAttributes (id));
                break;
            // The default is an index into the list, and the list pointer is dereferenced, so a
            // row of this kind must supply its choices.
            case EffectParamKind::Choice:
                parameter = std::make_unique<FiniteChoiceParameter> (parameterId, name, *spec.choices, (int) spec.defaultValue);
                break;
            case EffectParamKind::Bool:
                parameter = std::make_unique<FiniteBoolParameter> (parameterId, name, spec.defaultValue != 0.0f);
                break;
        }

        // The move leaves parameter empty, hence the lookup by id afterwards. The pointer stays
        // usable for as long as treeState lives.
        treeState.createAndAddParameter (std::move (parameter));
        effectParams[(size_t) spec.id] = treeState.getRawParameterValue (id);
    }
}

// Gives each ordered pair of nodes a volume and an on/off switch, and each node a position. For 12
// nodes that makes 144 volumes, 144 switches and 24 coordinates.
void VornaSynthAudioProcessor::registerNetworkParameters()
{
    auto addInt = [this] (const juce::String& id, int maximum, int defaultValue) {
        treeState.createAndAddParameter (std::make_unique<FiniteIntParameter> (
            juce::ParameterID { id, 1 }, ParameterNames::hostName (id), 0, maximum, defaultValue, ParameterNames::intAttributes (id)));
        return treeState.getRawParameterValue (id);
    };

    for (int i = 0; i < numEffectNodes; ++i)
    {
        for (int j = 0; j < numEffectNodes; ++j)
        {
            const auto volumeId = connectionVolumeId (i, j);
            // A volume stops at 0.01 and never reaches zero; whether a wire exists is carried by
            // the separate connection parameter.
            const juce::NormalisableRange<float> volumeRange (0.01f, 1.0f, 0.01f);
            treeState.createAndAddParameter (std::make_unique<FiniteFloatParameter> (
                juce::ParameterID { volumeId, 1 }, ParameterNames::hostName (volumeId), volumeRange, 0.95f,
                ParameterNames::floatAttributes (volumeId, volumeRange)));
            connectionVolumeParams[i][j] = treeState.getRawParameterValue (volumeId);

            // Only the wire from input to output starts connected, so the default routing passes
            // through no effect.
            const int connected = (i == inputNode && j == outputNode) ? 1 : 0;
            connectionParams[i][j] = addInt (connectionId (i, j), 1, connected);
            treeState.getParameter (connectionId (i, j))->addListener (&wiringWatch);
        }
    }

    for (int n = 0; n < numEffectNodes; ++n)
    {
        // The default places the nodes in a row 70 apart: node 0 at x = 70, node 3 at 280. The two
        // end nodes sit higher, at y = 50 instead of 250.
        nodeXParams[n] = addInt (EffectCoordXStr + juce::String (n), 10000, 70 * n + 70);
        const bool endNode = (n == inputNode || n == outputNode);
        nodeYParams[n] = addInt (EffectCoordYStr + juce::String (n), 10000, endNode ? 50 : 250);
    }
}

//==============================================================================
void VornaSynthAudioProcessor::prepareToPlay (double newSampleRate, int samplesPerBlock)
{
    preparedSampleRate = newSampleRate;
    // The lower limit of 1 matters to renderInPieces, which advances by maxBlockSize: with 0 its
    // loop would never end.
    maxBlockSize = juce::jmax (1, samplesPerBlock);

    // The rate is set before the voices are rebuilt, because JUCE's synthesiser passes its current
    // rate to each voice added to it.
    synth.setCurrentPlaybackSampleRate (newSampleRate);
    rebuildVoices();

    scopeWriteIndex = 0;

    prepareEffects (newSampleRate, maxBlockSize);
    prepareNodeBuffers (maxBlockSize);
    // The first block then starts its gain ramps at the current settings instead of gliding from
    // values left by an earlier run.
    gainsStartAtTarget = true;
}

void VornaSynthAudioProcessor::prepareEffects (double newSampleRate, int samplesPerBlock)
{
    prepareDelay (newSampleRate, samplesPerBlock);
    prepareReverb (newSampleRate, samplesPerBlock);
    prepareChorus (newSampleRate, samplesPerBlock);
    preparePhaser (newSampleRate, samplesPerBlock);
    prepareDistortion (newSampleRate, samplesPerBlock);
    prepareDecimator (newSampleRate, samplesPerBlock);
    prepareVibrato (newSampleRate, samplesPerBlock);
    prepareTremolo (newSampleRate, samplesPerBlock);
    preparePitchShifter (newSampleRate, samplesPerBlock);
    prepareCombFilter (newSampleRate, samplesPerBlock);

    // The oscillators are always prepared for two channels, whatever the output layout.
    const juce::dsp::ProcessSpec lfoSpec { newSampleRate, (juce::uint32) samplesPerBlock, 2 };
    for (auto* lfo : { &tremoloLfo, &vibratoLfo, &combFilterLfo })
        lfo->setParamaters (lfoSpec);

    samplesSinceSettingChange.fill (0); // every glide starts again
    memoryEmptiedWhileWetOff.fill (false);
    fadingIn.fill (false);
}

// Returns voices, effects, tempo and displays to their starting state at the rate and block length
// last prepared. It allocates and replaces objects, so it belongs off the audio thread and between
// renders.
void VornaSynthAudioProcessor::resetPlaybackState()
{
    synth.resetControllers();
    keyboardState.reset();
    rebuildVoices();

    // Effects that have not run are as new and need only the start values a prepare takes from the
    // parameters; only a render that ran one pays for rebuilding them.
    if (effectsHaveRun)
    {
        resetEffectsToNew();
    }
    else
    {
        startChorusAtSettings();
        startPhaserAtSettings();
        prepareDistortion (preparedSampleRate, maxBlockSize);
        makeMemoryForWiredEffects();
    }

    // readPlayHead leaves the tempo alone when there is no play head, so without this an earlier
    // host tempo would live on.
    hostTempo = 120.0;
    parameters.wholeNotesPerSecond = PluginParameters::defaultWholeNotesPerSecond;
    scopeWriteIndex = 0;
    prepareNodeBuffers (maxBlockSize);
    gainsStartAtTarget = true;
}

// Must not overlap a render: drop() deletes effects that a running block could still be using.
void VornaSynthAudioProcessor::resetEffectsToNew()
{
    // Some effects keep filter states, smoothers and phases across prepares on purpose, so a
    // prepare alone would not make them new: they are replaced, then prepared.
    delay.drop();
    reverbSettings = {};
    reverb.setSettings (reverbSettings);
    chorus = Chorus();
    chorusCentreDelay = juce::SmoothedValue<float>();
    phaser = Phaser();
    distortion = Distortion();
    decimator = Decimator();
    vibrato.drop();
    pitchShifter.drop();
    combFilter.drop();
    for (auto* lfo : { &tremoloLfo, &vibratoLfo, &combFilterLfo })
        *lfo = MyLfo();

    // Comes after the replacements, since the new objects have neither sample rate nor block size
    // until they are prepared.
    prepareEffects (preparedSampleRate, maxBlockSize);
    effectsHaveRun = false;
}

// Voices are built, prepared and seeded before the lock is taken, so the audio thread can be held
// up only by the swap and not by their construction.
void VornaSynthAudioProcessor::rebuildVoices()
{
    std::vector<std::unique_ptr<SynthVoice>> voices;
    for (int i = 0; i < numVoices; ++i)
    {
        voices.push_back (std::make_unique<SynthVoice> (&waveTables, parameters, i));
        voices.back()->prepare_to_play (preparedSampleRate, maxBlockSize);
        seedVoice (*voices.back(), i);
    }

    // One hold of the lock for the whole swap: the audio thread sees the old voices or the new ones.
    const juce::ScopedLock lock (synth.getLock());
    synth.clearVoices();
    // The synthesiser takes ownership of each voice through release(); the local vector is left
    // holding null pointers.
    for (auto& voice : voices)
        synth.addVoice (voice.release());
    synth.voicesReplaced();
}

// The seed is remembered as well as applied, so voices made by a later rebuildVoices get the same
// noise seeds again.
void VornaSynthAudioProcessor::seedRandomSources (juce::int64 seed)
{
    randomSeed = seed;
    const juce::ScopedLock lock (synth.getLock());
    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<SynthVoice*> (synth.getVoice (i)))
            seedVoice (*voice, i);
}

void VornaSynthAudioProcessor::seedVoice (SynthVoice& voice, int voiceNumber) noexcept
{
    // A fresh generator from the same seed yields the same first number N on each call, so voice 0
    // gets N and voice 3 gets N + 3, whatever the order of the calls. Without a seed the voice is
    // left as constructed.
    if (randomSeed.has_value())
        voice.seedNoise (juce::Random (*randomSeed).nextInt64() + voiceNumber);
}

// Allocates one stereo buffer per network node at the full prepared length; shorter blocks use
// only its beginning.
void VornaSynthAudioProcessor::prepareNodeBuffers (int samplesPerBlock)
{
    effectBuffers.resize (effectProcessData.size());
    for (auto& nodeBuffer : effectBuffers)
    {
        nodeBuffer.setSize (2, samplesPerBlock);
        nodeBuffer.clear();
    }
}

void VornaSynthAudioProcessor::addListener (juce::AudioProcessorListener* listener)
{
    juce::AudioProcessor::addListener (listener);
    hostViewResync.addListener (listener);
}

void VornaSynthAudioProcessor::removeListener (juce::AudioProcessorListener* listener)
{
    // The order matters: applyUnheard takes its listeners off the base class and puts them back
    // while holding its lock. Leaving hostViewResync first waits for that to finish, so the base
    // removal is final. The other way round, a running applyUnheard could add the listener back.
    hostViewResync.removeListener (listener);
    juce::AudioProcessor::removeListener (listener);
}

bool VornaSynthAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& out = layouts.getMainOutputChannelSet();
    return out == juce::AudioChannelSet::mono() || out == juce::AudioChannelSet::stereo();
}

juce::AudioProcessorEditor* VornaSynthAudioProcessor::createEditor()
{
    return new VornaSynthAudioProcessorEditor (*this);
}

//==============================================================================
void VornaSynthAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    renderThreads.noteCurrentThread();
    renderingNow.store (true, std::memory_order_relaxed);
    // Runs once on the whole host block, before any split, so a controller's new value already
    // applies to the first sample.
    midiLearn->handle (midi);

    if (buffer.getNumSamples() <= maxBlockSize)
        renderPreparedLength (buffer, midi);
    else
        renderInPieces (buffer, midi);

    renderingNow.store (false, std::memory_order_relaxed);
}

void VornaSynthAudioProcessor::renderInPieces (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // Some hosts hand over more samples than they announced (offline bounces, a block size change racing
    // a process call). The node buffers hold only the announced length, so the block is rendered in
    // pieces of that length, exactly as if the host had split it. The piece buffers refer to the host's
    // channels, and the MIDI buffers were reserved at construction: nothing is allocated here.
    const int total = buffer.getNumSamples();
    pieceMidiOut.clear();

    // With 1200 samples and a prepared length of 512, the pieces start at 0, 512 and 1024 and hold
    // 512, 512 and 176 samples.
    for (int start = 0; start < total; start += maxBlockSize)
    {
        const int length = juce::jmin (maxBlockSize, total - start);
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);

        pieceMidi.clear();
        // Event times become relative to the piece: an event at sample 600 lands at 88 in the
        // piece that starts at 512.
        pieceMidi.addEvents (midi, start, length, -start);
        // The play head reports the position of the whole host block; readPlayHead adds this
        // offset to it.
        pieceStart = start;
        renderPreparedLength (piece, pieceMidi);
        // Collected after rendering, because the keyboard state may have added notes to pieceMidi,
        // and shifted back to block time.
        pieceMidiOut.addEvents (pieceMidi, 0, length, start);
    }

    pieceStart = 0;
    // The host's events are replaced only after the last piece, since every piece reads from them.
    // A length of -1 copies everything.
    midi.clear();
    midi.addEvents (pieceMidiOut, 0, -1, 0);
}

void VornaSynthAudioProcessor::renderPreparedLength (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    blockSize = buffer.getNumSamples();
    // The node buffers have two channels, so at most two are processed.
    processChannels = juce::jmin (buffer.getNumChannels(), 2);

    // The routing is checked only here, before anything is rendered, so a wiring change takes
    // effect at a block boundary.
    if (matrixChanged.load() || connectionParamsChanged())
        rebuildEffectMatrix();
    askForMissingEffectMemory();

    if (gainsStartAtTarget)
    {
        // Makes both ramps flat: with a volume of 0.8 the first one runs from 0.8 to 0.8.
        previousMix = effectValue (fx::EFFECTDRYWET);
        previousMasterVolume = parameters.algorithmParams[4]->load();
    }

    // Comes before the synthesiser so that notes played on the on-screen keyboard are merged into
    // midi and sound in this block.
    keyboardState.processNextMidiBuffer (midi, 0, blockSize, true);

    // The synthesiser adds to what the buffer holds, so whatever the host left in it has to go
    // first.
    buffer.clear();
    synth.renderNextBlock (buffer, midi, 0, blockSize);

    // The effects see this tempo in the current block; the voices, already rendered, see it in the
    // next.
    readPlayHead();
    noteEffectSettingChanges();
    if (networkCanRest (buffer))
    {
        restNetwork (buffer);
    }
    else
    {
        evaluateNetwork (buffer, midi);
        mixDryWet (buffer);
    }

    const float masterVolume = parameters.algorithmParams[4]->load();
    buffer.applyGainRamp (0, blockSize, previousMasterVolume, masterVolume);
    if (! buffer.hasBeenCleared()) // a rested block is silent
        clipOutput (buffer);
    previousMasterVolume = masterVolume;

    // Comes after volume and clipping, so the displays show the signal the host receives.
    feedDisplays (buffer);
    previousMix = effectValue (fx::EFFECTDRYWET);
    blockPosition += blockSize; // where the next block follows on, unless the host's timeline says otherwise
    gainsStartAtTarget = false;
    hostViewResync.blockProcessed();
}

// Without a play head, tempo and position stay as they were. With one that reports no tempo, 120
// BPM is used, and a reported tempo of 0 is ignored.
void VornaSynthAudioProcessor::readPlayHead()
{
    auto* head = getPlayHead();
    if (head == nullptr)
        return;

    double tempo = 120.0;
    if (const auto position = head->getPosition())
    {
        if (const auto bpm = position->getBpm())
            tempo = *bpm;
        // While the transport is stopped, blockPosition keeps counting rendered samples instead of
        // following the host.
        if (position->getIsPlaying())
            if (const auto time = position->getTimeInSamples())
                blockPosition = *time + pieceStart;
    }

    if (tempo == 0.0)
        return;

    hostTempo = tempo;
    // A beat counts as a quarter of a whole note: 120 BPM gives 2 beats and so 0.5 whole notes per
    // second, 90 BPM gives 0.375.
    parameters.wholeNotesPerSecond = ((float) tempo / 60.0f) * 0.25f;
}

void VornaSynthAudioProcessor::evaluateNetwork (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // A node that no wire reaches then holds silence, not the samples of the previous block.
    for (auto& nodeBuffer : effectBuffers)
        nodeBuffer.clear();

    for (int c = 0; c < processChannels; ++c)
        effectBuffers[inputNode].copyFrom (c, 0, buffer, c, 0, blockSize);

    // From here on the dry signal exists only in the input node's buffer, where mixDryWet picks it
    // up.
    buffer.clear();

    // Each walk starts from the full input counts, so nothing left over from the previous block
    // carries into this one.
    for (auto& count : effectCounts)
        count.pendingCount = count.inputCount;

    callEfectGraph (inputNode, buffer, midi);
}

void VornaSynthAudioProcessor::mixDryWet (juce::AudioBuffer<float>& buffer)
{
    const float mix = effectValue (fx::EFFECTDRYWET);
    const auto& wet = effectBuffers[outputNode];
    const auto& dry = effectBuffers[inputNode];

    // The wet signal overwrites the buffer and the dry one is then added, so the loops cannot
    // change places. The gains sum to 1 at every sample: for a mix going from 0.2 to 0.6, wet
    // ramps 0.2 to 0.6 and dry 0.8 to 0.4.
    for (int c = 0; c < processChannels; ++c)
        buffer.copyFromWithRamp (c, 0, wet.getReadPointer (c), blockSize, previousMix, mix);

    for (int c = 0; c < processChannels; ++c)
        buffer.addFromWithRamp (c, 0, dry.getReadPointer (c), blockSize, 1.0f - previousMix, 1.0f - mix);
}

void VornaSynthAudioProcessor::clipOutput (juce::AudioBuffer<float>& buffer)
{
    // Starts from the stored peak, so a quieter block does not lower it. The peak is the amount
    // beyond full scale: a sample of 1.5 is output as 1.0 and counts as 0.5.
    float peak = clipPeak.load (std::memory_order_relaxed);

    for (int c = 0; c < processChannels; ++c)
    {
        auto* samples = buffer.getWritePointer (c);
        for (int i = 0; i < blockSize; ++i)
        {
            const float x = samples[i];
            // Has to be tested first: NaN fails both range comparisons below and would pass
            // through unchanged.
            if (! std::isfinite (x))
            {
                // A host must never receive NaN or infinity: silence the sample and show it as a full-scale clip.
                samples[i] = 0.0f;
                peak = juce::jmax (peak, 1.0f);
            }
            else if (x < -1.0f)
            {
                samples[i] = -1.0f;
                peak = juce::jmax (peak, -1.0f - x);
            }
            else if (x > 1.0f)
            {
                samples[i] = 1.0f;
                peak = juce::jmax (peak, x - 1.0f);
            }
        }
    }

    clipPeak.store (peak, std::memory_order_relaxed);
}

void VornaSynthAudioProcessor::feedDisplays (const juce::AudioBuffer<float>& buffer)
{
    const auto* samples = buffer.getReadPointer (0);
    auto* scope = scopeBuffer.getWritePointer (0);
    const int scopeSize = scopeBuffer.getNumSamples();

    // Both rings are written in runs up to their ends.
    for (int i = 0; i < blockSize;)
    {
        // scopeWriteIndex is the sample written last, so writing resumes one further on. In a ring
        // of 1000 with the index at 989, a block of 64 fills 990 to 999, then 0 to 53, and leaves
        // the index at 53.
        const int first = scopeWriteIndex + 1 < scopeSize ? scopeWriteIndex + 1 : 0;
        const int run = std::min (blockSize - i, scopeSize - first);
        juce::FloatVectorOperations::copyWithMultiply (scope + first, samples + i, 3.0f, run);
        scopeWriteIndex = first + run - 1;
        i += run;
    }

    constexpr int fifoSize = 1024;
    for (int i = 0; i < blockSize;)
    {
        if (spectrumFifoIndex == fifoSize)
        {
            // While the flag is still set, the reader owns spectrumData; the full 1024 samples are
            // then dropped instead of overwriting it. The flag is raised only after the copy is
            // complete.
            if (! spectrumBlockReady.load())
            {
                std::copy (spectrumFifo, spectrumFifo + fifoSize, spectrumData);
                std::fill (spectrumData + fifoSize, spectrumData + 2 * fifoSize, 0.0f);
                spectrumBlockReady.store (true);
            }
            spectrumFifoIndex = 0;
        }
        // The run ends at the end of the fifo, so the index stops at exactly 1024 and the equality
        // test above catches it.
        const int run = std::min (blockSize - i, fifoSize - spectrumFifoIndex);
        std::copy (samples + i, samples + i + run, spectrumFifo + spectrumFifoIndex);
        spectrumFifoIndex += run;
        i += run;
    }
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VornaSynthAudioProcessor();
}
