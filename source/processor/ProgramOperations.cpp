#include "PluginProcessor.h"

#include "processor/FactoryPresets.h"
#include "processor/PresetFile.h"
#include "processor/ProgramParameters.h"

#include <algorithm>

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

    if (index <= 0 || index > (int) programs.size())
        return {};

    // Hosts list LV2 presets by label: "Preset 10" must not come before "Preset 2".
    if (PresetFile::isLv2ManifestGenerator())
        return PresetFile::sortableLabel (programs[(size_t) index - 1].name, juce::String ((int) programs.size()).length());

    return programs[(size_t) index - 1].name;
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
    // On a thread that renders, the wired effects' memory comes from the message thread, faded in.
    writeWiring ([&] { hostViewResync.applyUnheard ([&] { applyProgramToParameters (treeState, *program); }); });
    matrixChanged = true;
    programChangeBroadcaster.sendChangeMessage();
}

//==============================================================================
void VornaSynthAudioProcessor::readPresetToFileJSON()
{
    presetFileStamp = PresetFile::stampOf (presetFileLocation.listFile());
    auto loaded = PresetFile::loadShared (presetFileLocation);
    {
        const juce::ScopedLock lock (programsLock);
        programs = std::move (loaded.programs);
    }

    if (loaded.message.isNotEmpty())
        tellPresetFileProblem (loaded.message);

    // Hosts and tools that make processors on other threads drive no message loop for them.
    if (juce::MessageManager::existsAndIsCurrentThread())
        presetFileWatcher.startTimer (1000);
}

bool VornaSynthAudioProcessor::writePresetToFileJSON()
{
    // Only the message thread changes the list, so reading it here needs no lock.
    const auto outcome = PresetFile::change (presetFileLocation, [this] (auto& list) { list = programs; return true; });
    presetListChangedInFile (outcome);
    return outcome.saved;
}

int VornaSynthAudioProcessor::saveCurrentSoundAsPreset (const juce::String& name)
{
    const auto program = captureProgram (treeState, name);
    int saved = 0;

    const auto outcome = PresetFile::change (presetFileLocation, [&] (auto& list)
                                             {
                                                 list.push_back (program);
                                                 saved = (int) list.size();
                                                 return true;
                                             });

    if (! outcome.saved)
        saved = 0;

    presetListChangedInFile (outcome);

    if (saved > 0)
        setCurrentProgram (saved);

    return saved;
}

void VornaSynthAudioProcessor::deleteCurrentPreset()
{
    std::unique_ptr<VornaSynthProgram> current;
    const int l = currentProgram;
    {
        const juce::ScopedLock lock (programsLock);

        if (programs.size() <= 1 || l <= 0 || l > (int) programs.size())
            return;

        current = std::make_unique<VornaSynthProgram> (programs[(size_t) l - 1]);
    }

    // Another instance may have changed the list since: the preset is looked for where this
    // instance shows it, then anywhere; a preset already gone is not deleted twice.
    int removed = 0;
    const auto outcome = PresetFile::change (presetFileLocation, [&] (auto& list)
                                             {
                                                 if (list.size() <= 1)
                                                     return false;

                                                 auto found = l <= (int) list.size() && list[(size_t) l - 1] == *current
                                                                  ? list.begin() + (l - 1)
                                                                  : std::find (list.begin(), list.end(), *current);
                                                 if (found == list.end())
                                                     return false;

                                                 removed = (int) (found - list.begin()) + 1;
                                                 list.erase (found);
                                                 return true;
                                             });

    presetListChangedInFile (outcome);

    if (outcome.saved)
        setCurrentProgram (removed > (int) outcome.programs.size() ? removed - 1 : removed);
}

std::vector<VornaSynthProgram> VornaSynthAudioProcessor::buildFactoryPresets() const
{
    return makeFactoryPresets (factoryDefaultsFrom (treeState));
}

void VornaSynthAudioProcessor::resetToFactoryPresets()
{
    const auto factory = buildFactoryPresets();
    const int current = currentProgram;
    const auto outcome = PresetFile::change (presetFileLocation, [&] (auto& list) { list = factory; return true; });
    presetListChangedInFile (outcome);

    // The reset applies nothing, so the program number stays as it was.
    if (outcome.saved)
        currentProgram = current;
}

void VornaSynthAudioProcessor::presetListChangedInFile (const PresetFile::ChangeOutcome& outcome)
{
    presetFileStamp = PresetFile::stampOf (presetFileLocation.listFile());

    if (outcome.message.isNotEmpty())
        tellPresetFileProblem (outcome.message);

    if (outcome.listKnown)
        takePresetList (outcome.programs);
}

void VornaSynthAudioProcessor::followPresetFile()
{
    const auto stamp = PresetFile::stampOf (presetFileLocation.listFile());

    if (stamp == presetFileStamp)
        return;

    presetFileStamp = stamp;
    auto loaded = PresetFile::loadShared (presetFileLocation);

    if (loaded.message.isNotEmpty())
        tellPresetFileProblem (loaded.message);

    takePresetList (std::move (loaded.programs));
}

void VornaSynthAudioProcessor::takePresetList (std::vector<VornaSynthProgram> list)
{
    {
        const juce::ScopedLock lock (programsLock);

        if (list == programs)
            return;

        // The current program keeps pointing at its preset if that is still there.
        const int current = currentProgram;
        int moved = 0;

        if (current > 0 && current <= (int) programs.size())
        {
            const auto found = std::find (list.begin(), list.end(), programs[(size_t) current - 1]);
            moved = found == list.end() ? 0 : (int) (found - list.begin()) + 1;
        }

        programs = std::move (list);
        currentProgram = moved;
    }

    updatePresetListView (true, 0);
}

void VornaSynthAudioProcessor::tellPresetFileProblem (const juce::String& message)
{
    presetFileMessage = message;
    presetFileMessageShown = presetListView != nullptr && juce::MessageManager::existsAndIsCurrentThread();

    if (presetFileMessageShown)
        presetListView->presetFileProblem (message);
}

juce::String VornaSynthAudioProcessor::lastPresetFileMessage() const { return presetFileMessage; }

//==============================================================================
void VornaSynthAudioProcessor::setPresetListView (PresetListView* view)
{
    JUCE_ASSERT_MESSAGE_THREAD
    presetListView = view;

    // A problem found before any window was open is told to the first one.
    if (view != nullptr && ! presetFileMessageShown)
    {
        presetFileMessageShown = true;
        view->presetFileProblem (presetFileMessage);
    }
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

        // The host's program selector and list follow the window.
        updateHostDisplay (ChangeDetails().withProgramChanged (true));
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
