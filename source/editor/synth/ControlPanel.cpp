/*
 * Connects the preset box and the buttons of the panel to the processor. Choosing a preset and
 * randomising run inside the processor's edit history, which the undo and redo buttons step
 * through. News comes back by two routes, the preset list view callbacks and the change messages
 * of programEdits, and both only refresh the box. Dialogs do not block: one method opens the box
 * and a matching one receives the result once it closes.
 */
#include "ControlPanel.h"

#include "editor/EditorLayout.h"
#include "editor/look/PanelLook.h"
#include "editor/PluginEditor.h"
#include "editor/PresetDialog.h"
#include "processor/PluginProcessor.h"
#include "shared/SharedConstants.h"

namespace
{
// The cast selects the overload that takes 0 to 255: 0xb2 is 178, about 70 % opaque.
const juce::Colour dimYellow = juce::Colours::yellow.withAlpha ((juce::uint8) 0xb2);

// A dialog's callback that is dropped if the panel has gone by the time the dialog closes: a box
// can stay open after the host has closed the editor.
juce::ModalComponentManager::Callback* whilePanelExists (ControlPanel& panel, void (ControlPanel::*handler) (int))
{
    // The handler is a member pointer, so that this one helper serves the save, delete and factory
    // dialogs; result is the value the dialog closed with.
    return juce::ModalCallbackFunction::create ([safePanel = juce::Component::SafePointer<ControlPanel> (&panel), handler] (int result)
    {
        if (auto* p = safePanel.getComponent())
            (p->*handler) (result);
    });
}
} // namespace

ControlPanel::ControlPanel (VornaSynthAudioProcessor& processorToUse)
    : processor (processorToUse)
{
    // The string has to match the parameter's ID in treeState letter for letter, odd spelling
    // included. The attachment then keeps button and parameter in step both ways.
    monoAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processor.treeState, "syhthMono", monoButton);
    monoButton.setColour (juce::ToggleButton::textColourId, dimYellow);

    presetsLabel.setColour (juce::Label::textColourId, dimYellow);

    presetCombo.setColour (juce::ComboBox::arrowColourId, dimYellow);
    presetCombo.setColour (juce::ComboBox::outlineColourId, dimYellow);
    presetCombo.setColour (juce::ComboBox::focusedOutlineColourId, dimYellow);
    presetCombo.setColour (juce::ComboBox::textColourId, juce::Colours::orange);
    // Both callbacks end in setCurrentProgram: presetChosen reads the selected id from the box,
    // presetPicked is handed the program number.
    presetCombo.onChange = [this] { presetChosen(); };
    presetCombo.onItemPicked = [this] (int program) { presetPicked (program); };

    randomizeButton.setTooltip ("To Reset All Selection \n Press Shift+Randomize ");
    randomizeButton.onClick = [this] { randomizeClicked(); };
    saveButton.onClick = [this] { openSaveDialog(); };
    deleteButton.onClick = [this] { deletePresetMenu(); };
    factoryButton.onClick = [this] { factoryPresetMenu(); };
    undoButton.onClick = [this] { undoClicked(); };
    redoButton.onClick = [this] { redoClicked(); };
    undoButton.setTooltip ("Undo (Ctrl+Z)");
    redoButton.setTooltip ("Redo (Ctrl+Shift+Z)");

    // Items first, then the current one, the same order as in presetListChanged.
    fillPresetList();
    showCurrentProgram();
    styleControls();

    for (auto* child : std::initializer_list<juce::Component*> { &monoButton, &presetsLabel, &presetCombo, &randomizeButton,
                                                                 &saveButton, &deleteButton, &factoryButton, &undoButton, &redoButton })
        addAndMakeVisible (child);

    // Registered last, so that a callback finds the box filled and styled. The destructor undoes
    // both registrations.
    processor.setPresetListView (this);
    processor.programEdits.addChangeListener (this);
}

