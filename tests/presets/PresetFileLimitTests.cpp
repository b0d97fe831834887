/*
 * Builds preset texts in memory, hands them to PresetFile::parse and checks the time taken, the
 * number of presets read and the flags in the ReadResult. The first test feeds it deeply nested,
 * very long or oversized texts, put together by the small string helpers and listed in a table of
 * Hostile rows. The second builds a thousand records, writes them with toText and compares parse
 * with a plain juce::JSON parse of the same text. No preset file on disk is used, so disk speed
 * does not enter the timings.
 */
#include "processor/PresetFile.h"

#include "TimeBounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <string>

namespace
{
double secondsFor (const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

std::string repeated (const std::string& piece, size_t times)
{
    std::string text;
    text.reserve (piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

std::string presetList (const std::string& entries) { return "{\"Presets\": [" + entries + "]}"; }

// Entries separated by commas.
std::string entries (const std::string& entry, size_t count)
{
    // Each entry brings its own comma and the last comma is cut off again: "0" three times gives
    // 0,0,0. count must be at least 1, since pop_back needs a character to remove.
    auto text = repeated (entry + ",", count);
    text.pop_back();
    return text;
}

struct Hostile
{
    const char* what;
    std::string text;
    size_t presets; // how many of its entries are presets that must be read
};
} // namespace

// Files a host scan or a new instance may meet: none may crash, hang or take the memory; what is
// a preset in them is still read.
TEST (PresetFileLimits, NestedAndHugeFilesAreReadInLinearTime)
{
    const std::string preset = R"({"PresetName": "Real", "cutoff": 0.5})";
    // A preset counts when it is a direct entry of the list. In the row with 200,000 arrays the
    // first copy of preset sits inside them and is passed over, the second follows at list level,
    // so the count is 1.
    const std::vector<Hostile> files {
        { "400 KB of nested arrays", presetList (repeated ("[", 400000)), 0 },
        { "400 KB of nested objects", presetList (repeated ("{", 400000)), 0 },
        { "nested objects holding keys", presetList (repeated (R"({"PresetName": )", 30000) + "1"), 0 },
        { "a preset inside 200,000 arrays", presetList (repeated ("[", 200000) + preset + repeated ("]", 200000) + "," + preset), 1 },
        { "a million empty entries", presetList (entries ("{}", 1000000) + "," + preset), 1 },
        { "a million numbers", presetList (entries ("0", 1000000)), 0 },
        { "100,000 objects that are not presets", presetList (entries (R"({"x": 1, "y": "z"})", 100000)), 0 },
        { "100,000 tiny presets", presetList (entries (preset, 100000)), (size_t) PresetFile::maxPresets },
    };

    for (const auto& f : files)
    {
        PresetFile::ReadResult result;
        const auto seconds = secondsFor ([&] { result = PresetFile::parse (f.text.data(), f.text.size()); });

        EXPECT_LT (seconds, 2.0 * vorna::test::timeBoundScale) << f.what;
        EXPECT_EQ (result.programs.size(), f.presets) << f.what;
        // Even the rows that are valid JSON must not count as intact: some entries are no presets,
        // or there are more of them than maxPresets.
        EXPECT_FALSE (result.intact()) << f.what;
    }

    // Beyond the size limit nothing is even parsed.
    const std::string tooBig (PresetFile::maxFileBytes + 1, ' ');
    const auto result = PresetFile::parse (tooBig.data(), tooBig.size());
    EXPECT_TRUE (result.tooLarge);
    EXPECT_TRUE (result.programs.empty());
}

// A list of a thousand full presets (14 to 17 MB) is read whole, about as fast as parsing the
// whole text as one JSON document would.
TEST (PresetFileLimits, AThousandPresetFileLoadsAsFastAsAPlainParse)
{
    std::vector<VornaSynthProgram> presets;
    for (int i = 0; i < 1000; ++i)
    {
        // juce::var takes over the reference-counted object below, so nothing here deletes it.
        auto* object = new juce::DynamicObject();
        object->setProperty ("PresetName", "Preset " + juce::String (i));
        object->setProperty ("cutoff", 0.001 * i);
        presets.push_back (PresetFile::fromVar (juce::var (object)));
    }

    const auto text = PresetFile::toText (presets);
    const auto bytes = text.toStdString();
    EXPECT_GT (bytes.size(), 12u * 1024 * 1024);
    EXPECT_LT (bytes.size(), PresetFile::maxFileBytes);

    PresetFile::ReadResult result;
    const auto ours = secondsFor ([&] { result = PresetFile::parse (bytes.data(), bytes.size()); });
    EXPECT_TRUE (result.intact()) << result.problems();
    EXPECT_EQ (result.programs, presets);

    std::vector<VornaSynthProgram> plain;
    const auto whole = secondsFor ([&]
                                   {
                                       juce::var root;
                                       juce::JSON::parse (text, root);
                                       for (const auto& p : *root["Presets"].getArray())
                                           plain.push_back (PresetFile::fromVar (p));
                                   });
    EXPECT_EQ (plain, presets);

    std::cout << "1000 presets, " << bytes.size() / 1024 << " KB: " << ours * 1000.0 << " ms, whole-text parse "
              << whole * 1000.0 << " ms" << std::endl;
    // The factor leaves room for noise, and the extra 50 ms matter when the plain parse is very
    // quick: 200 ms there allow 450 ms here.
    EXPECT_LT (ours, 2.0 * whole + 0.05);
}
