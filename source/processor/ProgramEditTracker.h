#pragma once

// Whether the sound still is the program last applied, or was edited since: the preset bar marks an
// edited program, and the mark and the program number go with the instance's state.

#include "processor/VornaSynthProgram.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <optional>

class ProgramEditTracker : public juce::ChangeBroadcaster,
                           private juce::ChangeListener,
                           private juce::ValueTree::Listener,
                           private juce::AsyncUpdater
{
public:
    /** Listens to programApplied (sent after each applied program) and to the state's parameter tree. */
    ProgramEditTracker (juce::AudioProcessorValueTreeState& state, juce::ChangeBroadcaster& programApplied,
                        std::atomic<int>& currentProgram);
    ~ProgramEditTracker() override;

    /** True once a parameter the program stores differs from the value the program gave it. */
    bool isModified() const noexcept { return modified; }

    /** Adds the current program and the mark to a state about to be saved. */
    void writeTo (juce::XmlElement& savedState) const;
    /** Takes the program and the mark back from a state whose parameters were just restored; a state
        without them names no program. */
    void restoreFrom (const juce::XmlElement& restoredState, int numPrograms);

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void handleAsyncUpdate() override;
    void setModified (bool);

    juce::AudioProcessorValueTreeState& state;
    juce::ChangeBroadcaster& programApplied;
    std::atomic<int>& currentProgram;

    // A host may restore a state on a thread of its own.
    juce::CriticalSection lock;
    std::optional<VornaSynthProgram> applied;
    std::atomic<bool> modified { false };

    JUCE_DECLARE_NON_COPYABLE (ProgramEditTracker)
};
