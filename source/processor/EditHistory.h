#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <map>
#include <vector>

/** The undo history of the edits made in the plug-in's windows.

    A window's edit reaches a parameter inside a change gesture (knob drags, display drags, wiring,
    node moves, typed values); host automation sets values without one. So the history records a
    parameter's value at the start and at the end of each gesture, and gestures that overlap (a
    display drag moving two parameters) make one step. Edits that set many parameters at once (a
    preset load, the randomiser) are recorded whole through recordWhole. Message thread only. */
class EditHistory : private juce::AudioProcessorParameter::Listener
{
public:
    /** afterReplay runs after an undo or redo has set parameters, e.g. to hand the network over. */
    EditHistory (juce::UndoManager&, juce::Array<juce::AudioProcessorParameter*> parameters, std::function<void()> afterReplay);
    ~EditHistory() override;

    /** Runs an edit of many parameters and records what it changed as one step. */
    void recordWhole (const std::function<void()>& edit);

    bool undo();
    bool redo();
    bool canUndo() const { return undoManager.canUndo(); }
    bool canRedo() const { return undoManager.canRedo(); }

    using Values = std::vector<std::pair<int, float>>; // parameter index, normalised value

    /** Sets the parameters to the values, each as a gesture the host hears, without recording it. */
    void apply (const Values&);

private:
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int index, bool starting) override;

    std::vector<float> snapshot() const;

    juce::UndoManager& undoManager;
    juce::Array<juce::AudioProcessorParameter*> parameters;
    std::function<void()> afterReplay;
    struct OpenGesture
    {
        float before; // the value when the outermost gesture began
        int depth;    // a drag's gesture may hold a control's own gestures inside it
    };
    std::map<int, OpenGesture> openGestures;
    bool replaying = false;
};
