// vornasynth-snapshot: draws the plug-in's windows into PNG files, with no desktop session needed.
//
//   vornasynth-snapshot [--scale N] [--preset N] [--chord] [folder]
//
// --scale draws the windows at that size (2 for 200 %), with the sharp knob pictures from 125 % up.
// --chord plays a C major chord for half a second first, so that the scope and the spectrum show it.
// Writes vornasynth-editor.png (the plug-in window) and vornasynth-effect-network.png (the
// "Effect Network" window's content) into the folder, the current one by default.

#include "editor/PluginEditor.h"
#include "editor/scale/ScaleMemory.h"
#include "processor/PluginProcessor.h"

#include <iostream>
#include <memory>

namespace
{
struct Options
{
    juce::File folder = juce::File::getCurrentWorkingDirectory();
    float scale = 1.0f;
    int preset = 1;
    bool chord = false;
};

int usage (const juce::String& problem)
{
    std::cerr << problem << "\nusage: vornasynth-snapshot [--scale N] [--preset N] [--chord] [folder]\n";
    return 2;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

bool snapshot (juce::Component& component, float scale, const juce::File& file)
{
    const auto image = component.createComponentSnapshot (component.getLocalBounds(), true, scale);
    if (! writePng (image, file))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return false;
    }
    std::cout << file.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return true;
}

// Half a second of a held chord through the processor, the spectrum taking each block it hands over.
void playChord (VornaSynthAudioProcessor& processor, VornaSynthAudioProcessorEditor& editor)
{
    constexpr double rate = 48000.0;
    constexpr int block = 512;
    processor.setPlayConfigDetails (0, 2, rate, block);
    processor.prepareToPlay (rate, block);

    juce::MidiBuffer midi;
    for (int note : { 48, 60, 64, 67 })
        midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
    juce::AudioBuffer<float> buffer (2, block);
    for (int i = 0; i < 48; ++i)
    {
        processor.processBlock (buffer, midi);
        midi.clear();
        editor.spectrum->timerCallback();
    }
}
} // namespace

int main (int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if ((arg == "--scale" || arg == "--preset") && i + 1 < argc)
        {
            const juce::String value (argv[++i]);
            if (arg == "--scale")
                options.scale = value.getFloatValue();
            else
                options.preset = value.getIntValue();
        }
        else if (arg == "--chord")
            options.chord = true;
        else if (arg.startsWith ("-"))
            return usage ("unknown option " + arg);
        else
            options.folder = juce::File::getCurrentWorkingDirectory().getChildFile (arg);
    }
    if (options.scale <= 0.0f || options.scale > 4.0f)
        return usage ("the scale must lie between 0 and 4");
    if (! options.folder.createDirectory())
        return usage ("cannot create " + options.folder.getFullPathName());

    juce::ScopedJuceInitialiser_GUI gui;
    // The pictures are drawn at --scale alone, never at the size the user last picked.
    ScaleMemory::setUserSettingsFile ({});
    VornaSynthAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditor());
    auto* editor = dynamic_cast<VornaSynthAudioProcessorEditor*> (created.get());
    if (editor == nullptr)
        return 1;

    // Applied with the window open, so that the preset bar shows it; "Init" (0) selects nothing.
    processor.setCurrentProgram (options.preset);
    if (options.chord)
        playChord (processor, *editor);

    const bool written = snapshot (*editor, options.scale, options.folder.getChildFile ("vornasynth-editor.png"))
                      && snapshot (*editor->controlPanel2.effectNetworkWindow, options.scale,
                                   options.folder.getChildFile ("vornasynth-effect-network.png"));
    return written ? 0 : 1;
}
