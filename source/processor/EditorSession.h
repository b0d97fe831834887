#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <optional>

/** What the plug-in's windows keep while the instance lives, across the editor being closed and
    opened again, and the name of the host's track, which tells instances apart. */
class EditorSession : public juce::ChangeBroadcaster
{
public:
    /** The host names the track (any thread); the windows hear of it on the message thread. */
    void setTrackName (const juce::String& name)
    {
        {
            const juce::ScopedLock sl (lock);
            if (trackName == name)
                return;
            trackName = name;
        }
        sendChangeMessage();
    }

    /** The track's name, or the plug-in's when the host gives none. */
    juce::String instanceName() const
    {
        const juce::ScopedLock sl (lock);
        return trackName.isNotEmpty() ? trackName : juce::String ("VornaSynth");
    }

    /** Where the "Effect Network" window was last left (message thread). */
    std::optional<juce::Point<int>> networkWindowPosition;

private:
    juce::CriticalSection lock;
    juce::String trackName;
};
