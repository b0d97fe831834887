/*
 * Stores one window size in an XML settings file and reads it back. The user's path sits in a
 * single process-wide slot, which forUser copies into each new object. Reading and writing both
 * open the file afresh on each call, and both let through only sizes WindowScale knows.
 */
#include "editor/scale/ScaleMemory.h"

#include "editor/scale/WindowScale.h"

#include <juce_data_structures/juce_data_structures.h>

namespace
{
constexpr const char* scaleKey = "windowScalePercent";

juce::File& userFileSlot()
{
    // Created on first use, so the default path is ready whichever function asks first.
    static juce::File file = ScaleMemory::defaultUserSettingsFile();
    return file;
}

juce::PropertiesFile::Options settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "VornaSynth";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // Written at once when the user picks a size, never later from a timer.
    options.millisecondsBeforeSaving = -1;
    return options;
}
} // namespace

ScaleMemory::ScaleMemory (juce::File settingsFile) : file (std::move (settingsFile)) {}

ScaleMemory ScaleMemory::forUser()
{
    return ScaleMemory (userSettingsFile());
}

void ScaleMemory::setUserSettingsFile (const juce::File& newFile)
{
    // Affects only objects made by forUser afterwards; existing ones keep their own copy of the
    // path.
    userFileSlot() = newFile;
}

juce::File ScaleMemory::defaultUserSettingsFile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("VornaSynth")
        .getChildFile ("VornaSynth.settings");
}

juce::File ScaleMemory::userSettingsFile()
{
    return userFileSlot();
}

int ScaleMemory::recallPercent() const
{
    if (! file.existsAsFile())
        return WindowScale::defaultPercent;

    juce::PropertiesFile settings (file, settingsOptions());
    // A missing key gives the default, and so does a stored number that is not on the list, such
    // as 110.
    return WindowScale::validOrDefault (settings.getIntValue (scaleKey, WindowScale::defaultPercent));
}

void ScaleMemory::rememberPercent (int percent) const
{
    if (! WindowScale::isChoice (percent) || file == juce::File())
        return;

    // A read-only folder or a full disk only loses the convenience; nothing to tell the user.
    if (! file.getParentDirectory().createDirectory())
        return;

    juce::PropertiesFile settings (file, settingsOptions());
    settings.setValue (scaleKey, percent);
    // With a negative delay setValue neither writes nor starts a timer, so the file is saved
    // explicitly here.
    [[maybe_unused]] const bool saved = settings.save();
}
