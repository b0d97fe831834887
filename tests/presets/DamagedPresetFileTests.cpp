/*
 * Checks that a damaged preset file costs only the presets that cannot be read, and that its bytes
 * survive the next save. A text produced by PresetFile::toText is damaged in one way per table
 * entry. One test hands the result straight to the parser; another puts it on disk and takes a
 * processor through loading, reporting and a first save. The last test is the counterpart: an
 * undamaged file must cause neither a message nor a copy. On disk, the file must be written before
 * the processor is constructed, because the preset list is checked right after construction.
 */
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vorna::test;

namespace
{
std::vector<VornaSynthProgram> namedPresets (const juce::StringArray& names)
{
    std::vector<VornaSynthProgram> presets;
    for (int i = 0; i < names.size(); ++i)
    {
        // The var shares ownership of this reference-counted object, so nothing here deletes it.
        // With three names the cutoffs are 0.1, 0.2 and 0.3, so the objects differ in more than
        // their names.
        auto* object = new juce::DynamicObject();
        object->setProperty ("PresetName", names[i]);
        object->setProperty ("cutoff", 0.1 * (i + 1));
        presets.push_back (PresetFile::fromVar (juce::var (object)));
    }
    return presets;
}

// The text of a file holding presets "Alpha", "Bravo" and "Charlie", as the plug-in writes it.
std::string intactText()
{
    return PresetFile::toText (namedPresets ({ "Alpha", "Bravo", "Charlie" })).toStdString();
}

// Uses EXPECT because gtest's ASSERT macros need a function returning void; a failed search is
// reported and npos is still returned.
size_t positionOf (const std::string& text, const std::string& what, size_t from = 0)
{
    const auto pos = text.find (what, from);
    EXPECT_NE (pos, std::string::npos) << what;
    return pos;
}

// The closing brace of the preset object holding `name`.
size_t closingBraceOf (const std::string& text, const std::string& name)
{
    // Takes the first brace after the quoted name, which is right only while no nested object
    // follows the name inside the preset.
    return positionOf (text, "}", positionOf (text, "\"" + name + "\""));
}

// `damage` gets its own copy of the intact text and returns the changed bytes. `readable` is
// compared in order, so it must follow the order in the file.
struct Damage
{
    const char* what;
    std::function<std::string (std::string)> damage;
    juce::StringArray readable; // the presets that must still be listed
};

const std::vector<Damage>& damages()
{
    // Offsets count from the B of Bravo: +2 is its `a`, replaced by 0xff, a byte UTF-8 never uses,
    // and +5 is the closing quote. The cut at Charlie + 200 must fall inside that preset, since
    // resize would pad a shorter text with zero bytes. The nested values go in before the first
    // "cutoff", so Alpha is the preset that drops out, and "Inner" must not surface as a preset of
    // its own.
    static const std::vector<Damage> table {
        { "one byte missing at the end", [] (std::string t) { t.pop_back(); return t; }, { "Alpha", "Bravo", "Charlie" } },
        { "one preset's closing brace missing", [] (std::string t) { t.erase (closingBraceOf (t, "Bravo"), 1); return t; },
          { "Alpha", "Charlie" } },
        { "a stray byte between two presets", [] (std::string t) { t.insert (closingBraceOf (t, "Alpha") + 1, "x"); return t; },
          { "Alpha", "Bravo", "Charlie" } },
        { "a bad byte in one name", [] (std::string t) { t[positionOf (t, "Bravo") + 2] = (char) 0xff; return t; },
          { "Alpha", "Charlie" } },
        { "a lost quote in one name", [] (std::string t) { t.erase (positionOf (t, "Bravo") + 5, 1); return t; },
          { "Alpha", "Charlie" } },
        { "the file cut in the last preset", [] (std::string t) { t.resize (positionOf (t, "Charlie") + 200); return t; },
          { "Alpha", "Bravo" } },
        { "entries that are not presets",
          [] (std::string t) { t.insert (closingBraceOf (t, "Alpha") + 1, ", 3, \"text\", {\"x\": 1}, [], {}"); return t; },
          { "Alpha", "Bravo", "Charlie" } },
        { "a preset holding nested values",
          [] (std::string t) { t.insert (positionOf (t, "\"cutoff\""), "\"deep\": [[{\"PresetName\": \"Inner\"}]], "); return t; },
          { "Bravo", "Charlie" } },
        { "garbage", [] (std::string) { return std::string ("\x01\xfe garbage } ] {{ \"not json"); }, {} },
        { "an empty file", [] (std::string) { return std::string(); }, {} },
        { "JSON that is not a preset list", [] (std::string) { return std::string (R"({"Programs": [ {"PresetName": "A"} ]})"); }, {} },
    };
    return table;
}

void writeRaw (const juce::File& file, const std::string& bytes)
{
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    // FileOutputStream opens an existing file at its end, so without rewinding and truncating the
    // bytes would be appended to the old content.
    ASSERT_TRUE (out.setPosition (0));
    ASSERT_TRUE (out.truncate().wasOk());
    ASSERT_TRUE (out.write (bytes.data(), bytes.size()));
}

std::string readRaw (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    // An empty block may have no data pointer to build a string from. A missing file therefore
    // reads as an empty string too.
    return data.isEmpty() ? std::string() : std::string (static_cast<const char*> (data.getData()), data.getSize());
}

juce::Array<juce::File> keptAside (const juce::File& file)
{
    return file.getParentDirectory().findChildFiles (juce::File::findFiles, false, file.getFileName() + ".broken-*");
}
} // namespace

