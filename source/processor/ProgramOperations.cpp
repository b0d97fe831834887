#include "PluginProcessor.h"

#include "processor/FactoryPresets.h"
#include "processor/PresetFile.h"
#include "processor/ProgramParameters.h"

// Host programs: 0 is "Init", program i (i >= 1) is programs[i - 1].

int VornaSynthAudioProcessor::getNumPrograms()
{
    const juce::ScopedLock lock (programsLock);
    return (int) programs.size() + 1;
}

int VornaSynthAudioProcessor::getCurrentProgram() { return currentProgram; }

const juce::String VornaSynthAudioProcessor::getProgramName (int index)
{
    if (index == 0)
        return "Init";

    const juce::ScopedLock lock (programsLock);
    return index > 0 && index <= (int) programs.size() ? programs[(size_t) index - 1].name : juce::String();
}

void VornaSynthAudioProcessor::changeProgramName (int, const juce::String&) {}

// A host may call this on any thread, the audio thread included: the record is copied under the
// lock, the parameters are written through their atomic values, and the preset view is updated on
// the message thread.
void VornaSynthAudioProcessor::setCurrentProgram (int index)
{
    if (index <= 0)
        return;

    std::unique_ptr<VornaSynthProgram> program;
    {
        const juce::ScopedLock lock (programsLock);

        if (index > (int) programs.size())
            return;

        program = std::make_unique<VornaSynthProgram> (programs[(size_t) index - 1]);
    }

    currentProgram = index;
    updatePresetListView (false, index);
    // Values told to a wrapper off the message thread would reach the host only after a block, over
    // any automation or restore arriving before then: the wrappers hear the program from the
    // announcement that follows instead.
    hostViewResync.applyUnheard ([&] { applyProgramToParameters (treeState, *program); });
    matrixChanged = true;
    programChangeBroadcaster.sendChangeMessage();
}

//==============================================================================
void VornaSynthAudioProcessor::readPresetToFileJSON()
{
    auto presets = PresetFile::read (presetFileLocation.readFile);

    const juce::ScopedLock lock (programsLock);
    programs.insert (programs.end(), presets.begin(), presets.end());
}

void VornaSynthAudioProcessor::writePresetToFileJSON()
{
    // Only the message thread changes the list, so reading it here needs no lock.
    PresetFile::write (presetFileLocation.writeFile, programs);
}

int VornaSynthAudioProcessor::saveCurrentSoundAsPreset (const juce::String& name)
{
    auto program = captureProgram (treeState, name);
    int n = 0;
    {
        const juce::ScopedLock lock (programsLock);
        programs.push_back (std::move (program));
        n = (int) programs.size();
    }

    updatePresetListView (true, 0);
    setCurrentProgram (n);
    writePresetToFileJSON();
    return n;
}

void VornaSynthAudioProcessor::deleteCurrentPreset()
{
    int next = 0;
    {
        const juce::ScopedLock lock (programsLock);
        const auto n = (int) programs.size();
        const int current = currentProgram;

        if (n <= 1 || current <= 0 || current > n)
            return;

        programs.erase (programs.begin() + (current - 1));
        next = current == n ? current - 1 : current;
    }

    updatePresetListView (true, 0);
    setCurrentProgram (next);
    writePresetToFileJSON();
}

std::vector<VornaSynthProgram> VornaSynthAudioProcessor::buildFactoryPresets() const
{
    return makeFactoryPresets (factoryDefaultsFrom (treeState));
}

void VornaSynthAudioProcessor::resetToFactoryPresets()
{
    auto factory = buildFactoryPresets();
    {
        const juce::ScopedLock lock (programsLock);
        programs = std::move (factory);
    }

    updatePresetListView (true, 0);
    writePresetToFileJSON();
}

//==============================================================================
void VornaSynthAudioProcessor::setPresetListView (PresetListView* view)
{
    JUCE_ASSERT_MESSAGE_THREAD
    presetListView = view;
}

void VornaSynthAudioProcessor::updatePresetListView (bool listChanged, int selectedProgram)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        if (presetListView != nullptr)
        {
            if (listChanged)
                presetListView->presetListChanged();

            if (selectedProgram > 0)
                presetListView->programSelected (selectedProgram);
        }

        return;
    }

    if (listChanged)
        presetListViewUpdater.pendingListChange = true;

    if (selectedProgram > 0)
        presetListViewUpdater.pendingSelection = selectedProgram;

    presetListViewUpdater.triggerAsyncUpdate();
}

void VornaSynthAudioProcessor::PresetListViewUpdater::handleAsyncUpdate()
{
    owner.updatePresetListView (pendingListChange.exchange (false), pendingSelection.exchange (0));
}