ControlPanel::~ControlPanel()
{
    // A component must not keep pointing to a look-and-feel that is being destroyed, so the box
    // lets go of comboLookAndFeel first.
    presetCombo.setLookAndFeel (nullptr);
    // The processor is only referenced here and can outlive the panel, so it must not be left with
    // a pointer to it.
    processor.programEdits.removeChangeListener (this);
    processor.setPresetListView (nullptr);

    // An open "Add Preset" dialog has nothing left to save into.
    delete presetNameDialog.getComponent();
}

void ControlPanel::styleControls()
{
    // The popup list is not a child of the box, so its background is taken from the look-and-feel
    // and cannot be set on the box itself.
    comboLookAndFeel.setColour (juce::PopupMenu::backgroundColourId, myPopupColour);
    comboLookAndFeel.setColour (juce::ComboBox::textColourId, myComboBoxColour);
    presetCombo.setLookAndFeel (&comboLookAndFeel);

    for (auto* button : { &randomizeButton, &saveButton, &deleteButton, &factoryButton, &undoButton, &redoButton })
    {
        button->setColour (juce::TextButton::textColourOffId, juce::Colours::orange);
        button->setColour (juce::TextButton::textColourOnId, juce::Colours::black);
        button->setColour (juce::TextButton::buttonColourId, myButtonColour);
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colours::orange);
    }

    // Boxes drawn with the default look-and-feel show orange on black too, for the whole process.
    auto& defaultLookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    defaultLookAndFeel.setColour (juce::AlertWindow::backgroundColourId, juce::Colours::black);
    defaultLookAndFeel.setColour (juce::AlertWindow::textColourId, juce::Colours::orange);
}

void ControlPanel::paint (juce::Graphics& g)
{
    paintPanelLook (g, getLocalBounds());
}

void ControlPanel::resized()
{
    // Positions come from layoutControlPanel alone; a new control needs a place there as well as a
    // line here.
    const auto layout = layoutControlPanel (getWidth(), getHeight());
    monoButton.setBounds (layout.monoButton);
    presetsLabel.setBounds (layout.presetsLabel);
    presetCombo.setBounds (layout.presetCombo);
    saveButton.setBounds (layout.saveButton);
    deleteButton.setBounds (layout.deleteButton);
    factoryButton.setBounds (layout.factoryButton);
    randomizeButton.setBounds (layout.randomizeButton);
    undoButton.setBounds (layout.undoButton);
    redoButton.setBounds (layout.redoButton);
}

//==============================================================================
void ControlPanel::fillPresetList()
{
    // The host's programs are "Init" and then the stored presets; the list shows the presets only.
    const int presets = processor.getNumPrograms() - 1;
    // The item id is the program number. Starting at 1 skips "Init" and also avoids 0, which a
    // JUCE combo box reserves for no selection. With four programs the ids are 1 to 3; with only
    // "Init" the list stays empty.
    for (int program = 1; program <= presets; ++program)
        presetCombo.addItem (processor.getProgramName (program), program);
}

// The list changed under the box (a save, a delete, another instance): the sound did not, so the
// box shows the current program again without applying it.
void ControlPanel::presetListChanged()
{
    // Without this flag, clearing the box would fire onChange and run presetChosen in the middle
    // of the refill.
    presetCombo.clear (juce::dontSendNotification);
    fillPresetList();
    showCurrentProgram();
}

// The processor has applied the program already; showing it must not apply it again.
void ControlPanel::programSelected (int program)
{
    // The second argument is the modified state, which showCurrentProgram takes from programEdits;
    // a program that has just been applied is shown as unmodified.
    presetCombo.showProgram (program, false);
}

void ControlPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    showCurrentProgram();
}

void ControlPanel::showCurrentProgram()
{
    presetCombo.showProgram (processor.getCurrentProgram(), processor.programEdits.isModified());
}

void ControlPanel::presetFileProblem (const juce::String& message)
{
    // The last argument lets JUCE delete the box when it closes. There is no callback because
    // nothing depends on the answer.
    PresetDialog::warning ("Presets", message, presetCombo)->enterModalState (true, nullptr, true);
}