TEST (DamagedPresetFile, ReaderKeepsEveryReadablePresetAndSaysWhatIsWrong)
{
    // The undamaged text has to pass first; otherwise a parser that called every text damaged
    // would satisfy the loop below.
    const auto intact = PresetFile::parse (intactText().data(), intactText().size());
    EXPECT_TRUE (intact.intact());
    EXPECT_TRUE (intact.problems().isEmpty());
    EXPECT_EQ (presetNames (intact.programs), juce::StringArray ({ "Alpha", "Bravo", "Charlie" }));

    for (const auto& d : damages())
    {
        const auto text = d.damage (intactText());
        const auto result = PresetFile::parse (text.data(), text.size());
        EXPECT_EQ (presetNames (result.programs), d.readable) << d.what;
        // Required even when no preset is lost: with one byte missing at the end all three names
        // are listed, yet the text must not count as intact.
        EXPECT_FALSE (result.intact()) << d.what;
        EXPECT_TRUE (result.problems().isNotEmpty()) << d.what;
    }
}

// A processor reading a damaged file lists what it can and tells the window; its first save keeps
// the damaged file aside, byte for byte, and writes the readable presets with the new one.
TEST (DamagedPresetFile, SavingKeepsTheDamagedFileAsideAndTellsTheUser)
{
    for (const auto& d : damages())
    {
        SCOPED_TRACE (d.what);
        ScopedPresetFolder folder;
        const auto damaged = d.damage (intactText());
        writeRaw (folder.file(), damaged);

        auto processor = std::make_unique<VornaSynthAudioProcessor>();
        EXPECT_EQ (presetNames (processor->programs), d.readable);
        EXPECT_TRUE (processor->lastPresetFileMessage().contains (folder.file().getFullPathName()));

        // The window opened later hears of it once.
        RecordingPresetView view;
        // The view is attached after loading, so the processor has to hold the message until there
        // is a window to give it to.
        processor->setPresetListView (&view);
        ASSERT_EQ (view.problems.size(), 1);
        EXPECT_TRUE (view.problems[0].contains ("could not be read completely"));
        EXPECT_EQ (readRaw (folder.file()), damaged); // reading changes nothing

        const int saved = processor->saveCurrentSoundAsPreset ("New");
        // The expected return value equals the length of the new list: 4 when all three presets
        // were readable, 1 for garbage.
        EXPECT_EQ (saved, d.readable.size() + 1);

        const auto aside = keptAside (folder.file());
        ASSERT_EQ (aside.size(), 1);
        EXPECT_EQ (readRaw (aside[0]), damaged);
        EXPECT_TRUE (juce::String (aside[0].getFileName()).matchesWildcard (PresetFile::fileName + ".broken-2*", false));

        auto expected = d.readable;
        expected.add ("New");
        // Reads the new file back from disk, so the list in memory and the list written are
        // checked separately.
        const auto now = PresetFile::readChecked (folder.file());
        EXPECT_TRUE (now.intact());
        EXPECT_EQ (presetNames (now.programs), expected);
        EXPECT_EQ (presetNames (processor->programs), expected);

        // Saving adds exactly one message to the one from loading, and it must name the copy so
        // that the user can find it.
        ASSERT_EQ (view.problems.size(), 2);
        EXPECT_TRUE (view.problems[1].contains (aside[0].getFileName()));
        // The view is declared after the processor and so destroyed before it; detaching keeps the
        // processor from holding a pointer to a dead view.
        processor->setPresetListView (nullptr);
    }
}

TEST (DamagedPresetFile, AnIntactFileIsNeverKeptAside)
{
    ScopedPresetFolder folder;
    writeRaw (folder.file(), intactText());

    VornaSynthAudioProcessor processor;
    EXPECT_TRUE (processor.lastPresetFileMessage().isEmpty());
    // Three presets from the file plus the new one.
    EXPECT_EQ (processor.saveCurrentSoundAsPreset ("New"), 4);
    EXPECT_TRUE (keptAside (folder.file()).isEmpty());
    EXPECT_TRUE (processor.lastPresetFileMessage().isEmpty());
}
