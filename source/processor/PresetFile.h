#pragma once

// The preset file: UTF-8 JSON {"Presets": [...]} written by JUCE's JSON writer, 467 keys per preset
// in a fixed order, followed by one zero byte. Readers stop at the first zero byte.

#include "processor/VornaSynthProgram.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace PresetFile
{
inline const juce::String fileName { "VornaSynthPresetsV3.json" };
inline const juce::String userSubfolderName { "VornaSynth" };
inline const juce::Identifier presetsKey { "Presets" };
inline const juce::Identifier nameKey { "PresetName" };

// One JSON object per record, keys in the file's order.
juce::var toVar (const VornaSynthProgram& program);
juce::var toVar (const std::vector<VornaSynthProgram>& programs);
juce::String toText (const std::vector<VornaSynthProgram>& programs);

// Reads a record from a preset object: missing keys read as 0 (the name as empty text), the
// connections and coordinates are truncated towards zero.
VornaSynthProgram fromVar (const juce::var& presetObject);

// The presets of a JSON text; an empty list when it does not parse or has no "Presets" array.
std::vector<VornaSynthProgram> fromText (const juce::String& text);

// The presets of a file, read up to its first zero byte; an empty list when it cannot be read.
std::vector<VornaSynthProgram> read (const juce::File& file);

// Writes the list, then one zero byte. Atomic: the content goes to a temporary file in the same
// folder, which then replaces the old file, so a failed write leaves the old file as it was.
// Creates the folder if needed. Returns false when nothing was replaced.
bool write (const juce::File& file, const std::vector<VornaSynthProgram>& programs);

// The atomic replacement on its own: writeContent fills the temporary file and says whether it
// succeeded; the target is replaced only if it did and the data reached the disk.
bool writeAtomically (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writeContent);

// The plug-in's bundle folder for the file of its executable or library: the folder holding it,
// except that for ".../X/Contents/<platform>/binary" (VST3 bundles, macOS bundles) it is X.
juce::File bundleFolderFor (const juce::File& executable);

// The file holding the running plug-in code, every symbolic link resolved: the shared library a
// host opened, or the executable (the Standalone, a tool) however it was started, through a link
// or by bare name through PATH.
juce::File loadedCodeFile();

// True when a file can be created in the folder (the folder must exist).
bool isFolderWritable (const juce::File& folder);

// Where the preset list is read from and written to.
struct Location
{
    juce::File readFile;
    juce::File writeFile;
};

// When the bundle folder is writable, the bundle's file for both. Otherwise saves go to the
// user's file, which is read when it exists, else the bundle's shipped file.
Location locate (const juce::File& bundleFolder, const juce::File& userFolder, bool bundleWritable);

// The location for this plug-in: its own bundle folder and the "VornaSynth" folder of the user's
// application data, unless a location has been set with overrideLocation.
Location defaultLocation();

// Makes defaultLocation answer the given location (for tools and tests); clearLocationOverride
// restores the normal behaviour.
void overrideLocation (const Location& location);
void clearLocationOverride();
} // namespace PresetFile
