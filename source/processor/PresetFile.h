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

// Limits far above any real list (1,000 presets take about 17 MB, so 64 MB hold about 3,800) that
// keep a damaged or hostile file from taking the memory and the time of every instance and every
// host scan.
inline constexpr size_t maxFileBytes = 64 * 1024 * 1024;
inline constexpr int maxPresets = 4000;

// What a read found: the presets that could be read, and whether anything else was in the file.
struct ReadResult
{
    std::vector<VornaSynthProgram> programs;
    bool structureDamaged = false; // not {"Presets": [...]} as a whole, or bytes between the entries
    bool truncated = false;        // the text ends inside the list
    bool tooLarge = false;         // above maxFileBytes: nothing was read
    bool tooManyPresets = false;   // only the first maxPresets were read
    bool unreadable = false;       // exists but cannot be opened or is not a file
    int damagedEntries = 0;        // preset entries that do not parse
    int skippedEntries = 0;        // entries that are not presets

    // True when rewriting the file from `programs` loses nothing that was in it.
    bool intact() const;
    // What was wrong, in words for the user; empty when intact.
    juce::String problems() const;
};

// Reads the entries of a preset file's text (up to its first zero byte): every entry that is a
// readable preset object is kept, whatever else the text holds.
ReadResult parse (const char* data, size_t size);

// The presets of a JSON text (see parse).
std::vector<VornaSynthProgram> fromText (const juce::String& text);

// Reads a file up to its first zero byte; a missing file is an intact empty list.
ReadResult readChecked (const juce::File& file);

// The presets of a file (see readChecked).
std::vector<VornaSynthProgram> read (const juce::File& file);

// The file with every symbolic link followed: writes go to the link's target.
juce::File followLinks (const juce::File& file);

// Writes the list, then one zero byte. Atomic: the content goes to a temporary file in the same
// folder, with the old file's permissions, which then replaces the old file (a link's target) by
// renaming, so a failed write leaves the old file as it was. Creates the folder if needed.
// Returns false when nothing was replaced.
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

// True inside JUCE's LV2 manifest generator, which lists the programs as LV2 presets when the
// bundle is built: it must list the factory set, never the build machine user's own list.
bool isLv2ManifestGenerator();

// A label that sorts like the number in it where hosts sort presets by label: every number in
// the name padded with zeros to `digits` places ("Preset 7" -> "Preset 07" for digits = 2).
juce::String sortableLabel (const juce::String& name, int digits);

// Where the preset list lives: the factory set shipped in the bundle, and the user's own file,
// which holds the list from the first change on and is then the only one read.
struct Location
{
    juce::File factoryFile;
    juce::File userFile;

    // The file the current list is read from.
    juce::File listFile() const { return userFile.exists() ? userFile : factoryFile; }
};

// The shipped file in the bundle folder and the user's file in the user's folder.
Location locate (const juce::File& bundleFolder, const juce::File& userFolder);

// The location for this plug-in: its own bundle folder and the "VornaSynth" folder of the user's
// application data (~/.config/VornaSynth), unless a location has been set with overrideLocation.
Location defaultLocation();

// Makes defaultLocation answer the given location (for tools and tests); clearLocationOverride
// restores the normal behaviour.
void overrideLocation (const Location& location);
void clearLocationOverride();
} // namespace PresetFile
