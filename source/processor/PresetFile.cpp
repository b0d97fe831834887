#include "processor/PresetFile.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <optional>

namespace PresetFile
{
namespace
{
float readFloat (const juce::var& object, const juce::Identifier& key)
{
    return (float) (double) object.getProperty (key, juce::var());
}

juce::Identifier coordXKey (int n) { return EffectCoordXStr + juce::String (n); }
juce::Identifier coordYKey (int n) { return EffectCoordYStr + juce::String (n); }

std::optional<Location>& locationOverride()
{
    static std::optional<Location> location;
    return location;
}
} // namespace

juce::var toVar (const VornaSynthProgram& program)
{
    auto* object = new juce::DynamicObject();
    juce::var result (object);

    object->setProperty (nameKey, program.name);

    for (const auto& p : presetParameterOrder())
        object->setProperty (p.data->id, (double) program.valueOf (p));

    object->setProperty (monoSynth_str, program.monoSynth ? 1.0 : 0.0);

    for (int k = 0; k < valueTreeNames.size(); ++k)
        object->setProperty (valueTreeNames[k],
                             k < (int) program.effectValues.size() ? (double) program.effectValues[(size_t) k] : 0.0);

    forEachNetworkCell ([&] (int i, int j)
                        { object->setProperty (connectionVolumeId (i, j), (double) program.effectConnVol[(size_t) i][(size_t) j]); });
    forEachNetworkCell ([&] (int i, int j)
                        { object->setProperty (connectionId (i, j), program.effectConn[(size_t) i][(size_t) j]); });

    for (int n = 0; n < numEffectNodes; ++n)
    {
        object->setProperty (coordXKey (n), program.effectCoordX[(size_t) n]);
        object->setProperty (coordYKey (n), program.effectCoordY[(size_t) n]);
    }

    return result;
}

juce::var toVar (const std::vector<VornaSynthProgram>& programs)
{
    juce::Array<juce::var> presets;
    presets.ensureStorageAllocated ((int) programs.size());

    for (const auto& program : programs)
        presets.add (toVar (program));

    auto* root = new juce::DynamicObject();
    root->setProperty (presetsKey, presets);
    return juce::var (root);
}

juce::String toText (const std::vector<VornaSynthProgram>& programs)
{
    return juce::JSON::toString (toVar (programs));
}

VornaSynthProgram fromVar (const juce::var& preset)
{
    return makeProgram (preset.getProperty (nameKey, juce::var()).toString(),
                        [&] (const juce::String& id) { return readFloat (preset, id); });
}

std::vector<VornaSynthProgram> fromText (const juce::String& text)
{
    juce::var root;

    if (juce::JSON::parse (text, root).failed())
        return {};

    const auto* presets = root.getProperty (presetsKey, juce::var()).getArray();

    if (presets == nullptr)
        return {};

    std::vector<VornaSynthProgram> programs;
    programs.reserve ((size_t) presets->size());

    for (const auto& preset : *presets)
        programs.push_back (fromVar (preset));

    return programs;
}

std::vector<VornaSynthProgram> read (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    juce::MemoryBlock data;
    in.readIntoMemoryBlock (data);

    const auto* bytes = static_cast<const char*> (data.getData());
    size_t length = 0;

    while (length < data.getSize() && bytes[length] != 0)
        ++length;

    return fromText (juce::String::fromUTF8 (bytes, (int) length));
}

bool writeAtomically (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writeContent)
{
    if (! target.getParentDirectory().createDirectory())
        return false;

    juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);

    {
        juce::FileOutputStream out (temp.getFile());

        if (! out.openedOk() || ! writeContent (out))
            return false;

        out.flush(); // writes the buffer and syncs the file to the disk

        if (out.getStatus().failed())
            return false;
    }

    return temp.overwriteTargetFileWithTemporary();
}

bool write (const juce::File& file, const std::vector<VornaSynthProgram>& programs)
{
    const auto text = toText (programs);
    return writeAtomically (file, [&text] (juce::OutputStream& out) { return out.writeString (text); });
}

juce::File bundleFolderFor (const juce::File& executable)
{
    const auto folder = executable.getParentDirectory();
    const auto contents = folder.getParentDirectory();

    if (contents.getFileName() == "Contents")
        return contents.getParentDirectory();

    return folder;
}

bool isFolderWritable (const juce::File& folder)
{
    if (! folder.isDirectory())
        return false;

    const auto probe = folder.getNonexistentChildFile (".vornasynth-write-test", ".tmp", false);

    if (probe.create().failed())
        return false;

    probe.deleteFile();
    return true;
}

Location locate (const juce::File& bundleFolder, const juce::File& userFolder, bool bundleWritable)
{
    const auto bundleFile = bundleFolder.getChildFile (fileName);

    if (bundleWritable)
        return { bundleFile, bundleFile };

    const auto userFile = userFolder.getChildFile (fileName);
    return { userFile.existsAsFile() ? userFile : bundleFile, userFile };
}

juce::File loadedCodeFile()
{
    // For a shared library the loader records the path it opened; for the executable it only has
    // argv[0], which has no folder when the program was found through PATH. The kernel knows the
    // executable's real file.
    Dl_info info {};
    const bool knownPath = dladdr (reinterpret_cast<void*> (&loadedCodeFile), &info) != 0
                           && info.dli_fname != nullptr && info.dli_fname[0] == '/';
    char resolved[PATH_MAX];
    if (::realpath (knownPath ? info.dli_fname : "/proc/self/exe", resolved) == nullptr)
        return juce::File::getSpecialLocation (juce::File::currentApplicationFile);
    return juce::File (juce::String (juce::CharPointer_UTF8 (resolved)));
}

Location defaultLocation()
{
    if (const auto& location = locationOverride())
        return *location;

    const auto bundleFolder = bundleFolderFor (loadedCodeFile());
    const auto userFolder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                .getChildFile (userSubfolderName);
    return locate (bundleFolder, userFolder, isFolderWritable (bundleFolder));
}

void overrideLocation (const Location& location) { locationOverride() = location; }
void clearLocationOverride() { locationOverride().reset(); }
} // namespace PresetFile
