/*
 * Checks the preset record and the PresetFile functions around it, from the order of parameters
 * through writing and reading to choosing which file holds the list. makeRecord fills a record
 * with recognisable numbers, expectedKeys builds the key list of one preset from the parameter
 * tables, and the tests compare these with what PresetFile writes and reads back. Tests that touch
 * the disk run in PresetFileTest, which gives each of them its own temporary folder. A round trip
 * goes from records through write to the file's bytes and through read to records again, and the
 * two lists must be equal.
 */
#include "processor/PresetFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace
{
// A record holding distinct values everywhere, so that misplaced keys show.
VornaSynthProgram makeRecord (const juce::String& name, float offset)
{
    VornaSynthProgram program (name);
    int k = 0;

    // k counts through the parameter order, so each value tells its position: with offset 0 the
    // parameter at index 38 gets 0.38. append puts the value into its group, which means the order
    // of the calls decides where it lands inside that group.
    for (const auto& p : presetParameterOrder())
        program.append (p, offset + 0.01f * (float) k++);

    program.monoSynth = true;

    for (size_t m = 0; m < program.effectValues.size(); ++m)
        program.effectValues[m] = offset + 0.5f * (float) m;

    for (int i = 0; i < numEffectNodes; ++i)
    {
        for (int j = 0; j < numEffectNodes; ++j)
        {
            // This pattern is symmetric: i = 0, j = 3 gives 1 and i = 0, j = 1 gives 0. The
            // volumes below differ in every cell, from 0.01 at 0-0 to 1.44 at 11-11, so they show
            // swapped indices, which this pattern cannot.
            program.effectConn[(size_t) i][(size_t) j] = (i + j) % 3 == 0 ? 1 : 0;
            program.effectConnVol[(size_t) i][(size_t) j] = 0.01f * (float) (i * numEffectNodes + j + 1);
        }

        program.effectCoordX[(size_t) i] = 100 + 10 * i;
        program.effectCoordY[(size_t) i] = 200 + 7 * i;
    }

    return program;
}

// The keys of one preset object, derived from the tables rather than from the code under test.
juce::StringArray expectedKeys()
{
    juce::StringArray keys { "PresetName" };

    auto addTable = [&keys] (const std::vector<ParametersData>& table)
    {
        for (const auto& row : table)
            keys.add (row.id);
    };

    for (const auto& t : envAmpParData) addTable (t);
    for (const auto& t : envFilterParData) addTable (t);
    for (const auto& t : fiterParData) addTable (t);
    for (const auto& t : oscGenParData) addTable (t);
    for (const auto& t : LFOParData) addTable (t);
    addTable (DelayParData);
    addTable (ReverbParData);
    addTable (ChorusFlangerParData);
    addTable (AlgorithmParData);
    keys.add ("syhthMono");
    keys.addArray (valueTreeNames);

    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            keys.add ("PAREFFECTCONNVOL" + juce::String (i) + "-" + juce::String (j));

    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            keys.add ("EFFECTCONN" + juce::String (i) + "-" + juce::String (j));

    for (int n = 0; n < 12; ++n)
    {
        keys.add ("XCOORD" + juce::String (n));
        keys.add ("YCOORD" + juce::String (n));
    }

    return keys;
}

juce::StringArray keysOf (const juce::var& object)
{
    // A value that is no object gives an empty list. Otherwise the keys keep the object's order,
    // so a comparison finds misplaced keys as well as missing ones.
    juce::StringArray keys;

    if (auto* o = object.getDynamicObject())
        for (const auto& property : o->getProperties())
            keys.add (property.name.toString());

    return keys;
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}

void writeBytes (const juce::File& file, const juce::String& text, const juce::String& tail = {})
{
    juce::MemoryOutputStream out;
    out.writeString (text); // UTF-8 and one zero byte
    // The tail follows the zero byte and gets none of its own, as getNumBytesAsUTF8 leaves the
    // terminator out. With the default empty tail nothing is added.
    out.write (tail.toRawUTF8(), tail.getNumBytesAsUTF8());
    file.replaceWithData (out.getData(), out.getDataSize());
}

// TemporaryFile just picks an unused name; SetUp makes a folder of that name and TearDown removes
// it with its contents. file() does not exist until a test writes it, which the test for bad files
// relies on.
struct PresetFileTest : ::testing::Test
{
    juce::TemporaryFile folderHolder;
    juce::File folder;

    void SetUp() override
    {
        folder = folderHolder.getFile();
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override { folder.deleteRecursively(); }

    juce::File file() const { return folder.getChildFile (PresetFile::fileName); }
};
} // namespace

TEST (PresetRecord, ParameterOrderWalksTheTablesOnce)
{
    const auto& order = presetParameterOrder();
    ASSERT_EQ (order.size(), 88u);

    const auto keys = expectedKeys();
    int fineTunes = 0;

    for (size_t k = 0; k < order.size(); ++k)
    {
        EXPECT_EQ (juce::String (order[k].data->id), keys[(int) k + 1]);
        fineTunes += order[k].isFineTune ? 1 : 0;
    }

    EXPECT_EQ (fineTunes, 2);
    EXPECT_TRUE (order[33].isFineTune && juce::String (order[33].data->id) == "finetune");
    EXPECT_TRUE (order[37].isFineTune && juce::String (order[37].data->id) == "finetune2");
}

TEST (PresetRecord, FillsEveryFieldAndCopiesDeeply)
{
    VornaSynthProgram empty ("x");
    EXPECT_EQ (empty.effectValues.size(), 65u);
    EXPECT_EQ (empty.effectConnVol[11][11], 0.95f);
    EXPECT_EQ (empty.effectConn[0][11], 0);
    EXPECT_TRUE (empty.algorithm.empty());

    auto record = makeRecord ("a", 0.0f);
    EXPECT_EQ (record.envAmp[0].size(), 6u);
    EXPECT_EQ (record.lfo[1][2].size(), 4u);
    EXPECT_EQ (record.lfoSync[1].size(), 3u);
    EXPECT_EQ (record.algorithm.size(), 5u);
    // The fifth id of the third LFO group of chain 2 is "_2lfosync3", the last of lfoSync[1].
    EXPECT_EQ (record.lfoSync[1][2], 0.01f * 67.0f);

    auto copy = record;
    copy.lfo[0][0][0] = 99.0f;
    copy.effectConn[3][4] = 7;
    EXPECT_NE (copy, record);
    EXPECT_EQ (record.lfo[0][0][0], 0.01f * 38.0f);
}

TEST_F (PresetFileTest, WritesEveryKeyInOrderFollowedByOneZeroByte)
{
    std::vector<VornaSynthProgram> programs { makeRecord ("One", 0.0f), makeRecord ("Two", 1.0f), makeRecord ("Three", 2.0f) };
    ASSERT_TRUE (PresetFile::write (file(), programs));

    const auto data = bytesOf (file());
    const auto* bytes = static_cast<const char*> (data.getData());
    ASSERT_GT (data.getSize(), 1u);
    // The last byte is zero and the count of zeros is 1, so no zero can stand earlier, where a
    // reader would stop.
    EXPECT_EQ (bytes[data.getSize() - 1], 0);
    EXPECT_EQ (std::count (bytes, bytes + data.getSize(), 0), 1);

    const auto text = juce::String::fromUTF8 (bytes, (int) data.getSize() - 1);
    EXPECT_EQ (text, juce::JSON::toString (PresetFile::toVar (programs))); // the framework's multi-line writer
    EXPECT_TRUE (text.containsChar ('\n'));

    juce::var root;
    ASSERT_TRUE (juce::JSON::parse (text, root).wasOk());
    EXPECT_EQ (keysOf (root), juce::StringArray ("Presets"));
    const auto* presets = root["Presets"].getArray();
    ASSERT_NE (presets, nullptr);
    ASSERT_EQ (presets->size(), 3);

    const auto expected = expectedKeys();
    // 467 = 1 name + 88 parameters + syhthMono + 65 effect values + 144 volumes + 144 connections
    // + 24 coordinates.
    ASSERT_EQ (expected.size(), 467);

    for (const auto& preset : *presets)
        EXPECT_EQ (keysOf (preset), expected);

    EXPECT_EQ ((*presets)[1]["PresetName"].toString(), "Two");
    EXPECT_EQ (PresetFile::read (file()), programs);
}

TEST_F (PresetFileTest, NumbersUseTheJsonWritersText)
{
    auto record = makeRecord ("Numbers", 0.0f);
    // 0.8f has no exact binary form: widened to double it is written with 15 digits as
    // 0.800000011920929. syhthMono is written as a floating-point number, connections and
    // coordinates as integers, and the comma in each searched text makes sure that the number ends
    // there.
    record.envAmp[0][0] = 0.8f;
    record.envAmp[0][1] = 10.0f;
    record.monoSynth = false;
    record.effectConn[0][11] = 1;
    record.effectCoordX[0] = 100;
    ASSERT_TRUE (PresetFile::write (file(), { record }));

    const auto text = file().loadFileAsString();
    EXPECT_TRUE (text.contains ("\"attackEnvAmp\": 0.800000011920929,"));
    EXPECT_TRUE (text.contains ("\"decayEnvAmp\": 10.0,"));
    EXPECT_TRUE (text.contains ("\"syhthMono\": 0.0,"));
    EXPECT_TRUE (text.contains ("\"EFFECTCONN0-11\": 1,"));
    EXPECT_TRUE (text.contains ("\"XCOORD0\": 100,"));

    const auto back = PresetFile::read (file());
    ASSERT_EQ (back.size(), 1u);
    EXPECT_EQ (back[0].envAmp[0][0], 0.8f);
    EXPECT_FALSE (back[0].monoSynth);
}

TEST_F (PresetFileTest, AShorterListOverALongerFileReadsBackExactly)
{
    std::vector<VornaSynthProgram> longList;
    for (int i = 0; i < 6; ++i)
        longList.push_back (makeRecord ("Long " + juce::String (i), (float) i));

    ASSERT_TRUE (PresetFile::write (file(), longList));
    const std::vector<VornaSynthProgram> shortList { makeRecord ("Short", 3.0f) };
    ASSERT_TRUE (PresetFile::write (file(), shortList));
    EXPECT_EQ (PresetFile::read (file()), shortList);

    // Anything after the first zero byte, such as the tail of an older file, is ignored.
    writeBytes (file(), PresetFile::toText (shortList), "  {\"Presets\": [ broken");
    EXPECT_EQ (PresetFile::read (file()), shortList);
}

TEST_F (PresetFileTest, ReadsMissingKeysAsZeroAndTruncatesIntegers)
{
    // A missing key reads as 0. Connections and coordinates lose their fraction towards zero: 1.7
    // gives 1, -0.9 gives 0 and -99.7 gives -99, where rounding down would give -100. For
    // syhthMono no such cut is made, so 0.5 counts as on.
    writeBytes (file(), R"({"Presets": [ { "PresetName": "Odd", "cutoff": 0.25, "syhthMono": 0.5,
                          "EFFECTCONN0-3": 0.9, "EFFECTCONN3-2": 1.7, "EFFECTCONN2-1": -0.9,
                          "XCOORD4": 99.7, "YCOORD4": -99.7, "PAREFFECTCONNVOL1-2": 0.5,
                          "DISTDRIVE": 42 },
                        { "ring": 0.5 } ]})");

    const auto programs = PresetFile::read (file());
    ASSERT_EQ (programs.size(), 2u);

    const auto& odd = programs[0];
    EXPECT_EQ (odd.name, "Odd");
    EXPECT_EQ (odd.filter[0][0], 0.25f);
    EXPECT_EQ (odd.filter[0][1], 0.0f);
    EXPECT_EQ (odd.envAmp[1].size(), 6u);
    EXPECT_TRUE (odd.monoSynth);
    EXPECT_EQ (odd.effectConn[0][3], 0);
    EXPECT_EQ (odd.effectConn[3][2], 1);
    EXPECT_EQ (odd.effectConn[2][1], 0);
    EXPECT_EQ (odd.effectCoordX[4], 99);
    EXPECT_EQ (odd.effectCoordY[4], -99);
    EXPECT_EQ (odd.effectConnVol[1][2], 0.5f);
    // A fresh record would hold 0.95 here; reading puts 0 in its place.
    EXPECT_EQ (odd.effectConnVol[0][0], 0.0f);
    EXPECT_EQ (odd.effectValues[(size_t) valueTreeNames.indexOf ("DISTDRIVE")], 42.0f);

    const auto& nameless = programs[1];
    EXPECT_TRUE (nameless.name.isEmpty());
    EXPECT_FALSE (nameless.monoSynth);
    EXPECT_EQ (nameless.algorithm, (std::vector<float> { 0.5f, 0.0f, 0.0f, 0.0f, 0.0f }));
}

