#include "processor/ProgramEditTracker.h"

#include "processor/ProgramParameters.h"

namespace
{
const juce::Identifier programAttribute { "program" };
const juce::Identifier modifiedAttribute { "programModified" };
} // namespace

ProgramEditTracker::ProgramEditTracker (juce::AudioProcessorValueTreeState& s, juce::ChangeBroadcaster& programs,
                                        std::atomic<int>& current)
    : state (s), programApplied (programs), currentProgram (current)
{
    programApplied.addChangeListener (this);
    state.state.addListener (this);
}

ProgramEditTracker::~ProgramEditTracker()
{
    cancelPendingUpdate();
    state.state.removeListener (this);
    programApplied.removeChangeListener (this);
}

// The sound as the program left it: values applied are the parameters' own (limited, quantised)
// values, so they are read back rather than taken from the stored record.
void ProgramEditTracker::changeListenerCallback (juce::ChangeBroadcaster*)
{
    {
        const juce::ScopedLock sl (lock);
        applied = captureProgram (state, {});
    }
    setModified (false);
}

// A program or an edit changes hundreds of parameters at once, and a host saving the state flushes
// them on its own thread: one comparison, later, on the message thread.
void ProgramEditTracker::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    if (! modified)
        triggerAsyncUpdate();
}

void ProgramEditTracker::handleAsyncUpdate()
{
    const juce::ScopedLock sl (lock);
    if (! modified && applied.has_value() && captureProgram (state, {}) != *applied)
        setModified (true);
}

void ProgramEditTracker::setModified (bool isNowModified)
{
    if (modified.exchange (isNowModified) != isNowModified)
        sendChangeMessage();
}

// Without a program applied the state is written as before there were programs in it.
void ProgramEditTracker::writeTo (juce::XmlElement& savedState) const
{
    if (currentProgram.load() <= 0)
        return;
    savedState.setAttribute (programAttribute, currentProgram.load());
    savedState.setAttribute (modifiedAttribute, modified.load());
}

void ProgramEditTracker::restoreFrom (const juce::XmlElement& restoredState, int numPrograms)
{
    const int program = restoredState.getIntAttribute (programAttribute, 0);
    currentProgram = juce::isPositiveAndBelow (program, numPrograms) ? program : 0;

    const bool wasModified = restoredState.getBoolAttribute (modifiedAttribute, false);
    {
        const juce::ScopedLock sl (lock);
        if (wasModified || currentProgram == 0)
            applied.reset();
        else
            applied = captureProgram (state, {});
    }
    modified = wasModified;
    sendChangeMessage();
}
