/*
 * Runs the renderer from a small imitation of an installed tree, to check where it looks for
 * presets and where it writes. Each test builds an InstalledLayout, places its inputs in the work
 * or home folder, and calls run, which sets the current folder, PATH and HOME in a shell before
 * starting the program by its bare name. The results are judged by exit code, printed text and the
 * files left behind. Preset names differ from one source to the next, so a listing shows which
 * preset file was read.
 */
#include "RenderToolRunner.h"

#include "processor/PresetFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace vorna::test;

namespace
{
// The layout the installer makes: the renderer and its preset file in one folder, linked from a
// bin folder that is on PATH.
struct InstalledLayout
{
    // Must stay the first member: the initialisers below call scratch.file, and members are
    // initialised in order of declaration.
    ScratchDirectory scratch;
    juce::File app = scratch.file ("lib/vornasynth");
    juce::File bin = scratch.file ("bin");
    juce::File work = scratch.file ("work");
    juce::File home = scratch.file ("home"); // the user's presets would show other names

    InstalledLayout()
    {
        for (const auto& folder : { app, bin, work, home })
            folder.createDirectory();

        // A hard link saves copying the program, yet gives it a real path inside app. A symbolic
        // link would not do, since resolving it leads back to the build folder and its presets.
        // Linking fails across file systems, for instance, and then the program is copied.
        const juce::File built (VORNA_RENDER_TOOL);
        const auto installed = app.getChildFile (built.getFileName());
        if (::link (built.getFullPathName().toRawUTF8(), installed.getFullPathName().toRawUTF8()) != 0)
            built.copyFileTo (installed);
        // This one is symbolic on purpose: the folder found through PATH holds no presets, so the
        // renderer has to follow the link to its real file to find them.
        installed.createSymbolicLink (bin.getChildFile (built.getFileName()), true);

        // A preset list of its own: presets found anywhere else (the build folder, the current
        // folder) would show other names.
        auto programs = PresetFile::read (built.getSiblingFile (PresetFile::fileName));
        // Exactly two programs remain whatever the built list holds: a longer one is cut, a
        // shorter one is filled up. Only the names are changed, so the sounds that were read stay.
        programs.resize (2, VornaSynthProgram (""));
        programs[0].name = "Installed One";
        programs[1].name = "Installed Two";
        PresetFile::write (app.getChildFile (PresetFile::fileName), programs);
    }

    /** Runs the renderer by bare name, through PATH, from the work folder. */
    ToolRun run (const juce::StringArray& args) const
    {
        // These become $1, $2 and $3 of the shell line. After shift 3 only the renderer's own
        // arguments are left in "$@", quoted so that a name with spaces such as "Installed Two"
        // stays one argument, and exec makes the exit code the renderer's own.
        juce::StringArray all { work.getFullPathName(), bin.getFullPathName(), home.getFullPathName() };
        all.addArray (args);
        return runShell ("cd \"$1\" && PATH=\"$2:$PATH\" && HOME=\"$3\" && export HOME && shift 3 && exec vornasynth-render \"$@\"", all);
    }

    static juce::String contents (const juce::File& folder)
    {
        // Looks at one level only, so a sub-folder appears as a bare name. Sorted because a folder
        // is read in no fixed order.
        juce::StringArray names;
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
            names.add (f.getFileName());
        names.sort (false);
        return names.joinIntoString (" ");
    }
};
} // namespace

TEST (InstalledRenderer, RunThroughPathReadsThePresetsBesideItsRealFileAndWritesOnlyItsOutput)
{
    InstalledLayout layout;
    const auto appBefore = layout.contents (layout.app);

    const auto list = layout.run ({ "--list-presets" });
    EXPECT_EQ (list.exitCode, 0) << list.output;
    // Init takes number 0, so stored programs are numbered one higher than their index:
    // programs[0] is listed as 1.
    EXPECT_EQ (list.output, "0\tInit\n1\tInstalled One\n2\tInstalled Two\n");

    layout.work.getChildFile ("song.mid").replaceWithData (referencePhrase().data(), referencePhrase().size());
    const auto render = layout.run ({ "--quiet", "--preset", "Installed Two", "song.mid", "song.wav" });
    EXPECT_EQ (render.exitCode, 0) << render.output;

    const auto wav = readWav (layout.work.getChildFile ("song.wav"));
    EXPECT_GT (wav.samples.getMagnitude (0, 0, wav.length()), 0.01f);
    EXPECT_EQ (layout.contents (layout.work), "song.mid song.wav");
    EXPECT_EQ (layout.contents (layout.app), appBefore);
}

