#pragma once

#include "editor/look/MyLookAndFeel.h"
#include "editor/PresetComboBox.h"
#include "processor/PresetListView.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VornaSynthAudioProcessor;

/** The preset bar: the mono switch, the preset list, and the buttons that save, delete and reset
    presets and randomise the synth. The preset work itself is the processor's; this panel asks,
    confirms, and shows the list the processor reports. */
class ControlPanel : public juce::Component,
                     private PresetListView,
                     private juce::ChangeListener
{
public:
    explicit ControlPanel (VornaSynthAudioProcessor& processor);
    ~ControlPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Handlers of the controls, message thread.
    /** Applies the program whose item was chosen. */
    void presetChosen();
    /** Applies the program picked from the list, also when it is the one shown. */
    void presetPicked (int program);
    /** Shows the current program, marked when its sound was edited since it was applied. */
    void showCurrentProgram();
    /** Randomises the synth; with Shift held, removes every randomise mark instead. */
    void randomizeClicked();
    /** Takes back the last edit made in the windows, or makes it again. */
    void undoClicked();
    void redoClicked();
    /** Opens the "Add Preset" dialog. */
    void openSaveDialog();
    /** Asks whether the current preset should be deleted, naming it. */
    void deletePresetMenu();
    static juce::String deleteDialogTitle (const juce::String& presetName);
    /** Asks whether the preset list should go back to the factory presets. */
    void factoryPresetMenu();

    // What the dialogs do when they close with `result` (1 for OK or Yes, 0 for Cancel).
    void saveDialogClosed (int result);
    void deleteDialogClosed (int result);
    void factoryDialogClosed (int result);

    /** Stores the current sound as a new preset named `name`, selected in the list. */
    void savePreset (const juce::String& name);
    /** Replaces the preset list by the factory presets; applies none of them. */
    void factoryConfirmed();

    VornaSynthAudioProcessor& processor;
    MyLookAndFeel comboLookAndFeel;
    juce::ToggleButton monoButton { "Monophonic" };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> monoAttachment;
    juce::Label presetsLabel { {}, "PRESETS:" };
    PresetComboBox presetCombo;
    juce::TextButton randomizeButton { "Randomize" };
    juce::TextButton saveButton { "Save Preset" };
    juce::TextButton deleteButton { "Delete Preset" };
    juce::TextButton factoryButton { "Factory Presets" };
    juce::TextButton undoButton { "Undo" };
    juce::TextButton redoButton { "Redo" };
    juce::TooltipWindow panelTooltips { this, 100 };
    /** The "Add Preset" dialog while it is open; it deletes itself when closed. */
    juce::Component::SafePointer<juce::AlertWindow> presetNameDialog;

private:
    void presetListChanged() override;
    void programSelected (int program) override;
    void presetFileProblem (const juce::String& message) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    void fillPresetList();
    void styleControls();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlPanel)
};
