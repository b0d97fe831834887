/*
 * Turns preset lists into JSON text and back, reads and replaces the file that holds them, and
 * works out where that file lives. Writing runs from the programs through a tree of juce::var to
 * text, which goes into a temporary file that is then renamed over the target. Reading checks the
 * file first and hands its bytes to parse, whose result carries the programs. The location comes
 * from an override if one is set, otherwise from the folder of the loaded code and the user's data
 * folder.
 */
#include "processor/PresetFile.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace PresetFile
{
namespace
{
float readFloat (const juce::var& object, const juce::Identifier& key)
{
    // A missing key yields a void var, which converts to 0, so a preset without this entry reads
    // as 0 instead of failing.
    return (float) (double) object.getProperty (key, juce::var());
}

juce::Identifier coordXKey (int n) { return EffectCoordXStr + juce::String (n); }
juce::Identifier coordYKey (int n) { return EffectCoordYStr + juce::String (n); }

// The setter, the clearer and defaultLocation all share this one object, built on first use.
std::optional<Location>& locationOverride()
{
    static std::optional<Location> location;
    return location;
}
} // namespace

juce::var toVar (const VornaSynthProgram& program)
{
    auto* object = new juce::DynamicObject();
    // Takes ownership through the reference count at once; the raw pointer stays valid as long as
    // result does.
    juce::var result (object);

    object->setProperty (nameKey, program.name);

    for (const auto& p : presetParameterOrder())
        object->setProperty (p.data->id, (double) program.valueOf (p));

    object->setProperty (monoSynth_str, program.monoSynth ? 1.0 : 0.0);

    // The names decide how many keys are written: if effectValues is shorter, the remaining keys
    // get 0.0.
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
    // The length is in bytes, not characters, so names with non-ASCII letters are not cut short.
    return parse (text.toRawUTF8(), text.getNumBytesAsUTF8()).programs;
}

ReadResult readChecked (const juce::File& file)
{
    ReadResult result;

    // A missing file is no error here: the result goes back with neither unreadable nor tooLarge
    // set.
    if (! file.exists())
        return result;

    juce::FileInputStream in (file);

    // A directory is tested for separately because POSIX lets one be opened for reading.
    if (file.isDirectory() || ! in.openedOk())
    {
        result.unreadable = true;
        return result;
    }

    // Checked before any content is loaded, so an oversized file costs no memory; exactly
    // maxFileBytes is still accepted.
    if (in.getTotalLength() > (juce::int64) maxFileBytes)
    {
        result.tooLarge = true;
        return result;
    }

    juce::MemoryBlock data;
    in.readIntoMemoryBlock (data);

    const auto* bytes = static_cast<const char*> (data.getData());
    // Text ends at the first zero byte, such as the terminator that write leaves: 10 bytes with a
    // zero at index 6 give length 6. Without one, the whole file counts.
    const auto length = (size_t) (std::find (bytes, bytes + data.getSize(), '\0') - bytes);
    return parse (bytes, length);
}

std::vector<VornaSynthProgram> read (const juce::File& file)
{
    return readChecked (file).programs;
}

juce::File followLinks (const juce::File& file)
{
    auto target = file;

    // The limit ends the walk when links point at each other in a circle.
    for (int hop = 0; hop < 40 && target.isSymbolicLink(); ++hop)
        target = target.getLinkedTarget();

    return target;
}

bool writeAtomically (const juce::File& file, const std::function<bool (juce::OutputStream&)>& writeContent)
{
    // Replacing a link would cut it off from the file it points to.
    const auto target = followLinks (file);

    if (! target.getParentDirectory().createDirectory())
        return false;

    // The new file keeps the old one's permissions; a new file gets the usual ones.
    struct stat old {};
    const bool hadFile = ::stat (target.getFullPathName().toRawUTF8(), &old) == 0 && S_ISREG (old.st_mode);

    // Unique among the instances of all processes, which may write side by side.
    static std::atomic<int> writes { 0 };
    // A sibling, because rename cannot cross file systems. For a target "a.json", process 812 and
    // its third write, the name is ".a.json.tmp-812-3".
    const auto temp = target.getSiblingFile ("." + target.getFileName() + ".tmp-" + juce::String ((int) ::getpid()) + "-"
                                             + juce::String (++writes));
    bool written = false;
    {
        // The enclosing block closes the stream before the file is renamed.
        juce::FileOutputStream out (temp);

        written = out.openedOk() && writeContent (out);

        if (written)
        {
            out.flush(); // writes the buffer and syncs the file to the disk
            // Content may sit in the buffer until the flush, so an error such as a full disk can
            // first show here, after writeContent returned true.
            written = out.getStatus().wasOk();
        }
    }

    // Permissions are set before the rename, so the target never appears with the wrong ones. The
    // mask drops the file type bits: 0100644 becomes 0644.
    const auto tempPath = temp.getFullPathName();

    // rename replaces the target in one step: a reader sees the old file or the new one, never a
    // part, and a failure leaves the old file in place.
    if (written && (! hadFile || ::chmod (tempPath.toRawUTF8(), old.st_mode & 07777) == 0)
        && ::rename (tempPath.toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
        return true;

    temp.deleteFile();
    return false;
}

bool write (const juce::File& file, const std::vector<VornaSynthProgram>& programs)
{
    const auto text = toText (programs);
    // writeString also stores a terminating zero byte, which readChecked cuts off again.
    return writeAtomically (file, [&text] (juce::OutputStream& out) { return out.writeString (text); });
}

juce::File bundleFolderFor (const juce::File& executable)
{
    const auto folder = executable.getParentDirectory();
    const auto contents = folder.getParentDirectory();

    // "/p/A.vst3/Contents/arch/A.so" gives "/p/A.vst3", while "/p/A.so" outside such a layout
    // gives "/p".
    if (contents.getFileName() == "Contents")
        return contents.getParentDirectory();

    return folder;
}

Location locate (const juce::File& bundleFolder, const juce::File& userFolder)
{
    return { bundleFolder.getChildFile (fileName), userFolder.getChildFile (fileName) };
}

juce::File loadedCodeFile()
{
    // For a shared library the loader records the path it opened; for the executable it only has
    // argv[0], which has no folder when the program was found through PATH. The kernel knows the
    // executable's real file.
    Dl_info info {};
    // The function's own address identifies the binary it was linked into, which for a plugin is
    // the library and not the host.
    const bool knownPath = dladdr (reinterpret_cast<void*> (&loadedCodeFile), &info) != 0
                           && info.dli_fname != nullptr && info.dli_fname[0] == '/';
    char resolved[PATH_MAX];
    // Links are resolved, so a plugin reached through a link is located by its real folder.
    if (::realpath (knownPath ? info.dli_fname : "/proc/self/exe", resolved) == nullptr)
        return juce::File::getSpecialLocation (juce::File::currentApplicationFile);
    return juce::File (juce::String (juce::CharPointer_UTF8 (resolved)));
}

bool isLv2ManifestGenerator()
{
    static const bool generator = juce::File ("/proc/self/exe").getLinkedTarget().getFileName() == "juce_lv2_helper";
    return generator;
}

// Pads each run of digits with zeros so that plain text sorting follows the numbers: with 3
// digits, "Lead 2" and "Lead 10" become "Lead 002" and "Lead 010". Longer runs stay whole.
juce::String sortableLabel (const juce::String& name, int digits)
{
    juce::String label;

    for (auto p = name.getCharPointer(); ! p.isEmpty();)
    {
        if (! p.isDigit())
        {
            label << juce::String::charToString (p.getAndAdvance());
            continue;
        }

        juce::String number;
        while (p.isDigit())
            number << juce::String::charToString (p.getAndAdvance());

        label << number.paddedLeft ('0', digits);
    }

    return label;
}

Location defaultLocation()
{
    if (const auto& location = locationOverride())
        return *location;

    const auto bundleFolder = bundleFolderFor (loadedCodeFile());

    // In this helper process both paths point into the bundle, so the user's folder is not
    // involved.
    if (isLv2ManifestGenerator())
        return { bundleFolder.getChildFile (fileName), bundleFolder.getChildFile (fileName) };

    const auto userFolder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                .getChildFile (userSubfolderName);
    return locate (bundleFolder, userFolder);
}

// Must be set before a processor is constructed, since each one keeps the location it got then.
void overrideLocation (const Location& location) { locationOverride() = location; }
void clearLocationOverride() { locationOverride().reset(); }
} // namespace PresetFile
