#include "BatchManifest.h"

#include "InputFile.h"
#include "JsonTrailingText.h"
#include "JsonWholeNumbers.h"
#include "NameText.h"
#include "OutputTarget.h"
#include "ProcessorSetup.h"

#include "processor/PluginProcessor.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>

namespace vorna::render
{
namespace
{
const juce::StringArray knownKeys { "midi", "notes", "preset", "state", "set", "random", "seed", "output",
                                    "sample_rate", "channels", "format", "tail" };

struct LineError
{
    juce::String reason;
};

[[noreturn]] void refuse (const juce::String& reason) { throw LineError { reason }; }

bool isNumber (const juce::var& v) { return v.isInt() || v.isInt64() || v.isDouble(); }

double finiteNumber (const juce::var& v, const juce::String& key)
{
    if (! isNumber (v) || ! std::isfinite ((double) v))
        refuse ("\"" + key + "\" must be a finite number");
    return (double) v;
}

juce::String text (const juce::var& v, const juce::String& key)
{
    if (! v.isString() || v.toString().isEmpty())
        refuse ("\"" + key + "\" must be a non-empty string");
    return v.toString();
}

// A program number or name. A number that is not a program's is refused as such, naming the programs there are.
juce::String presetField (const juce::var& v)
{
    if ((v.isInt() || v.isInt64()) && (juce::int64) v >= 0)
        return juce::String ((juce::int64) v);
    if (isNumber (v))
        refuse ("\"preset\" " + v.toString() + " is not a program number (a whole number from 0; see --list-presets)");
    if (! v.isString() || v.toString().isEmpty())
        refuse ("\"preset\" must be a program number or a program name");
    return v.toString();
}

juce::int64 seedValue (const juce::var& v, const juce::String& key)
{
    if (! (v.isInt() || v.isInt64()) || (juce::int64) v < 0)
        refuse ("\"" + key + "\" must be a whole number of 0 or more");
    return (juce::int64) v;
}

// The options' own checks, through the command-line parser, so that both accept the same values.
void applyFormatField (RenderOptions& options, const juce::String& option, const juce::var& v, const juce::String& key)
{
    const auto value = v.isString() ? v.toString() : isNumber (v) ? juce::String ((double) v) : juce::String();
    if (value.isEmpty())
        refuse ("\"" + key + "\" has the wrong type");
    try
    {
        const auto parsed = parseCommandLine ({ option, value, "in", "out" });
        options.sampleRate = option == "--sample-rate" ? parsed.sampleRate : options.sampleRate;
        options.channels = option == "--channels" ? parsed.channels : options.channels;
        options.format = option == "--format" ? parsed.format : options.format;
        options.tailSeconds = option == "--tail" ? parsed.tailSeconds : options.tailSeconds;
    }
    catch (const RenderError& e)
    {
        refuse ("\"" + key + "\": " + e.what());
    }
}

// What a name in the output folder is now, without following a link; 0 when nothing is there.
mode_t typeIn (const FolderHandle& folder, const juce::String& name)
{
    struct stat info {};
    return ::fstatat (folder.fd(), name.toRawUTF8(), &info, AT_SYMLINK_NOFOLLOW) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// The files the batch reads: the manifest and every input of the lines read so far, of every shard.
struct ReadFiles
{
    std::optional<FileIdentity> manifest;
    std::map<FileIdentity, int> inputs; // by the first line that reads it

    void refuseReplacing (const FolderHandle& folder, const juce::String& file, const juce::String& outputName) const
    {
        const auto existing = identityOf (folder, file.toStdString());
        if (! existing.has_value())
            return;
        if (existing == manifest)
            refuse ("output name '" + outputName + "': '" + file + "' would overwrite the manifest");
        if (const auto found = inputs.find (*existing); found != inputs.end())
            refuse ("output name '" + outputName + "': '" + file + "' would overwrite the input file of line " + juce::String (found->second));
    }
};

constexpr std::size_t maxNameBytes = 255; // what ext4, XFS, btrfs, vfat and NTFS allow for one name

// The name and what is there now: a name that stays below the output folder, with no link on the
// way, no folder and no file the batch reads where the WAV or its parameter file goes. The worker
// enters the folders again without following links when it writes, so a link made later cannot
// redirect it either.
juce::String outputName (const juce::var& v, const FolderHandle& outDir, const ReadFiles& readFiles)
{
    const auto joined = withSurrogatePairsJoined (text (v, "output"));
    if (! joined.has_value())
        refuse ("output name '" + v.toString() + "' holds half a character (a lone \\u surrogate escape)");
    const auto name = *joined;
    // The parameter file goes beside it as name.json, which must never be another item's output.
    if (! name.endsWith (".wav"))
        refuse ("output name '" + name + "' must end in .wav");
    auto parts = juce::StringArray::fromTokens (name, "/", {});
    if (name.startsWithChar ('/') || parts.contains ("..") || parts.contains (".") || parts.contains ("") || name.containsChar (0))
        refuse ("output name '" + name + "' must stay inside the output folder (no absolute path, '.', '..' or empty part)");

    const auto leaf = parts[parts.size() - 1];
    const auto sidecar = leaf.dropLastCharacters (3) + "json";
    for (const auto& part : parts)
        if (part.getNumBytesAsUTF8() > maxNameBytes)
            refuse ("output name '" + name + "' has a part longer than " + juce::String ((int) maxNameBytes) + " bytes");
    if (sidecar.getNumBytesAsUTF8() > maxNameBytes)
        refuse ("output name '" + name + "' leaves no room for its parameter file: '" + sidecar + "' would be longer than "
                + juce::String ((int) maxNameBytes) + " bytes");

    parts.removeRange (parts.size() - 1, 1);
    std::optional<FolderHandle> folder;
    try
    {
        folder = subFolder (outDir, parts, false);
    }
    catch (const RenderError& e)
    {
        refuse ("output name '" + name + "' " + e.what());
    }
    if (! folder.has_value())
        return name;

    for (const auto& file : { leaf, sidecar })
    {
        const auto type = typeIn (*folder, file);
        if (type == S_IFLNK)
            refuse ("output name '" + name + "' goes through the link '" + file + "'");
        if (type == S_IFDIR)
            refuse ("output name '" + name + "': '" + file + "' is a folder");
        readFiles.refuseReplacing (*folder, file, name);
    }
    return name;
}

// Names that one case-insensitive disk would store as one file share a key.
juce::String outputKey (const juce::String& name) { return sameNameKey (withSurrogatePairsJoined (name).value_or (name)); }

juce::File inputFile (const juce::var& v, const juce::String& key, const juce::File& folder)
{
    const auto file = folder.getChildFile (text (v, key));
    if (! file.existsAsFile() || ! file.hasReadAccess())
        refuse ("\"" + key + "\" file '" + file.getFullPathName() + "' is missing or unreadable");
    return file;
}

std::vector<std::array<double, 4>> notesField (const juce::var& v)
{
    auto* list = v.getArray();
    if (list == nullptr || list->isEmpty())
        refuse ("\"notes\" must be a non-empty list of [note, velocity, start, length]");

    std::vector<std::array<double, 4>> notes;
    for (const auto& entry : *list)
    {
        auto* fields = entry.getArray();
        if (fields == nullptr || fields->size() != 4)
            refuse ("every note must be [note, velocity, start, length]");
        std::array<double, 4> n {};
        for (size_t i = 0; i < 4; ++i)
            n[i] = finiteNumber ((*fields)[(int) i], "notes");
        if (n[0] != std::floor (n[0]) || n[0] < 0 || n[0] > 127 || n[1] != std::floor (n[1]) || n[1] < 1 || n[1] > 127)
            refuse ("a note needs a note number 0 to 127 and a velocity 1 to 127");
        if (n[2] < 0.0 || n[3] <= 0.0 || n[2] + n[3] > RenderOptions::maxTailSeconds)
            refuse ("a note needs a start of 0 or more and a length above 0, ending within an hour");
        notes.push_back (n);
    }
    return notes;
}

BatchItem readItem (const juce::var& line, VornaSynthAudioProcessor& checker, const juce::File& folder,
                    const FolderHandle& outDir, const ReadFiles& readFiles, const RenderOptions& defaults)
{
    auto* object = line.getDynamicObject();
    if (object == nullptr)
        refuse ("not a JSON object");
    for (const auto& [key, value] : object->getProperties())
        if (! knownKeys.contains (key.toString()))
            refuse ("unknown key \"" + key.toString() + "\"");

    BatchItem item;
    auto& options = item.options;
    options = defaults;
    options.quiet = true;

    if (line.hasProperty ("midi") == line.hasProperty ("notes"))
        refuse ("give either \"midi\" or \"notes\"");
    if (line.hasProperty ("midi"))
        options.inputFile = inputFile (line["midi"], "midi", folder).getFullPathName();
    else
        item.notes = notesAsMidi (notesField (line["notes"]));

    if (! line.hasProperty ("output"))
        refuse ("no \"output\" name");
    item.output = outputName (line["output"], outDir, readFiles);
    item.outDir = outDir;

    try
    {
        if (line.hasProperty ("preset"))
        {
            options.preset = presetField (line["preset"]);
            findProgram (checker, options.preset);
        }
        if (line.hasProperty ("state"))
            options.stateFile = inputFile (line["state"], "state", folder).getFullPathName();
        if (line.hasProperty ("set"))
        {
            auto* settings = line["set"].getDynamicObject();
            if (settings == nullptr)
                refuse ("\"set\" must be an object of parameter ids and values");
            for (const auto& [id, value] : settings->getProperties())
            {
                const double number = finiteNumber (value, "set." + id.toString());
                checkSetting (checker, id.toString(), number);
                options.settings.push_back ({ id.toString(), number });
            }
        }
    }
    catch (const RenderError& e)
    {
        refuse (e.what());
    }

    if (line.hasProperty ("random"))
        options.randomPatch = seedValue (line["random"], "random");
    // Every item's noise is seeded, so that the item is a function of its line alone.
    options.seed = line.hasProperty ("seed") ? seedValue (line["seed"], "seed") : options.randomPatch.value_or (0);

    for (const auto& [key, option] : { std::pair { "sample_rate", "--sample-rate" }, { "channels", "--channels" },
                                       { "format", "--format" }, { "tail", "--tail" } })
        if (line.hasProperty (key))
            applyFormatField (options, option, line[key], key);
    return item;
}
} // namespace

MidiFileData notesAsMidi (const std::vector<std::array<double, 4>>& notes)
{
    MidiFileData file;
    file.format = 0;
    file.numTracks = 1;
    file.ticksPerSecond = 1000000.0; // microseconds
    for (const auto& [note, velocity, start, length] : notes)
    {
        const auto on = (std::int64_t) std::llround (start * file.ticksPerSecond);
        const auto off = (std::int64_t) std::llround ((start + length) * file.ticksPerSecond);
        file.events.push_back ({ on, juce::MidiMessage::noteOn (1, (int) note, (juce::uint8) velocity) });
        file.events.push_back ({ off, juce::MidiMessage::noteOff (1, (int) note) });
        file.endTick = std::max (file.endTick, off);
    }
    // At one instant a note ends before the next begins, so that a repeated note sounds again.
    std::stable_sort (file.events.begin(), file.events.end(), [] (const MidiEvent& a, const MidiEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.message.isNoteOff() && ! b.message.isNoteOff();
    });
    return file;
}

struct BatchManifestReader::State
{
    State (const juce::File& manifestFile, const juce::File& outputFolder, const RenderOptions& options, int index, int count)
        : manifest (manifestFile), defaults (options), shardIndex (index), shardCount (count), input (manifestFile, manifestInput)
    {
        // Only once the manifest opened, so that a mistyped manifest name creates nothing.
        outDir = createFolder (outputFolder);
        char resolved[PATH_MAX];
        if (::realpath (outputFolder.getFullPathName().toRawUTF8(), resolved) != nullptr)
            outDirPath = juce::File (juce::String::fromUTF8 (resolved));
        readFiles.manifest = identityOf (manifestFile);
    }