TEST (InstalledRenderer, BatchSeedsAndParameterFilesWorkThroughPathWithRelativeNames)
{
    InstalledLayout layout;
    layout.work.getChildFile ("song.mid").replaceWithData (referencePhrase().data(), referencePhrase().size());
    layout.work.getChildFile ("out").createDirectory();
    layout.work.getChildFile ("jobs.jsonl")
        .replaceWithText (R"({"midi": "song.mid", "preset": "Installed Two", "output": "named.wav", "tail": 0.2})" "\n"
                          R"({"midi": "song.mid", "random": 5, "seed": 9, "set": {"waveselect": 4}, "output": "sub/random.wav", "tail": 0.2})" "\n");

    // Output names are relative to --out-dir, so "sub/random.wav" lands in out/sub, a folder the
    // batch has to make itself.
    const auto batch = layout.run ({ "--batch", "jobs.jsonl", "--out-dir", "out", "--jobs", "2" });
    ASSERT_EQ (batch.exitCode, 0) << batch.output;
    EXPECT_EQ (layout.contents (layout.work.getChildFile ("out")), "named.json named.wav sub");
    EXPECT_EQ (layout.contents (layout.work.getChildFile ("out/sub")), "random.json random.wav");

    // The same sound from the single-file command, from the options and from the parameter file.
    const auto fromOptions = layout.run ({ "--quiet", "--set", "waveselect=4", "--random-patch", "5", "--seed", "9",
                                           "--tail", "0.2", "song.mid", "options.wav" });
    // Needs the batch to have run, since that wrote random.json. No seed, random patch or --set is
    // given: the parameter file alone must bring them back. Only the tail is repeated.
    const auto fromFile = layout.run ({ "--quiet", "--params", "out/sub/random.json", "--tail", "0.2", "song.mid", "file.wav" });
    ASSERT_EQ (fromOptions.exitCode, 0) << fromOptions.output;
    ASSERT_EQ (fromFile.exitCode, 0) << fromFile.output;

    juce::MemoryBlock batched, options, file;
    layout.work.getChildFile ("out/sub/random.wav").loadFileAsData (batched);
    layout.work.getChildFile ("options.wav").loadFileAsData (options);
    layout.work.getChildFile ("file.wav").loadFileAsData (file);
    // Whole files are compared, so the WAV headers must match as well as the samples.
    EXPECT_EQ (options, batched);
    EXPECT_EQ (file, batched);

    const auto named = readWav (layout.work.getChildFile ("out/named.wav"));
    EXPECT_GT (named.samples.getMagnitude (0, named.length()), 0.01f);
}

TEST (InstalledRenderer, ReadsTheUsersPresetsAndWarnsAboutADamagedFileWithoutChangingIt)
{
    InstalledLayout layout;
    const auto userFile = layout.home.getChildFile (".config/VornaSynth").getChildFile (PresetFile::fileName);

    // Starts from the installed list and renames only the second program, so the user's file still
    // says "Installed One" for the first.
    auto programs = PresetFile::read (layout.app.getChildFile (PresetFile::fileName));
    programs[1].name = "Mine";
    ASSERT_TRUE (PresetFile::write (userFile, programs));

    const auto list = layout.run ({ "--list-presets" });
    EXPECT_EQ (list.exitCode, 0) << list.output;
    EXPECT_EQ (list.output, "0\tInit\n1\tInstalled One\n2\tMine\n");

    // The first preset loses its closing brace: the second one is still listed, and the renderer
    // says what it could not read, on stderr, and leaves the file alone.
    auto text = userFile.loadFileAsString();
    // Removes one character, the brace of the first "},", and keeps the comma. With that program
    // unreadable, "Mine" moves up from number 2 to number 1 in the listing below.
    text = text.replaceSection (text.indexOf ("},"), 1, {});
    ASSERT_TRUE (userFile.replaceWithText (text));
    const auto damaged = userFile.loadFileAsString();

    const auto warned = layout.run ({ "--list-presets" });
    EXPECT_EQ (warned.exitCode, 0) << warned.output;
    EXPECT_TRUE (warned.output.contains ("warning: The preset file " + userFile.getFullPathName())) << warned.output;
    EXPECT_TRUE (warned.output.endsWith ("0\tInit\n1\tMine\n")) << warned.output;
    EXPECT_EQ (userFile.loadFileAsString(), damaged);
}
