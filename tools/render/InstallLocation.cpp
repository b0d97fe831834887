#include "InstallLocation.h"

#include "processor/PresetFile.h"

#include <unistd.h>

namespace vorna::render
{
void usePresetsBesideExecutable()
{
    const auto bundleFolder = PresetFile::bundleFolderFor (PresetFile::loadedCodeFile());
    const auto userFolder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                .getChildFile (PresetFile::userSubfolderName);

    // Asks the system instead of creating a probe file: the renderer never saves presets.
    const bool bundleWritable = ::access (bundleFolder.getFullPathName().toRawUTF8(), W_OK) == 0;
    PresetFile::overrideLocation (PresetFile::locate (bundleFolder, userFolder, bundleWritable));
}
} // namespace vorna::render
