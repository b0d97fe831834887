#pragma once

#include "editor/PluginEditor.h"
#include "TestProcessor.h"
#include "presets/PresetTestSupport.h"
#include "processor/PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <memory>

// JUCE's own Linux plug-in wrapper drives the message queue with this function; it runs here
// without modal loops, which the shared code is not built with.
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace vorna::test
{
/** Delivers every message already waiting: asynchronous notifications, modal callbacks, updates
    posted from other threads. */
inline void runPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

/** Sets the keyboard modifiers the next handlers see, and clears them again when it goes. */
struct ScopedModifiers
{
    explicit ScopedModifiers (int flags) { juce::ModifierKeys::currentModifiers = juce::ModifierKeys (flags); }
    ~ScopedModifiers() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(); }
};

inline juce::String storedPresetName (int program) { return "Stored " + juce::String (program); }

/** A processor with its own preset file holding `storedPresets` presets ("Stored 1", ... made from
    the first factory presets, so that they sound different), and its open editor. */
struct EditorRig
{
    explicit EditorRig (int storedPresets)
    {
        auto presets = processor->buildFactoryPresets();
        presets.erase (presets.begin() + storedPresets, presets.end());
        for (size_t i = 0; i < presets.size(); ++i)
            presets[i].name = storedPresetName ((int) i + 1);
        {
            const juce::ScopedLock lock (processor->programsLock);
            processor->programs = presets;
        }
        processor->writePresetToFileJSON();
        openEditor();
    }

    void openEditor() { editor.reset (dynamic_cast<VornaSynthAudioProcessorEditor*> (processor->createEditor())); }
    void closeEditor() { editor.reset(); }

    ControlPanel& presetBar() { return *editor->controlPanel; }
    std::vector<VornaSynthProgram> presetsInFile() const { return PresetFile::read (folder.file()); }

    ScopedPresetFolder folder;
    std::unique_ptr<VornaSynthAudioProcessor> processor = std::make_unique<VornaSynthAudioProcessor>();
    std::unique_ptr<VornaSynthAudioProcessorEditor> editor;
};

/** The items of a combo box as (id, text) pairs, in list order. */
inline std::vector<std::pair<int, juce::String>> comboItems (const juce::ComboBox& box)
{
    std::vector<std::pair<int, juce::String>> items;
    for (int i = 0; i < box.getNumItems(); ++i)
        items.emplace_back (box.getItemId (i), box.getItemText (i));
    return items;
}

inline std::vector<std::pair<int, juce::String>> expectedItems (const std::vector<juce::String>& names)
{
    std::vector<std::pair<int, juce::String>> items;
    for (size_t i = 0; i < names.size(); ++i)
        items.emplace_back ((int) i + 1, names[i]);
    return items;
}

inline std::vector<juce::String> namesOf (const std::vector<VornaSynthProgram>& presets)
{
    std::vector<juce::String> names;
    for (const auto& preset : presets)
        names.push_back (preset.name);
    return names;
}
} // namespace vorna::test
