#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include "BuildTreeLv2.h"
#include "RoundTripSettings.h"
#include "processor/ParameterNames.h"
#include "processor/PluginProcessor.h"

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct LoadedPlugin
{
    std::unique_ptr<juce::PluginDescription> description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

LoadedPlugin load (juce::AudioPluginFormat& format, const juce::String& identifier)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, identifier);
    if (found.size() != 1)
    {
        ADD_FAILURE() << "found " << found.size() << " plug-in types in " << identifier;
        return {};
    }

    LoadedPlugin plugin;
    plugin.description = std::make_unique<juce::PluginDescription> (*found[0]);
    juce::String error;
    plugin.instance = format.createInstanceFromDescription (*plugin.description, sampleRate, blockSize, error);
    if (plugin.instance == nullptr)
        ADD_FAILURE() << "cannot create " << identifier << ": " << error;
    return plugin;
}

// Plays a held A4 for a few blocks and returns the peak level; every sample must be finite.
float renderHeldNote (juce::AudioPluginInstance& instance)
{
    instance.setPlayConfigDetails (0, 2, sampleRate, blockSize);
    instance.prepareToPlay (sampleRate, blockSize);

    float peak = 0.0f;
    for (int block = 0; block < 40; ++block)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        buffer.clear();
        juce::MidiBuffer midi;
        if (block == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 69, (juce::uint8) 100), 0);
        instance.processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                const float x = buffer.getSample (c, i);
                if (! std::isfinite (x))
                    return -1.0f;
                peak = juce::jmax (peak, std::abs (x));
            }
    }
    instance.releaseResources();
    return peak;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (100) == name)
            return parameter;
    return nullptr;
}

// VST3 hosts list our parameters in registration order (after the wrapper's own); LV2 hosts list them by URI.
enum class Order { registration, any };

void checkLoadedPlugin (LoadedPlugin& plugin, juce::AudioPluginFormat& format, const juce::String& identifier, Order order)
{
    ASSERT_NE (plugin.instance, nullptr);
    EXPECT_EQ (plugin.description->name, "VornaSynth");
    EXPECT_TRUE (plugin.description->isInstrument);

    auto& instance = *plugin.instance;
    const auto& parameters = instance.getParameters();
    ASSERT_GE (parameters.size(), 466);

    // The host shows every parameter under its name in words; a VST3 host in registration order.
    VornaSynthAudioProcessor catalogue;
    const auto& registered = catalogue.getParameters();
    const int first = parameters.indexOf (findParameter (instance, "Chorus Rate"));
    ASSERT_GE (first, 0);
    if (order == Order::registration)
    {
        ASSERT_LE (first + 466, parameters.size());
    }
    for (int index = 0; index < registered.size(); ++index)
    {
        const auto id = dynamic_cast<juce::RangedAudioParameter*> (registered[index])->paramID;
        const auto name = ParameterNames::hostName (id);
        EXPECT_NE (findParameter (instance, name), nullptr) << id << " as '" << name << "'";
        if (order == Order::registration)
        {
            EXPECT_EQ (parameters[first + index]->getName (100), name) << "at " << index;
        }
    }

    EXPECT_GT (renderHeldNote (instance), 0.01f) << "a held note is heard through the default routing";

    auto* drive = findParameter (instance, "Distortion Drive");
    ASSERT_NE (drive, nullptr);
    drive->setValueNotifyingHost (0.75f);
    renderHeldNote (instance); // some formats hand parameter changes over while processing
    juce::MemoryBlock state;
    instance.getStateInformation (state);

    auto second = load (format, identifier);
    ASSERT_NE (second.instance, nullptr);
    second.instance->setStateInformation (state.getData(), (int) state.getSize());
    renderHeldNote (*second.instance);
    auto* restoredDrive = findParameter (*second.instance, "Distortion Drive");
    ASSERT_NE (restoredDrive, nullptr);
    EXPECT_NEAR (restoredDrive->getValue(), 0.75f, 0.01f);
}
} // namespace

TEST (PluginInHost, Vst3BundleLoadsRendersAndRestoresItsState)
{
    juce::VST3PluginFormat format;
    const auto bundle = juce::File (VORNA_VST3_BUNDLE).getFullPathName();
    auto plugin = load (format, bundle);
    checkLoadedPlugin (plugin, format, bundle, Order::registration);
}