TEST_F (PresetFileTest, BadFilesGiveAnEmptyList)
{
    EXPECT_TRUE (PresetFile::read (file()).empty()); // missing

    for (const juce::String text : { R"({"Presets": []})", R"({"Presets": [ {"PresetName": )", "not json at all",
                                     R"({"Programs": [ {} ]})", R"({"Presets": 3})", R"([ {"Presets": [ {} ]} ])", "" })
    {
        writeBytes (file(), text);
        EXPECT_TRUE (PresetFile::read (file()).empty()) << text;
    }

    EXPECT_TRUE (PresetFile::read (folder).empty()); // a folder, not a file
}

TEST_F (PresetFileTest, TheUsersFileReplacesTheShippedListOnceItExists)
{
    const auto bundle = folder.getChildFile ("VornaSynth.vst3");
    const auto user = folder.getChildFile ("config").getChildFile ("VornaSynth");
    const auto location = PresetFile::locate (bundle, user);
    EXPECT_EQ (location.factoryFile, bundle.getChildFile (PresetFile::fileName));
    EXPECT_EQ (location.userFile, user.getChildFile (PresetFile::fileName));

    // Before the first change the shipped list is read; afterwards only the user's.
    EXPECT_EQ (location.listFile(), location.factoryFile);
    // location was made before this file existed and is not made again, so listFile has to look at
    // the disk whenever it is called.
    ASSERT_TRUE (PresetFile::write (location.userFile, { makeRecord ("Mine", 1.0f) })); // creates the folder
    EXPECT_EQ (location.listFile(), location.userFile);
}

