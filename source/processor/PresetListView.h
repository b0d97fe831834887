#pragma once

// What the processor tells a view of the preset list (the editor's preset bar). The view
// registers itself with VornaSynthAudioProcessor::setPresetListView and is only ever called on
// the message thread.
#include <juce_core/juce_core.h>

class PresetListView
{
public:
    virtual ~PresetListView() = default;

    // The names or the number of presets changed: rebuild the list, items 1 to n, nothing selected.
    virtual void presetListChanged() = 0;

    // Program `program` (1..n) was applied: select that item, notifying asynchronously.
    virtual void programSelected (int program) = 0;

    // Something went wrong with the preset file (it could not be read completely, a save failed,
    // a damaged file was kept aside): show the message to the user.
    virtual void presetFileProblem (const juce::String& message) = 0;
};