namespace
{
using namespace vorna::test;

LoadedPlugin loadBuildTreeLv2 (BuildTreeLv2& lv2)
{
    if (lv2.identifier.isEmpty())
        return {};
    auto plugin = load (*lv2.format, lv2.identifier);
    if (plugin.instance != nullptr)
        expectBuildTreeLv2BinaryLoaded();
    return plugin;
}
} // namespace

TEST (PluginInHost, Lv2BundleLoadsRendersAndRestoresItsState)
{
    auto lv2 = findBuildTreeLv2();
    auto plugin = loadBuildTreeLv2 (lv2);
    checkLoadedPlugin (plugin, *lv2.format, lv2.identifier, Order::any);
}

// A fresh build ships the factory presets in each bundle: the host lists "Init" and 49 presets,
// and choosing one changes the sound.
namespace
{
juce::StringArray expectedProgramNames()
{
    juce::StringArray names { "Init" };
    for (int k = 1; k <= 49; ++k)
        names.add ("Preset " + juce::String (k));
    return names;
}

juce::StringArray programNames (juce::AudioPluginInstance& instance)
{
    juce::StringArray names;
    for (int i = 0; i < instance.getNumPrograms(); ++i)
        names.add (instance.getProgramName (i));
    return names;
}

void checkProgramChangesTheSound (juce::AudioPluginInstance& instance, int a, int b)
{
    instance.setCurrentProgram (a);
    const auto first = renderHeldNote (instance);
    instance.setCurrentProgram (b);
    const auto second = renderHeldNote (instance);
    EXPECT_EQ (instance.getCurrentProgram(), b);

    if (first > 0.0f || second > 0.0f)
    {
        EXPECT_NE (first, second) << "switching programs changes the sound";
    }
}
} // namespace

TEST (PluginInHost, Vst3BundleListsTheFactoryPresets)
{
    juce::VST3PluginFormat format;
    auto plugin = load (format, juce::File (VORNA_VST3_BUNDLE).getFullPathName());
    ASSERT_NE (plugin.instance, nullptr);
    EXPECT_EQ (programNames (*plugin.instance), expectedProgramNames());
    checkProgramChangesTheSound (*plugin.instance, 1, 4);
}

TEST (PluginInHost, Lv2BundleListsTheFactoryPresets)
{
    auto lv2 = findBuildTreeLv2();
    auto plugin = loadBuildTreeLv2 (lv2);
    ASSERT_NE (plugin.instance, nullptr);

    // LV2 hosts list the presets of the bundle's manifest in an order of their own, by labels
    // whose numbers are padded so that they sort in program order.
    const auto listed = programNames (*plugin.instance);
    auto names = listed;
    juce::StringArray expected;
    for (const auto& name : expectedProgramNames())
        expected.add (vorna::test::hostProgramName (name, true));
    names.sort (false);
    expected.sort (false);
    EXPECT_EQ (names, expected);
    checkProgramChangesTheSound (*plugin.instance, listed.indexOf ("Preset 01"), listed.indexOf ("Preset 04"));
}

// A host that calls with more samples than it prepared gets what a host that splits the call at the
// prepared size gets. Only through the LV2: JUCE 7.0.5's VST3 wrapper renders into a buffer of its own,
// sized by the host's announced maximum, and overruns it itself for a longer block.
namespace
{
// Left channel, then right, of every call in turn.
std::array<std::vector<float>, 2> renderHostedCalls (juce::AudioPluginInstance& instance, const std::vector<int>& lengths)
{
    instance.setPlayConfigDetails (0, 2, sampleRate, blockSize);
    instance.prepareToPlay (sampleRate, blockSize);

    juce::MidiBuffer timeline;
    timeline.addEvent (juce::MidiMessage::noteOn (1, 57, 0.9f), 3);
    timeline.addEvent (juce::MidiMessage::noteOn (1, 64, 0.7f), 700);
    timeline.addEvent (juce::MidiMessage::noteOn (1, 72, 1.0f), 2900);

    std::array<std::vector<float>, 2> out;
    int position = 0;
    for (const int length : lengths)
    {
        juce::AudioBuffer<float> buffer (2, length);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvents (timeline, position, length, -position);
        instance.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            out[(size_t) c].insert (out[(size_t) c].end(), buffer.getReadPointer (c), buffer.getReadPointer (c) + length);
        position += length;
    }
    return out;
}

void checkLongBlocksMatchSplitBlocks (const std::function<LoadedPlugin()>& loadPlugin)
{
    constexpr int calls = 3;
    for (const int length : { blockSize, 2 * blockSize, 15 * blockSize / 2, 600 })
    {
        auto whole = loadPlugin();
        auto split = loadPlugin();
        ASSERT_NE (whole.instance, nullptr);
        ASSERT_NE (split.instance, nullptr);

        std::vector<int> pieces;
        for (int call = 0; call < calls; ++call)
            for (int left = length; left > 0; left -= blockSize)
                pieces.push_back (std::min (left, blockSize));

        const auto wholeOut = renderHostedCalls (*whole.instance, std::vector<int> (calls, length));
        const auto splitOut = renderHostedCalls (*split.instance, pieces);
        ASSERT_EQ (wholeOut[0].size(), (size_t) (calls * length));

        float peakOfLastCall = 0.0f;
        for (size_t i = wholeOut[1].size() - (size_t) length; i < wholeOut[1].size(); ++i)
            peakOfLastCall = std::max (peakOfLastCall, std::abs (wholeOut[1][i]));
        EXPECT_GT (peakOfLastCall, 0.01f) << length;
        EXPECT_TRUE (wholeOut == splitOut) << "calls of " << length << " samples sound unlike the same calls split";
    }
}
} // namespace