TEST_F (PresetFileTest, BundleFolderOfEachFormat)
{
    const juce::File base ("/opt/plugins");
    // The test creates nothing under these paths, so the answer has to come from the names. A VST3
    // binary lies three levels below its bundle and an LV2 binary directly in it; a program
    // without a bundle gets the folder it lies in.
    EXPECT_EQ (PresetFile::bundleFolderFor (base.getChildFile ("VornaSynth.vst3/Contents/x86_64-linux/VornaSynth.so")),
               base.getChildFile ("VornaSynth.vst3"));
    EXPECT_EQ (PresetFile::bundleFolderFor (base.getChildFile ("VornaSynth.vst3/Contents/MacOS/VornaSynth")),
               base.getChildFile ("VornaSynth.vst3"));
    EXPECT_EQ (PresetFile::bundleFolderFor (base.getChildFile ("VornaSynth.lv2/libVornaSynth.so")),
               base.getChildFile ("VornaSynth.lv2"));
    EXPECT_EQ (PresetFile::bundleFolderFor (base.getChildFile ("Standalone/VornaSynth")), base.getChildFile ("Standalone"));
}

TEST_F (PresetFileTest, LoadedCodeIsTheRealExecutableFile)
{
    // Linked into this executable, the code's file is the executable itself, links resolved,
    // whatever argv[0] says (the Standalone started by bare name through PATH has no folder there).
    const auto file = PresetFile::loadedCodeFile();
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (file, juce::File ("/proc/self/exe").getLinkedTarget());
}

