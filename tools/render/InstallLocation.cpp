#include "InstallLocation.h"

#include "RenderError.h"

#include "processor/PresetFile.h"

#include <climits>
#include <unistd.h>

namespace vorna::render
{
juce::File runningExecutable()
{
    // The kernel's own record of the file, whatever argv[0] or the current folder say.
    char path[PATH_MAX];
    const auto length = ::readlink ("/proc/self/exe", path, sizeof (path) - 1);
    if (length <= 0)
        throw RenderError ("cannot find the renderer's own executable");
    return juce::File (juce::String::fromUTF8 (path, (int) length));
}

void usePresetsBesideExecutable()
{
    const auto bundleFolder = PresetFile::bundleFolderFor (runningExecutable());
    const auto userFolder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                .getChildFile (PresetFile::userSubfolderName);

    // Asks the system instead of creating a probe file: the renderer never saves presets.
    const bool bundleWritable = ::access (bundleFolder.getFullPathName().toRawUTF8(), W_OK) == 0;
    PresetFile::overrideLocation (PresetFile::locate (bundleFolder, userFolder, bundleWritable));
}
} // namespace vorna::render