    // Records the line's input files, and refuses one that an earlier line writes, by its name below
    // the output folder: it may not exist yet, or not be written yet. (The line's own output is
    // compared with its inputs as files, when its name is checked.)
    void noteInputs (const juce::var& json, int lineNumber, const juce::String& ownKey)
    {
        for (const auto* field : { "midi", "state" })
        {
            const auto& name = json[field];
            if (! name.isString() || name.toString().isEmpty())
                continue;
            const auto file = manifest.getParentDirectory().getChildFile (name.toString());
            const auto identity = identityOf (file);
            if (! identity.has_value())
                continue;
            readFiles.inputs.emplace (*identity, lineNumber);

            char resolved[PATH_MAX];
            if (outDirPath == juce::File() || ::realpath (file.getFullPathName().toRawUTF8(), resolved) == nullptr)
                continue;
            const juce::File real (juce::String::fromUTF8 (resolved));
            if (! real.isAChildOf (outDirPath))
                continue;
            auto relative = real.getRelativePathFrom (outDirPath);
            if (relative.endsWith (".json"))
                relative = relative.dropLastCharacters (4) + "wav";
            const auto key = outputKey (relative);
            if (key != ownKey && outputs.count (key) != 0)
                refuse ("\"" + juce::String (field) + "\" file '" + file.getFullPathName() + "' is written by an earlier line");
        }
    }