TEST_F (PresetFileTest, AFailedWriteLeavesTheOldFile)
{
    const std::vector<VornaSynthProgram> good { makeRecord ("Good", 0.0f) };
    ASSERT_TRUE (PresetFile::write (file(), good));
    const auto before = bytesOf (file());

    // Hidden files are counted too, since ignoreHiddenFiles is not given, so a result of 1 means
    // that no temporary file stayed behind.
    auto countFiles = [this] { return folder.findChildFiles (juce::File::findFiles, false, "*").size(); };

    // The content writer fails half-way.
    EXPECT_FALSE (PresetFile::writeAtomically (file(), [] (juce::OutputStream& out)
                                               { out.writeString ("{\"Presets\": ["); return false; }));
    EXPECT_EQ (bytesOf (file()), before);
    EXPECT_EQ (countFiles(), 1);

    // The disk refuses the data: a file-size limit makes the write fail like a full disk.
    std::vector<VornaSynthProgram> big;
    for (int i = 0; i < 40; ++i)
        big.push_back (makeRecord ("Big " + juce::String (i), (float) i));

    // Going over RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write call fails with an error instead, and PresetFile can report it.
    const auto oldHandler = std::signal (SIGXFSZ, SIG_IGN);
    rlimit oldLimit {};
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &oldLimit), 0);
    rlimit limit = oldLimit;
    // The soft limit alone is lowered, as an unprivileged process could not raise a lowered hard
    // limit again. The forty records take several hundred kilobytes, well beyond 64 KB.
    limit.rlim_cur = 64 * 1024;
    ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &limit), 0);

    const auto written = PresetFile::write (file(), big);

    // The limit holds for the whole process, so it is lifted before the checks run, and the
    // outcome waits in written.
    setrlimit (RLIMIT_FSIZE, &oldLimit);
    std::signal (SIGXFSZ, oldHandler);

    EXPECT_FALSE (written);
    EXPECT_EQ (bytesOf (file()), before);
    EXPECT_EQ (PresetFile::read (file()), good);
    EXPECT_EQ (countFiles(), 1);
}