void ControlPanel::presetChosen()
{
    const int program = presetCombo.getSelectedId();
    // Id 0 means nothing is selected, as after the list was cleared, and must not be taken for
    // program 0. The lambda captures program by reference, so it has to run before this method
    // returns.
    if (presetCombo.getNumItems() > 0 && program != 0)
        processor.editHistory->recordWhole ([&] { processor.setCurrentProgram (program); });
}

void ControlPanel::presetPicked (int program)
{
    // The list starts at program 1, so 0 and negative numbers are ignored.
    if (program > 0)
        processor.editHistory->recordWhole ([&] { processor.setCurrentProgram (program); });
}

void ControlPanel::undoClicked()
{
    processor.editHistory->undo();
}

void ControlPanel::redoClicked()
{
    processor.editHistory->redo();
}

void ControlPanel::randomizeClicked()
{
    // Shift is read at the moment of the click. A plain click randomises the sound as a recorded
    // edit; with Shift the sound stays as it is and only the editor's marks are cleared.
    if (! juce::ModifierKeys::currentModifiers.isShiftDown())
    {
        processor.editHistory->recordWhole ([this] { processor.randomizeParam(); });
        return;
    }

    // The marks belong to the editor, found by walking up the parents; outside an editor the click
    // does nothing.
    if (auto* editor = findParentComponentOfClass<VornaSynthAudioProcessorEditor>())
        editor->clearRandomiseMarks();
}

//==============================================================================
juce::String ControlPanel::deleteDialogTitle (const juce::String& presetName)
{
    return "The preset \"" + presetName + "\" will be deleted.";
}

void ControlPanel::openSaveDialog()
{
    auto* dialog = new PresetDialog ("Add Preset", "Please enter your preset name", juce::MessageBoxIconType::NoIcon, saveButton);
    // Kept so that saveDialogClosed can read the typed name and the destructor can remove a dialog
    // that is still open. Otherwise JUCE deletes it on closing, as the last argument of
    // enterModalState asks.
    presetNameDialog = dialog;
    dialog->addTextEditor ("Preset", "Preset ?", {}, false);
    dialog->setColour (juce::AlertWindow::textColourId, juce::Colours::orange);
    dialog->setColour (juce::AlertWindow::backgroundColourId, myBorderColour);
    // The numbers are what saveDialogClosed receives: 1 for OK or Return, 0 for Cancel or Escape.
    dialog->addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    dialog->enterModalState (true, whilePanelExists (*this, &ControlPanel::saveDialogClosed), true);
}

void ControlPanel::saveDialogClosed (int result)
{
    if (result == 0)
        return;

    // JUCE runs the callback before it deletes the dialog, so the text can still be read. If the
    // dialog is gone, an empty name is passed on.
    savePreset (presetNameDialog != nullptr ? presetNameDialog->getTextEditorContents ("Preset") : juce::String());
}

void ControlPanel::savePreset (const juce::String& name)
{
    // The box is not touched here; a changed list comes back through presetListChanged.
    processor.saveCurrentSoundAsPreset (name);
}

void ControlPanel::deletePresetMenu()
{
    // Opening the box deletes nothing; that waits for deleteDialogClosed and a result other than
    // 0.
    PresetDialog::confirmation (deleteDialogTitle (processor.getProgramName (processor.getCurrentProgram())), "Are you sure to delete it?",
                                deleteButton)
        ->enterModalState (true, whilePanelExists (*this, &ControlPanel::deleteDialogClosed), true);
}

void ControlPanel::deleteDialogClosed (int result)
{
    if (result != 0)
        processor.deleteCurrentPreset();
}

void ControlPanel::factoryPresetMenu()
{
    PresetDialog::confirmation ("All user defined presets will be deleted!! ", "Are you sure you want to reset to factory preset?",
                                factoryButton)
        ->enterModalState (true, whilePanelExists (*this, &ControlPanel::factoryDialogClosed), true);
}

void ControlPanel::factoryDialogClosed (int result)
{
    // A result of 0 leaves the user's presets untouched.
    if (result != 0)
        factoryConfirmed();
}

void ControlPanel::factoryConfirmed()
{
    processor.resetToFactoryPresets();
}