    // The next line without its end, cut to maxLineBytes (tooLong then set); false at the end of the file.
    bool readLine (std::string& line, bool& tooLong)
    {
        line.clear();
        tooLong = false;
        for (;;)
        {
            if (start == end)
            {
                start = 0;
                end = input.read (buffer.data(), buffer.size());
                if (end == 0)
                    return ! line.empty() || tooLong;
            }
            const char* begin = buffer.data() + start;
            const auto* newline = static_cast<const char*> (std::memchr (begin, '\n', end - start));
            const auto count = newline != nullptr ? (std::size_t) (newline - begin) : end - start;
            const auto room = maxLineBytes - std::min (line.size(), maxLineBytes);
            line.append (begin, std::min (count, room));
            tooLong = tooLong || count > room;
            start += count + (newline != nullptr ? 1 : 0);
            if (newline != nullptr)
                return true;
        }
    }

    // A bare manifest line, its 0-based index and whether this shard renders it: an item, a refusal or
    // nothing (blank, or another shard's).
    std::optional<BatchLine> check (const std::string& bytes, bool tooLong, int index)
    {
        const bool mine = index % shardCount == shardIndex;
        BatchLine result;
        result.lineNumber = index + 1;
        try
        {
            if (tooLong)
                refuse ("longer than " + juce::String ((int) (maxLineBytes >> 20)) + " MiB");
            // A byte-order mark may start the manifest, as some editors write one.
            const std::size_t skip = index == 0 && bytes.rfind ("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
            if (const auto bad = invalidUtf8At (bytes.data() + skip, bytes.size() - skip))
                refuse ("not valid UTF-8 (byte " + juce::String ((juce::int64) (*bad + skip + 1)) + " of the line)");
            const auto lineText = juce::String::fromUTF8 (bytes.data() + skip, (int) (bytes.size() - skip)).trim();
            if (lineText.isEmpty())
                return std::nullopt;
            // Before parsing: JUCE's parser overflows on such a number.
            if (const auto number = oversizedWholeNumber (lineText))
                refuse ("the whole number " + *number + " does not fit in 64 bits");
            juce::var json;
            if (juce::JSON::parse (lineText, json).failed())
                refuse ("not valid JSON");
            if (const auto trailing = textAfterFirstJsonValue (lineText))
                refuse (describeTrailingText (*trailing));

            // Compared as a case-insensitive disk compares names, where one would replace the other.
            const auto name = json["output"].toString();
            const auto key = outputKey (name);
            const bool repeated = name.isNotEmpty() && ! outputs.insert (key).second;
            noteInputs (json, result.lineNumber, key);
            if (repeated)
                refuse ("output name '" + name + "' appears on an earlier line (names that differ only in case or accents count as one)");
            if (! mine)
                return std::nullopt;

            result.item = readItem (json, checker, manifest.getParentDirectory(), outDir, readFiles, defaults);
        }
        catch (const LineError& e)
        {
            if (! mine)
                return std::nullopt;
            result.error = e.reason;
        }
        return result;
    }

    // Lines far longer than any real item are cut here rather than held whole.
    static constexpr std::size_t maxLineBytes = std::size_t { 4 } << 20;
    // Only a regular file is read, of a size no real manifest comes near.
    static constexpr InputKind manifestInput { "manifest ", "a manifest", std::size_t { 1 } << 40 };

    const juce::File manifest;
    const RenderOptions defaults;
    const int shardIndex, shardCount;
    OpenedInputFile input;
    FolderHandle outDir;
    juce::File outDirPath; // with links resolved, to know an input below it
    ReadFiles readFiles;
    std::vector<char> buffer = std::vector<char> (std::size_t { 1 } << 16);
    std::size_t start = 0, end = 0;
    int linesRead = 0;
    std::set<juce::String> outputs;
    VornaSynthAudioProcessor checker;
};

BatchManifestReader::BatchManifestReader (const juce::File& manifest, const juce::File& outDir, const RenderOptions& defaults,
                                          int shardIndex, int shardCount)
{
    state = std::make_unique<State> (manifest, outDir, defaults, shardIndex, shardCount);
}

BatchManifestReader::~BatchManifestReader() = default;

std::optional<BatchLine> BatchManifestReader::next()
{
    std::string bytes;
    bool tooLong = false;
    while (state->readLine (bytes, tooLong))
        if (auto line = state->check (bytes, tooLong, state->linesRead++))
            return line;
    return std::nullopt;
}
} // namespace vorna::render
