#pragma once

// What the processor tells a view of the preset list (the editor's preset bar). The view
// registers itself with VornaSynthAudioProcessor::setPresetListView and is only ever called on
// the message thread.
class PresetListView
{
public:
    virtual ~PresetListView() = default;

    // The names or the number of presets changed: rebuild the list, items 1 to n, nothing selected.
    virtual void presetListChanged() = 0;

    // Program `program` (1..n) was applied: select that item, notifying asynchronously.
    virtual void programSelected (int program) = 0;
};
