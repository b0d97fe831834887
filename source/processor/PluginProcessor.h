#pragma once

#include "PluginParameters.h"
#include "effects/Chorus.h"
#include "effects/CombFilter.h"
#include "effects/Decimator.h"
#include "effects/Distortion.h"
#include "effects/FeedbackDelay.h"
#include "effects/Phaser.h"
#include "effects/PitchShifter.h"
#include "effects/ReverbTank.h"
#include "effects/Vibrato.h"
#include "processor/EditHistory.h"
#include "processor/EditorSession.h"
#include "processor/HostViewResync.h"
#include "processor/MidiLearn.h"
#include "processor/OnDemandEffect.h"
#include "processor/PresetFile.h"
#include "processor/PresetFileStore.h"
#include "processor/PresetListView.h"
#include "processor/ProgramEditTracker.h"
#include "processor/RenderThreads.h"
#include "processor/VornaSynthProgram.h"
#include "shared/SharedConstants.h"
#include "voice/EffectLfo.h"
#include "voice/VoiceStealingSynthesiser.h"
#include "voice/WaveTableList.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <optional>
#include <vector>

class SynthVoice;

class VornaSynthAudioProcessor : public juce::AudioProcessor,
                                 public juce::AudioProcessorValueTreeState::Listener
{
public:
    VornaSynthAudioProcessor();
    ~VornaSynthAudioProcessor() override;

    const juce::String getName() const override { return "VornaSynth"; }
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    /** Makes the next block play exactly as a new instance would after prepareToPlay with the settings
        last prepared: new voices, effects as new, MIDI controller state, tempo and gains as at the start.
        For an offline renderer that reuses one instance: costs far less than preparing again when
        no effect has run since the last reset. Not while another thread renders. */
    void resetPlaybackState();
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void updateTrackProperties (const TrackProperties& properties) override { editorSession.setTrackName (properties.name); }
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void addListener (juce::AudioProcessorListener* listener) override;
    void removeListener (juce::AudioProcessorListener* listener) override;

    void parameterChanged (const juce::String&, float) override {}

    //==============================================================================
    // Effects network
    struct EffectCount
    {
        int inputCount = 0;
        int pendingCount = 0;
    };

    using EffectFunction = void (VornaSynthAudioProcessor::*) (juce::AudioBuffer<float>&, juce::MidiBuffer&);

    void seyEffectmatrixProcessor (std::vector<std::vector<int>>& matrix);
    void calculaeOnlineEffect (int node);
    void callEfectGraph (int row, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);

    void processBlockIn (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}
    void processBlockOut (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}
    void processBlockReverb (juce::AudioBuffer<float>&, juce::MidiBuffer&);
    void processBlockDleay (juce::AudioBuffer<float>&, juce::MidiBuffer&);
    void processBlockChorus (juce::AudioBuffer<float>&, juce::MidiBuffer&);
    void processBlockPhaser (juce::AudioBuffer<float>&, juce::MidiBuffer&);
    void processBlockDistortion (juce::AudioBuffer<float>&, juce::MidiBuffer&);
    void processBlockDecimator (juce::AudioBuffer<float>&, juce::MidiBuffer&);
    void processBlockVibrato (juce::AudioBuffer<float>&, juce::MidiBuffer&);
    void processBlockTremolo (juce::AudioBuffer<float>&, juce::MidiBuffer&);
    void processBlockPitchShifter (juce::AudioBuffer<float>&, juce::MidiBuffer&);
    void processBlockCombFilter (juce::AudioBuffer<float>&, juce::MidiBuffer&);

    /** Whether an effect that the input node reaches still holds sound above silence::level
        (-140 dBFS) in its memory: delay line, reverb, comb, vibrato and pitch-shifter histories,
        filter states, measured on the memories themselves; a reached chorus or phaser always
        counts as holding sound. Audio thread, or while no other thread renders. */
    bool networkHoldsSound() const noexcept;
    /** Off: every block runs the whole network, silent or not (a reference for resting to match). */
    bool restingAllowed = true;
    /** Blocks in which the whole network rested since construction. */
    std::int64_t blocksRested = 0;

    /** Current raw value of an effect parameter, in its own units. */
    float effectValue (fx::Id id) const noexcept { return effectParams[(size_t) id]->load (std::memory_order_relaxed); }

    //==============================================================================
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState treeState;
    PluginParameters parameters;
    /** Undo and redo of the windows' edits, kept in undoManager; host automation is not recorded. */
    std::unique_ptr<EditHistory> editHistory;
    /** Controllers mapped onto parameters; saved with the state. */
    std::unique_ptr<MidiLearn> midiLearn;

    juce::MidiKeyboardState keyboardState;
    juce::ChangeBroadcaster programChangeBroadcaster;
    EditorSession editorSession;
    VoiceStealingSynthesiser synth;
    WaveTableList waveTables;

    using MyLfo = EffectLfo;
    MyLfo tremoloLfo, vibratoLfo, combFilterLfo;

    std::array<std::atomic<float>*, fx::count> effectParams {};
    std::atomic<float>* connectionParams[numEffectNodes][numEffectNodes] {};
    std::atomic<float>* connectionVolumeParams[numEffectNodes][numEffectNodes] {};
    std::atomic<float>* nodeXParams[numEffectNodes] {};
    std::atomic<float>* nodeYParams[numEffectNodes] {};

    std::vector<std::vector<int>> effectMatrix;
    std::vector<EffectCount> effectCounts;
    std::vector<EffectFunction> effectFunctions;
    std::vector<juce::AudioBuffer<float>> effectBuffers;
    float lastConnectionGain[numEffectNodes][numEffectNodes] {};
    std::atomic<bool> matrixChanged { false };

    // Render cycle
    int blockSize = 0;
    int processChannels = 2;
    double hostTempo = 120.0;
    // The block's first sample on the host's timeline while its transport rolls; otherwise the
    // sample after the block before. Effects that step in groups of samples count them on it, so
    // that their groups do not move with the host's block boundaries.
    juce::int64 blockPosition = 0;
    int pieceStart = 0; // of the host's block, while a longer block renders in pieces
    // What prepareToPlay was last given; before that, a voice's own defaults, so that voices built
    // by the editor's mono switch before the host prepares are still sound.
    double preparedSampleRate = 44100.0;
    int maxBlockSize = 512;
    float previousMix = 1.0f;
    float previousMasterVolume = 0.5f;
    // Set by prepareToPlay: the next block starts every gain (connections, mix, master volume) at
    // its current value, since nothing played before it that a ramp would have to join.
    bool gainsStartAtTarget = false;
    // Set once an effect has processed a block: its state then differs from a new instance's.
    bool effectsHaveRun = false;

    // Display feeds, read by the editor's displays on the message thread
    juce::AudioBuffer<float> scopeBuffer { 1, 1024 };
    int scopeWriteIndex = 0;
    std::atomic<float> clipPeak { 0.0f };
    float spectrumFifo[1024] {};
    int spectrumFifoIndex = 0;
    float spectrumData[2048] {};
    std::atomic<bool> spectrumBlockReady { false };

    // Effect state. The four with memories of seconds get them only once wired (OnDemandEffect).
    OnDemandEffect<FeedbackDelay> delay;
    ReverbTank reverb;
    ReverbTank::Settings reverbSettings;
    Chorus chorus;
    juce::SmoothedValue<float> chorusCentreDelay;  // milliseconds, follows "CHORUSDELAY"
    Phaser phaser;
    Distortion distortion;
    Decimator decimator;
    OnDemandEffect<Vibrato> vibrato;
    OnDemandEffect<PitchShifter> pitchShifter;
    OnDemandEffect<CombFilter> combFilter;

    /** Whether the effect of a node has its memory; only the delay, vibrato, pitch shifter and comb
        filter can lack it, until they are first wired. Any thread. */
    bool effectMemoryReady (int node) const noexcept;
    /** Gives every effect that the connection parameters wire from the input node the memory it
        lacks. Called on every change of the wiring off the audio thread (preparing, state restores,
        program changes, the windows' edits); wiring that host automation changes on the audio
        thread is served from the message thread a moment later. Never on the audio thread. */
    void makeMemoryForWiredEffects();

    /** Replaces the six voices, each prepared before the audio thread can render it. In mono mode
        (`syhthMono`) the synthesiser plays one of them, following the switch however it changes. */
    void rebuildVoices();
    static constexpr int numVoices = 6;

    /** Makes the voices' noise reproducible: every voice, now and after any rebuild, restarts its noise
        from a generator derived from seed and its voice number. Without a call, noise is seeded from the
        system generator as each voice is built. Message thread, not while playing. */
    void seedRandomSources (juce::int64 seed);
    /** Back to unseeded noise, as in a new instance, for voices built from now on. */
    void forgetRandomSeed() noexcept { randomSeed.reset(); }

    // Hands the phaser parameters to the phaser; once per block and at prepare.
    void updatePhaserSettings() noexcept;
    // The parts of preparing that start an effect at the current parameter values.
    void startChorusAtSettings() noexcept;
    void startPhaserAtSettings() noexcept;

    //==============================================================================
    // Presets, programs and randomiser

    /** The preset list in file order: host program i (i >= 1) is programs[i - 1], program 0 is "Init".
        Changed only on the message thread, under programsLock; other threads read it under the lock. */
    std::vector<VornaSynthProgram> programs;
    juce::CriticalSection programsLock;
    /** The last program applied by setCurrentProgram; 0 after construction. */
    std::atomic<int> currentProgram { 0 };
    /** Whether the sound was edited since that program was applied; saved with the state. */
    ProgramEditTracker programEdits { treeState, programChangeBroadcaster, currentProgram };
    /** Ids the randomiser leaves alone (message thread only). */
    std::vector<juce::String> randomizeFilterList;
    /** Where the preset list is read from and saved to, fixed at construction. */
    const PresetFile::Location presetFileLocation = PresetFile::defaultLocation();

    /** Fills programs from the preset file (called once, by the constructor). What could not be
        read is told to the preset view when it comes, and kept in lastPresetFileMessage. */
    void readPresetToFileJSON();
    /** Writes programs as the whole list to the preset file, under its lock; false when it could
        not be written (the user is told). */
    bool writePresetToFileJSON();

    // Preset actions of the preset bar (message thread). Each re-reads the preset file under its
    // lock, applies only its own change to the list found there, writes it, and takes that list.
    // A failed change leaves the list and the file as they were and tells the preset view why.
    /** Appends the current sound as a preset named `name`, selects it and returns its program
        number; 0 when it could not be saved. */
    int saveCurrentSoundAsPreset (const juce::String& name);
    /** Removes the current preset, never the last remaining one, and applies the one now in its place
        (the previous one when the last of the list was removed). */
    void deleteCurrentPreset();
    /** Replaces the list with the 49 factory presets; applies nothing and keeps currentProgram. */
    void resetToFactoryPresets();
    /** The 49 factory presets, built with this processor's parameter defaults. */
    std::vector<VornaSynthProgram> buildFactoryPresets() const;

    /** Takes the list from the preset file if another instance changed it (message thread; a
        timer calls it every second). */
    void followPresetFile();
    /** The last problem with the preset file, as told to the user; empty if there was none. */
    juce::String lastPresetFileMessage() const;

    /** New random values for the synthesiser parameters not listed in randomizeFilterList (message thread). */
    void randomizeParam();
    /** The same, drawing from the given generator (a seeded one makes the result reproducible). */
    void randomizeParam (juce::Random& random);
    /** add = true appends id to randomizeFilterList; add = false removes its first occurrence. */
    void addRandomizeFilter (juce::String id, bool add);

    /** The view told about list changes and program selections (message thread); nullptr for none. */
    void setPresetListView (PresetListView* view);
    /** Delivers now a view update that a program change on another thread has queued (message thread). */
    void flushPresetListView() { presetListViewUpdater.handleUpdateNowIfNeeded(); }

private:
    std::optional<juce::int64> randomSeed;
    void seedVoice (SynthVoice& voice, int voiceNumber) noexcept;

    void updatePresetListView (bool listChanged, int selectedProgram);

    struct PresetListViewUpdater : public juce::AsyncUpdater
    {
        explicit PresetListViewUpdater (VornaSynthAudioProcessor& p) : owner (p) {}
        void handleAsyncUpdate() override;

        VornaSynthAudioProcessor& owner;
        std::atomic<bool> pendingListChange { false };
        std::atomic<int> pendingSelection { 0 };
    };

    PresetListView* presetListView = nullptr;
    PresetListViewUpdater presetListViewUpdater { *this };

    // The MIDI of one piece of a block longer than prepared, and of all pieces rendered so far.
    // Room for far more events than a block carries, so that splitting a block never allocates.
    static constexpr size_t pieceMidiBytes = 32768;
    juce::MidiBuffer pieceMidi, pieceMidiOut;

    juce::String presetFileMessage;
    bool presetFileMessageShown = true;
    PresetFile::FileStamp presetFileStamp;
    void tellPresetFileProblem (const juce::String& message);
    void takePresetList (std::vector<VornaSynthProgram> list);
    void presetListChangedInFile (const PresetFile::ChangeOutcome& outcome);

    struct PresetFileWatcher : public juce::Timer
    {
        explicit PresetFileWatcher (VornaSynthAudioProcessor& p) : owner (p) {}
        void timerCallback() override { owner.followPresetFile(); }

        VornaSynthAudioProcessor& owner;
    };

    PresetFileWatcher presetFileWatcher { *this };

    // Wiring changed on the audio thread finds an effect without memory: the audio thread raises
    // effectMemoryWanted and a message-thread timer makes it. Until it arrives the node is silent;
    // it then joins faded in over one block.
    std::atomic<bool> effectMemoryWanted { false };
    // Set on the audio thread while processBlock runs.
    std::atomic<bool> renderingNow { false };
    // Above 0 while a program, a state or a matrix is being written: the connections are then
    // looked at once, at the end, not after each of the 144.
    std::atomic<int> wiringWrites { 0 };
    std::array<bool, numEffectNodes> fadingIn {};
    RenderThreads renderThreads;

    struct EffectMemoryMaker : public juce::Timer
    {
        explicit EffectMemoryMaker (VornaSynthAudioProcessor& p) : owner (p) {}
        void timerCallback() override;

        VornaSynthAudioProcessor& owner;
    };

    EffectMemoryMaker effectMemoryMaker { *this };

    // Hears every change of a connection parameter on the thread that makes it, so that wiring set
    // by a host or a tool off the audio thread has its memory before the next block.
    struct WiringWatch : public juce::AudioProcessorParameter::Listener
    {
        explicit WiringWatch (VornaSynthAudioProcessor& p) : owner (p) {}
        void parameterValueChanged (int, float) override { owner.connectionParameterChanged(); }
        void parameterGestureChanged (int, bool) override {}

        VornaSynthAudioProcessor& owner;
    };

    WiringWatch wiringWatch { *this };

    // Writes the wiring in one go, then gives the effects it wires their memory where this thread may.
    template <typename Write>
    void writeWiring (Write&& write)
    {
        ++wiringWrites;
        write();
        --wiringWrites;
        if (mayMakeEffectMemoryHere())
            makeMemoryForWiredEffects();
    }

    void connectionParameterChanged();

    std::array<bool, numEffectNodes> nodesWiredFromInput() const noexcept;
    bool mayMakeEffectMemoryHere() const;
    void startEffectMemoryMaker();
    void askForMissingEffectMemory() noexcept;
    void waitForEffectMemory (int node) noexcept;
    void fadeInIfJoining (int node) noexcept;
    void runOrRestReadyEffect (int node, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);

    // Re-announces every parameter to the format wrappers after a restore or a program change.
    HostViewResync hostViewResync { *this };

    void registerEffectParameters();
    void registerNetworkParameters();
    void prepareNodeBuffers (int samplesPerBlock);
    void prepareEffects (double sampleRate, int samplesPerBlock);
    void resetEffectsToNew();

    // The connections as the parameters last asked for them; effectMatrix is the same without the
    // connections that would close a loop.
    int requestedConnections[numEffectNodes][numEffectNodes] {};
    enum class NodeVisit : char { notYet, onWalk, done };
    using NodeVisits = std::array<NodeVisit, numEffectNodes>;

    bool connectionParamsChanged() const noexcept;
    void rebuildEffectMatrix() noexcept;
    void leaveOutLoopClosingConnections (int node, NodeVisits& visits) noexcept;
    // A block no longer than prepared, or one piece of a longer block.
    void renderPreparedLength (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    void renderInPieces (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    // The host's tempo, and where the block lies on its timeline (blockPosition).
    void readPlayHead();
    void evaluateNetwork (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);

    // Resting: a block whose dry signal is silent while every reached effect can rest costs only
    // the bookkeeping that keeps the next block as it would have been; inside a running network,
    // each effect whose input is silent and that can rest is skipped.
    std::array<float, fx::count> lastEffectValues {};
    double lastTempo = 0.0;
    std::array<std::int64_t, numEffectNodes> samplesSinceSettingChange {};
    void noteEffectSettingChanges() noexcept;
    bool isReached (int node) const noexcept { return effectCounts[(size_t) node].inputCount > 0; }
    bool effectMemoryQuiet (int node) const noexcept;
    bool effectSettled (int node) const noexcept;
    bool canRest (int node) const noexcept { return effectMemoryQuiet (node) && effectSettled (node); }
    // Rests an effect for the block; its LFO phases join the group, which finishResting moves on.
    void restEffect (int node, PhaseGroup& lfoPhases) noexcept;
    void finishResting (PhaseGroup& lfoPhases) noexcept;
    // An effect whose wet share is off passes its input as its dry path alone would, without running;
    // its memory is emptied once, so raising the wet share again starts it from silence.
    std::array<bool, numEffectNodes> memoryEmptiedWhileWetOff {};
    bool wetIsOff (int node) const noexcept;
    void passDryOnly (int node) noexcept;
    void runOrRestEffect (int node, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    bool networkCanRest (const juce::AudioBuffer<float>& dry) const noexcept;
    void restNetwork (juce::AudioBuffer<float>& buffer) noexcept;

    float delayTargetSeconds() const noexcept;
    PitchShifter::Settings pitchShifterSettings() const noexcept;
    void setUpTremoloLfo() noexcept;
    void setUpVibratoLfo() noexcept;
    void setUpCombFilterLfo() noexcept;
    void mixDryWet (juce::AudioBuffer<float>& buffer);
    void clipOutput (juce::AudioBuffer<float>& buffer);
    void feedDisplays (const juce::AudioBuffer<float>& buffer);

    void prepareReverb (double sampleRate, int samplesPerBlock);
    void prepareDelay (double sampleRate, int samplesPerBlock);
    void prepareChorus (double sampleRate, int samplesPerBlock);
    void preparePhaser (double sampleRate, int samplesPerBlock);
    void prepareDistortion (double sampleRate, int samplesPerBlock);
    void prepareDecimator (double sampleRate, int samplesPerBlock);
    void prepareVibrato (double sampleRate, int samplesPerBlock);
    void prepareTremolo (double sampleRate, int samplesPerBlock);
    void preparePitchShifter (double sampleRate, int samplesPerBlock);
    void prepareCombFilter (double sampleRate, int samplesPerBlock);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VornaSynthAudioProcessor)
};