TEST (PluginInHost, Lv2RendersBlocksLongerThanPreparedAsSplitBlocks)
{
    auto lv2 = findBuildTreeLv2();
    checkLongBlocksMatchSplitBlocks ([&] { return loadBuildTreeLv2 (lv2); });
}

// A value that is not a number or infinite, sent by the host for any parameter, leaves the instance
// sounding: the next block is finite, and once the host sends a good value again the sound is back at once.
// (The level itself may move a little: a wrapper that clamps an infinite value to the end of the range
// applies it for a block, which can shift the two chains' phases against each other.)
namespace
{
float renderPeak (juce::AudioPluginInstance& instance, juce::MidiBuffer midi = {})
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    instance.processBlock (buffer, midi);

    float peak = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
        {
            const float x = buffer.getSample (c, i);
            if (! std::isfinite (x))
                return -1.0f;
            peak = std::max (peak, std::abs (x));
        }
    return peak;
}

void checkNonFiniteValuesLeaveTheSound (juce::AudioPluginInstance& instance)
{
    instance.setPlayConfigDetails (0, 2, sampleRate, blockSize);
    instance.prepareToPlay (sampleRate, blockSize);

    juce::MidiBuffer chord;
    for (const int note : { 57, 64, 69 })
        chord.addEvent (juce::MidiMessage::noteOn (1, note, 0.9f), 0);
    renderPeak (instance, chord);
    for (int b = 0; b < 40; ++b)
        renderPeak (instance);
    const float reference = renderPeak (instance);
    ASSERT_GT (reference, 0.05f);

    juce::StringArray ours;
    VornaSynthAudioProcessor local;
    for (auto* parameter : local.getParameters())
        ours.add (parameter->getName (100));

    int checked = 0;
    for (auto* parameter : instance.getParameters())
    {
        const auto name = parameter->getName (100);
        if (! ours.contains (name))
            continue; // the wrapper's own (bypass, program)

        ++checked;
        const float good = parameter->getValue();
        for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity() })
        {
            parameter->setValue (bad);
            EXPECT_GE (renderPeak (instance), 0.0f) << name << " = " << bad << " gives a non-finite sample";
            parameter->setValue (good);
            renderPeak (instance);
            EXPECT_GT (renderPeak (instance), 0.1f * reference) << name << " = " << bad << " silenced the instance";
        }
    }
    EXPECT_EQ (checked, 466);
}
} // namespace

TEST (PluginInHost, Vst3KeepsSoundingAfterNonFiniteValuesForEveryParameter)
{
    juce::VST3PluginFormat format;
    auto plugin = load (format, juce::File (VORNA_VST3_BUNDLE).getFullPathName());
    ASSERT_NE (plugin.instance, nullptr);
    checkNonFiniteValuesLeaveTheSound (*plugin.instance);
}

TEST (PluginInHost, Lv2KeepsSoundingAfterNonFiniteValuesForEveryParameter)
{
    auto lv2 = findBuildTreeLv2();
    auto plugin = loadBuildTreeLv2 (lv2);
    ASSERT_NE (plugin.instance, nullptr);
    checkNonFiniteValuesLeaveTheSound (*plugin.instance);
}
