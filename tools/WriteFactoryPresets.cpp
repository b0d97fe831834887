// Writes the preset file holding the 49 factory presets into each given folder, with the plug-in's
// own builder and writer. Usage: vornasynth_write_presets FOLDER [FOLDER ...]

#include "processor/PluginProcessor.h"
#include "processor/PresetFile.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: " << argv[0] << " FOLDER [FOLDER ...]\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juceInit;

    // The processor supplies the parameter defaults the factory presets take; with no preset file
    // location it reads nothing and probes no folder.
    PresetFile::overrideLocation ({});
    const auto presets = VornaSynthAudioProcessor().buildFactoryPresets();
    PresetFile::clearLocationOverride();

    for (int i = 1; i < argc; ++i)
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (argv[i]).getChildFile (PresetFile::fileName);

        if (! PresetFile::write (file, presets))
        {
            std::cerr << "could not write " << file.getFullPathName() << "\n";
            return 1;
        }

        std::cout << "wrote " << presets.size() << " presets to " << file.getFullPathName() << "\n";
    }

    return 0;
}
