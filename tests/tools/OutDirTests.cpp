// --out-dir is created with its parents as mkdir -p would, without following a link out of the
// place named, and the README's batch example runs as written in a fresh folder.

#include "RenderToolRunner.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
const juce::String oneItem = R"({"notes": [[60, 100, 0, 0.1]], "tail": 0, "output": "x.wav"})" "\n";

// The README's sh block that runs the batch example, as written.
juce::String readmeBatchExample()
{
    // Each pass drops everything up to and including the next opening fence, so the loop ends when
    // no sh block is left. The first block that both writes jobs.jsonl and runs it is returned;
    // the caller has to check for an empty result.
    const auto readme = juce::File (VORNA_README).loadFileAsString();
    for (auto rest = readme; rest.contains ("```sh\n");)
    {
        rest = rest.fromFirstOccurrenceOf ("```sh\n", false, false);
        const auto block = rest.upToFirstOccurrenceOf ("```", false, false);
        if (block.contains ("--batch jobs.jsonl") && block.contains ("cat > jobs.jsonl"))
            return block;
    }
    return {};
}
} // namespace

TEST (OutDir, MissingFoldersAreCreatedWithTheirParents)
{
    ScratchDirectory scratch;
    scratch.file ("jobs.jsonl").replaceWithText (oneItem);

    // Both paths are relative, so the renderer is started inside the scratch folder. None of a,
    // a/b and a/b/c exists yet.
    const auto run = runRenderToolIn (scratch.dir, { "--batch", "jobs.jsonl", "--out-dir", "a/b/c" });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_GT (readWav (scratch.file ("a/b/c/x.wav")).length(), 4000);
    EXPECT_TRUE (scratch.file ("a/b/c/x.json").existsAsFile());

    // A manifest that cannot be read creates nothing.
    const auto missing = runRenderToolIn (scratch.dir, { "--batch", "nosuch.jsonl", "--out-dir", "d/e" });
    EXPECT_EQ (missing.exitCode, 1) << missing.output;
    // Looks at the topmost folder, so a parent left behind is noticed as well as d/e itself.
    EXPECT_FALSE (scratch.file ("d").exists());
}

TEST (OutDir, ALinkToNothingOrAFileOnThePathIsRefused)
{
    ScratchDirectory scratch;
    scratch.file ("jobs.jsonl").replaceWithText (oneItem);
    scratch.file ("outside").createDirectory();
    // The link's target is never created, so dangling exists as a link but leads nowhere. Making a
    // folder through it would put that folder in outside, which the check after the loop would
    // notice.
    ASSERT_TRUE (scratch.file ("outside/target").createSymbolicLink (scratch.file ("dangling"), false));
    scratch.file ("plain").replaceWithText ("x");

    // The message names the part of the path that stopped the work, not the whole argument:
    // "plain/deeper" is refused because of 'plain'.
    const struct
    {
        const char* outDir;
        const char* error;
    } cases[] = {
        { "dangling/deeper", "'dangling' is a link to nothing" },
        { "dangling", "'dangling' is a link to nothing" },
        { "plain", "'plain': not a directory" },
        { "plain/deeper", "'plain': not a directory" },
    };
    for (const auto& c : cases)
    {
        const auto run = runRenderToolIn (scratch.dir, { "--batch", "jobs.jsonl", "--out-dir", c.outDir });
        EXPECT_EQ (run.exitCode, 1) << c.outDir << ": " << run.output;
        EXPECT_TRUE (run.output.contains ("cannot create the folder")) << c.outDir << ": " << run.output;
        EXPECT_TRUE (run.output.contains (c.error)) << c.outDir << ": " << run.output;
    }
    EXPECT_FALSE (scratch.file ("outside/target").exists());
    // The file standing in the way must keep its contents.
    EXPECT_EQ (scratch.file ("plain").loadFileAsString(), "x");
}

TEST (OutDir, TheReadmeBatchExampleRunsAsWrittenInAFreshFolder)
{
    const auto example = readmeBatchExample();
    ASSERT_TRUE (example.isNotEmpty());

    ScratchDirectory scratch;
    const auto toolFolder = juce::File (VORNA_RENDER_TOOL).getParentDirectory().getFullPathName();
    // The folder, the tool's folder and the example arrive as $1, $2 and $3, so the shell does not
    // parse the paths as code; eval then runs the third as a script. With set -e a failing command
    // ends the run with an error, where otherwise a later command could hide it.
    const auto run = runShell ("cd \"$1\" && PATH=\"$2:$PATH\" && export PATH && set -e && eval \"$3\"",
                               { scratch.dir.getFullPathName(), toolFolder, example });
    EXPECT_EQ (run.exitCode, 0) << run.output;

    // The expected files are taken from the example's own text, so renaming an output in the
    // README needs no change here. The key must be written with exactly one space after the colon
    // to be found.
    juce::StringArray outputs;
    for (const auto& line : juce::StringArray::fromLines (example))
        if (line.contains ("\"output\": \""))
            outputs.add (line.fromFirstOccurrenceOf ("\"output\": \"", false, false).upToFirstOccurrenceOf ("\"", false, false));
    // Guards against checking nothing: if no name were found, the loop below would pass without
    // looking at a file. The summary at the end expects the same three.
    ASSERT_EQ (outputs.size(), 3);
    for (const auto& name : outputs)
    {
        const auto wav = readWav (scratch.file ("out/" + name));
        EXPECT_GT (wav.samples.getMagnitude (0, wav.length()), 0.01f) << name;
        // Dropping three characters leaves the dot, so "a.wav" becomes "a." and then "a.json".
        EXPECT_TRUE (scratch.file ("out/" + name.dropLastCharacters (3) + "json").existsAsFile()) << name;
    }
    EXPECT_TRUE (run.output.contains ("batch: 3 rendered, 0 failed, 2 workers")) << run.output;
}
