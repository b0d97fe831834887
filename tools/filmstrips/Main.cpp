// Draws the three knob film strips, at 1x and 2x, and writes them as PNG files into the given folder.
// Usage: vornasynth_draw_filmstrips FOLDER

#include "KnobArt.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    if (! folder.createDirectory())
    {
        std::cerr << "could not create " << folder.getFullPathName() << "\n";
        return 1;
    }

    for (const auto strip : KnobArt::allStrips)
        for (const auto pixelScale : KnobArt::pixelScales)
        {
            const auto file = folder.getChildFile (KnobArt::fileName (strip, pixelScale));
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat png;

            if (out.failedToOpen() || ! png.writeImageToStream (KnobArt::drawStrip (strip, pixelScale), out))
            {
                std::cerr << "could not write " << file.getFullPathName() << "\n";
                return 1;
            }

            std::cout << "wrote " << file.getFullPathName() << "\n";
        }

    return 0;
}