TEST (PresetLabels, LabelsSortLikeTheirNumbers)
{
    // Every run of digits is padded with zeros to the given width, not just the last one: with
    // width 3, Pad 3 v12 becomes Pad 003 v012. A number already that wide and a name without
    // digits stay unchanged.
    EXPECT_EQ (PresetFile::sortableLabel ("Preset 7", 2), "Preset 07");
    EXPECT_EQ (PresetFile::sortableLabel ("Preset 49", 2), "Preset 49");
    EXPECT_EQ (PresetFile::sortableLabel ("Pad 3 v12", 3), "Pad 003 v012");
    EXPECT_EQ (PresetFile::sortableLabel ("Init", 2), "Init");

    juce::StringArray labels;
    for (int k = 49; k >= 1; --k)
        labels.add (PresetFile::sortableLabel ("Preset " + juce::String (k), 2));
    // This sort compares character by character. Without the padding Preset 10 would come right
    // after Preset 1, and index 9 would hold Preset 18.
    labels.sort (false);

    for (int k = 1; k <= 49; ++k)
        EXPECT_EQ (labels[k - 1], PresetFile::sortableLabel ("Preset " + juce::String (k), 2));
    EXPECT_EQ (labels[9], "Preset 10");

    // Outside the manifest generator the names stay as they are.
    EXPECT_FALSE (PresetFile::isLv2ManifestGenerator());
}
