/*
 * Points the preset store at a location worked out from the loaded code's bundle folder and the
 * user's application data folder, and separately loads the preset list to print any message as a
 * warning, without stopping the program.
 */
#include "InstallLocation.h"

#include "processor/PresetFileStore.h"

namespace vorna::render
{
void usePresetsBesideExecutable()
{
    const auto bundleFolder = PresetFile::bundleFolderFor (PresetFile::loadedCodeFile());
    const auto userFolder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                .getChildFile (PresetFile::userSubfolderName);
    PresetFile::overrideLocation (PresetFile::locate (bundleFolder, userFolder));
}

void reportPresetFileProblems (std::ostream& out)
{
    const auto message = PresetFile::load (PresetFile::defaultLocation()).message;

    if (message.isNotEmpty())
        out << "vornasynth-render: warning: " << message << std::endl;
}
} // namespace vorna::render
