// Output names in a batch: any name the disk can hold works, text that is not UTF-8 is refused
// by line, and twins a case-insensitive disk would merge are refused as the same name.

#include "RenderToolRunner.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
const juce::String note = R"({"notes": [[60, 100, 0, 0.1]], "tail": 0, "output": ")";

// Runs the manifest's bytes and returns the refusal of each line (empty when it rendered).
std::vector<juce::String> refusals (const ScratchDirectory& scratch, const std::string& manifest, int lineCount, ToolRun& run)
{
    scratch.file ("out").createDirectory();
    scratch.file ("jobs.jsonl").replaceWithData (manifest.data(), manifest.size());
    run = runRenderTool ({ "--batch", scratch.path ("jobs.jsonl"), "--out-dir", scratch.path ("out"), "--jobs", "1" });
    std::vector<juce::String> result;
    for (int i = 1; i <= lineCount; ++i)
    {
        const auto prefix = "line " + juce::String (i) + ": ";
        result.push_back (run.output.contains (prefix)
                              ? run.output.fromFirstOccurrenceOf (prefix, false, false).upToFirstOccurrenceOf ("\n", false, false)
                              : juce::String());
    }
    return result;
}
} // namespace

TEST (OutputNames, TheLongestNamesWithRoomForTheParameterFileRender)
{
    ScratchDirectory scratch;
    const auto longest = std::string (250, 'n') + ".wav"; // its parameter file takes the whole 255 bytes
    const auto tooLong = std::string (251, 'n') + ".wav";
    const auto longPart = std::string (256, 'd') + "/x.wav";
    const std::string manifest = (note + longest + "\"}\n" + note + tooLong + "\"}\n" + note + longPart + "\"}\n").toStdString();

    ToolRun run;
    const auto refused = refusals (scratch, manifest, 3, run);
    EXPECT_EQ (refused[0], "") << run.output;
    EXPECT_GT (readWav (scratch.file ("out/" + juce::String (longest))).length(), 4000);
    EXPECT_TRUE (scratch.file ("out/" + juce::String (std::string (250, 'n')) + ".json").existsAsFile());
    EXPECT_TRUE (refused[1].contains ("leaves no room for its parameter file")) << refused[1];
    EXPECT_TRUE (refused[2].contains ("has a part longer than 255 bytes")) << refused[2];
    EXPECT_FALSE (showsTemporaryFile (scratch.listing()));
}

TEST (OutputNames, TextThatIsNotUtf8IsRefusedByLine)
{
    ScratchDirectory scratch;
    const std::string manifest = (note + "a").toStdString() + "\xff" + ".wav\"}\n"
                               + (note + "b").toStdString() + "\xc0\xae" + ".wav\"}\n" // an overlong "."
                               + (note + "\\ud800.wav\"}\n").toStdString()
                               + (note + "\\ud83c\\udfb9.wav\"}\n").toStdString();
    ToolRun run;
    const auto refused = refusals (scratch, manifest, 4, run);
    EXPECT_TRUE (refused[0].contains ("not valid UTF-8")) << run.output;
    EXPECT_TRUE (refused[1].contains ("not valid UTF-8")) << run.output;
    EXPECT_TRUE (refused[2].contains ("half a character")) << run.output;
    EXPECT_EQ (refused[3], "") << run.output;
    EXPECT_EQ (scratch.listing(), "jobs.jsonl out out/\xf0\x9f\x8e\xb9.json out/\xf0\x9f\x8e\xb9.wav");
}

TEST (OutputNames, TwinsThatDifferInCaseOrNormalisationAreOneName)
{
    ScratchDirectory scratch;
    const char* names[] = {
        "Kick.wav",        "kick.wav",               // case
        "caf\xc3\xa9.wav", "cafe\xcc\x81.wav",       // composed and decomposed accent
        "Sub/x.wav",       "sub/x.wav",              // a folder's case
        "stra\xc3\x9f" "e.wav", "STRASSE.wav",       // full case folding
        "\xc3\x85ngstr\xc3\xb6m.wav", "A\xcc\x8angstro\xcc\x88m.wav", // decomposed in two places
        "Kick2.wav",                                 // different: renders
    };
    std::string manifest = "\xEF\xBB\xBF"; // a byte-order mark, as some editors write
    for (const auto* name : names)
        manifest += (note + juce::String::fromUTF8 (name) + "\"}\n").toStdString();

    ToolRun run;
    const auto refused = refusals (scratch, manifest, (int) std::size (names), run);
    for (size_t i = 0; i < std::size (names); ++i)
    {
        const bool twin = i % 2 == 1 && i + 1 < std::size (names);
        EXPECT_EQ (refused[i].contains ("appears on an earlier line"), twin) << i << ": " << refused[i];
        EXPECT_EQ (refused[i].isEmpty(), ! twin) << i << ": " << refused[i];
    }
    EXPECT_TRUE (run.output.contains ("batch: 6 rendered, 5 failed")) << run.output;
}
