// A project round trip in Ardour 7, run headless (ardour7-lua, Dummy backend) by round_trip.lua:
// a fresh instance is bounced; then, in a new session, the program is chosen, parameters of every
// family are set through Ardour's controls, a note is bounced and the session saved; a new Ardour
// process reopens it, reads the controls back, bounces and saves again.
//
// Ardour runs in a sandbox: its own home, configuration and plug-in cache, LV2_PATH and the VST3
// path set to the build tree, so no installed copy of the plug-in can be picked up.

#include "host/RoundTripSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

using namespace vorna::test;

namespace
{
const juce::File ardourLua { "/usr/bin/ardour7-lua" };
const juce::File ardourLibraries { "/usr/lib/ardour7" };
const juce::File scripts { VORNA_DAW_SCRIPTS };
const juce::File vst3Bundle { VORNA_VST3_BUNDLE };
const juce::File lv2Bundle { VORNA_LV2_BUNDLE };
// Handed to the timeout command in run(), so each Ardour or scanner process gets its own 120
// seconds; one stopped that way exits with a non-zero code and fails the test.
constexpr int timeoutSeconds = 120;

struct DawFormat
{
    // The script receives it as it stands; in lower case it is also the session file's processor
    // type and the name of the state element below it.
    const char* name;
    juce::String pluginId;
    bool controlsShowValues; // Ardour's controls show the plug-in's values (VST3); LV2 properties do not
};

// JUCE's VST3 class id: a fixed prefix, then the manufacturer code "Vrna" and the plug-in code "Vsy1" in hex.
const DawFormat vst3 { "VST3", "ABCDEF019182FAEB" "56726E61" "56737931", true };
const DawFormat lv2 { "LV2", JucePlugin_LV2URI, false };

using Table = std::map<juce::String, double>;

// A line holding 12, a tab and 0.5 gives table["12"] = 0.5. Lines without a tab are skipped, a
// repeated key keeps its last value, and an unreadable file gives an empty table.
Table readTable (const juce::File& file)
{
    Table table;
    juce::StringArray lines;
    file.readLines (lines);
    for (const auto& line : lines)
        if (line.containsChar ('\t'))
            table[line.upToFirstOccurrenceOf ("\t", false, false)] = line.fromFirstOccurrenceOf ("\t", false, false).getDoubleValue();
    return table;
}

// A take written by round_trip.lua: little-endian 32-bit floats, channel 1 then channel 2.
juce::AudioBuffer<float> readTake (const juce::File& file)
{
    juce::MemoryBlock data;
    // A missing file, or one that does not hold whole pairs of 4-byte samples, gives a buffer with
    // no samples, which the callers' length checks report.
    if (! file.loadFileAsData (data) || data.getSize() % (2 * sizeof (float)) != 0)
        return {};

    const int length = (int) (data.getSize() / (2 * sizeof (float)));
    juce::AudioBuffer<float> audio (2, length);
    const auto* bytes = static_cast<const char*> (data.getData());
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i)
        {
            // The channels follow one another instead of alternating: with length 1000, sample 5
            // of channel 2 is float 1005, at byte 4020.
            const auto bits = juce::ByteOrder::littleEndianInt (bytes + sizeof (float) * (size_t) (c * length + i));
            float sample;
            std::memcpy (&sample, &bits, sizeof (float));
            audio.setSample (c, i, sample);
        }
    return audio;
}

double rms (const juce::AudioBuffer<float>& audio)
{
    double sum = 0.0;
    for (int c = 0; c < audio.getNumChannels(); ++c)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            sum += (double) audio.getSample (c, i) * audio.getSample (c, i);
    return std::sqrt (sum / juce::jmax (1, audio.getNumChannels() * audio.getNumSamples()));
}

double rmsOfDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // Subtracts b from a copy of a, so b needs at least as many channels and samples as a;
    // expectProjectCameBackAsSaved asserts equal lengths before each call.
    juce::AudioBuffer<float> difference (a);
    for (int c = 0; c < difference.getNumChannels(); ++c)
        difference.addFrom (c, 0, b, c, 0, difference.getNumSamples(), -1.0f);
    return rms (difference);
}

// Needed beside the level check, because an infinite sample would give an infinite rms and pass
// any lower bound.
bool allFinite (const juce::AudioBuffer<float>& audio)
{
    for (int c = 0; c < audio.getNumChannels(); ++c)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (c, i)))
                return false;
    return true;
}

// The plug-in's own state block as Ardour saved it in the session: the VST3 chunk in the session
// file, or the LV2 state file the session refers to.
ParameterValues savedPluginState (const juce::File& sessionDir, const DawFormat& format)
{
    // A session, processor or state element that is not found gives an empty result, so the caller
    // must check the size before comparing two results.
    const auto session = juce::parseXML (sessionDir.getChildFile ("roundtrip.ardour"));
    if (session == nullptr)
        return {};

    const auto type = juce::String (format.name).toLowerCase();
    juce::XmlElement* processor = nullptr;
    if (auto* routes = session->getChildByName ("Routes"))
        for (auto* route : routes->getChildWithTagNameIterator ("Route"))
            for (auto* candidate : route->getChildWithTagNameIterator ("Processor"))
                if (candidate->getStringAttribute ("type") == type)
                    processor = candidate;
    if (processor == nullptr)
        return {};

    auto* pluginState = processor->getChildByName (type);
    if (pluginState == nullptr)
        return {};

    juce::MemoryBlock block;
    if (type == "vst3")
    {
        auto* chunk = pluginState->getChildByName ("chunk");
        if (chunk == nullptr)
            return {};
        // The stream trims the block to the bytes written when it is destroyed, so it has to go
        // out of scope before the block is parsed.
        juce::MemoryOutputStream out (block, false);
        juce::Base64::convertFromBase64 (out, chunk->getAllSubText().removeCharacters (" \t\r\n"));
    }
    else
    {
        // The path is built from sessionDir, so the copy named created yields its own state even
        // after the reopen run has saved the original session again.
        sessionDir.getChildFile ("plugins")
            .getChildFile (processor->getStringAttribute ("id"))
            .getChildFile (pluginState->getStringAttribute ("state-dir"))
            .getChildFile ("state.ttl")
            .loadFileAsData (block);
    }
    return parametersInEmbeddedState (block);
}

// One sandbox per test carries everything between the steps: SetUp lays out the configuration,
// roundTrip leaves sessions, takes and tables in it, and the expect methods only read those files
// afterwards.
class ArdourRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ardourLua.existsAsFile())
            GTEST_SKIP() << "Ardour 7 is not installed (./scripts/deps daw installs it)";

        sandbox = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vorna-ardour-" + juce::Uuid().toString(), "", false);
        const auto config = home().getChildFile (".config/ardour7");
        ASSERT_TRUE (config.getChildFile ("scripts").createDirectory());
        for (const auto* script : { "test_note.lua", "test_capture.lua" })
            ASSERT_TRUE (scripts.getChildFile (script).copyFileTo (config.getChildFile ("scripts").getChildFile (script)));
        // The VST3 option names the folder that contains the bundle, not the bundle itself. The
        // Dummy backend is kept visible because the headless runs use it.
        ASSERT_TRUE (config.getChildFile ("config").replaceWithText (
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Ardour>\n  <Config>\n"
            "    <Option name=\"hide-dummy-backend\" value=\"0\"/>\n"
            "    <Option name=\"plugin-path-vst3\" value=\"" + vst3Bundle.getParentDirectory().getFullPathName() + "\"/>\n"
            "  </Config>\n</Ardour>\n"));
        ASSERT_TRUE (out().createDirectory());
    }

    void TearDown() override
    {
        // Any failure, fatal or not, keeps the sessions and takes on disk. This also runs after a
        // skipped SetUp, where sandbox is still unset and there is nothing to delete.
        if (HasFailure())
            std::cout << "Ardour sandbox kept for inspection: " << sandbox.getFullPathName() << std::endl;
        else if (sandbox != juce::File())
            sandbox.deleteRecursively();
    }

    juce::File home() const { return sandbox.getChildFile ("home"); }
    juce::File out() const { return sandbox.getChildFile ("out"); }
    juce::File session() const { return sandbox.getChildFile ("session"); }

    // Runs a command with the sandbox's environment; fails the test with its output when it fails.
    void run (const juce::StringArray& command)
    {
        // The whole list is one command line: env sets the variables and starts timeout, which
        // starts the command. No shell is involved, so paths with spaces need no quoting.
        juce::StringArray withEnvironment { "env",
                                            "HOME=" + home().getFullPathName(),
                                            "XDG_CONFIG_HOME=" + home().getChildFile (".config").getFullPathName(),
                                            "XDG_CACHE_HOME=" + home().getChildFile (".cache").getFullPathName(),
                                            "XDG_DATA_HOME=" + home().getChildFile (".local/share").getFullPathName(),
                                            "LV2_PATH=" + lv2Bundle.getParentDirectory().getFullPathName(),
                                            "VST3_PATH=" + vst3Bundle.getParentDirectory().getFullPathName(),
                                            // No X display: the plug-in runs headless, whatever server the machine has.
                                            "DISPLAY=:none",
                                            "timeout",
                                            juce::String (timeoutSeconds) };
        withEnvironment.addArray (command);
        juce::ChildProcess process;
        ASSERT_TRUE (process.start (withEnvironment)) << command.joinIntoString (" ");
        // Reading to the end comes before waiting: a child that filled the output pipe with nobody
        // reading would block and not exit.
        const auto output = process.readAllProcessOutput();
        process.waitForProcessToFinish (10000);
        // A fatal assertion leaves only run(), not its callers, so the tests ask HasFatalFailure()
        // before they use the results.
        ASSERT_EQ (process.getExitCode(), 0u) << command.joinIntoString (" ") << "\n" << output;
    }

    void runArdour (const DawFormat& format, const juce::String& mode, const juce::File& sessionDir, const juce::StringArray& extra = {})
    {
        juce::StringArray command { ardourLua.getFullPathName(), scripts.getChildFile ("round_trip.lua").getFullPathName(), mode,
                                    format.name, format.pluginId, sessionDir.getFullPathName(), out().getFullPathName() };
        command.addArray (extra);
        run (command);
    }

    // Ardour finds VST3 plug-ins through the cache its scanner writes, as its plug-in manager would.
    void scanVst3()
    {
        // The inner env gives Ardour's library folder to the scanner alone. The scan goes through
        // run(), so its cache lands in the same sandbox home that the later Ardour runs read.
        run ({ "env", "LD_LIBRARY_PATH=" + ardourLibraries.getFullPathName(),
               ardourLibraries.getChildFile ("ardour-vst3-scanner").getFullPathName(), "-q", vst3Bundle.getFullPathName() });
    }

    // The settings in the units of Ardour's controls: normalised for VST3, the plug-in's own for LV2.
    juce::File writeSettings (const DawFormat& format)
    {
        juce::StringArray lines;
        for (const auto& setting : roundTripSettings)
        {
            const auto value = format.controlsShowValues ? catalogue.normalised (setting.id, setting.value) : (double) setting.value;
            // Each line holds index, id and value, parted by tabs; nine decimals keep the rounding
            // of a normalised value below 1e-9.
            lines.add (juce::String (catalogue.parameter (setting.id).getParameterIndex()) + "\t" + setting.id + "\t"
                       + juce::String (value, 9));
        }
        const auto file = sandbox.getChildFile ("settings.tsv");
        file.replaceWithText (lines.joinIntoString ("\n") + "\n");
        return file;
    }

    void roundTrip (const DawFormat& format)
    {
        if (format.controlsShowValues)
            scanVst3();
        // This bounce gets neither program nor settings and uses its own session folder, so it
        // serves as the reference that the edited sound must differ from.
        runArdour (format, "fresh", sandbox.getChildFile ("fresh"));
        runArdour (format, "create", session(), { hostProgramName (roundTripProgramName, juce::String (format.name) == "LV2"),
                                                   writeSettings (format).getFullPathName() });
        // Copied before the reopen run, which saves over session(); without the copy there would
        // be no first save to compare with.
        ASSERT_TRUE (session().copyDirectoryTo (sandbox.getChildFile ("created")));
        runArdour (format, "reopen", session());
    }

    void expectProjectCameBackAsSaved (const DawFormat& format)
    {
        const auto first = savedPluginState (sandbox.getChildFile ("created"), format);
        const auto resaved = savedPluginState (session(), format);
        // Checked first, because two empty results would compare equal below. The number has to
        // follow when the plug-in's state gains or loses a parameter.
        ASSERT_EQ (first.size(), 466u) << "the first save holds the plug-in's state";
        expectSettingsHeld (first, catalogue, "first save");
        expectSettingsHeld (resaved, catalogue, "values read back from the reopened project");
        EXPECT_EQ (resaved, first) << "saving the reopened project keeps every parameter";

        const auto created = readTake (out().getChildFile ("create.f32"));
        const auto reopened = readTake (out().getChildFile ("reopen.f32"));
        const auto fresh = readTake (out().getChildFile ("fresh.f32"));
        // A take that could not be read has no samples; two such takes would otherwise match in
        // length and differ by 0.
        ASSERT_GT (created.getNumSamples(), 0);
        ASSERT_TRUE (allFinite (created));
        // 1.0e-3 is -60 dB relative to full scale. Two silent takes would also be identical, so
        // the note has to be there before equality says anything.
        EXPECT_GT (rms (created), 1.0e-3) << "the note is heard";
        ASSERT_EQ (reopened.getNumSamples(), created.getNumSamples());
        EXPECT_EQ (rmsOfDifference (reopened, created), 0.0) << "the reopened project sounds exactly as saved";
        ASSERT_EQ (fresh.getNumSamples(), created.getNumSamples());
        // The bound scales with the note: at an rms of 0.2 the difference must exceed 0.02.
        EXPECT_GT (rmsOfDifference (fresh, created), 0.1 * rms (created)) << "the settings are audible, so the bounce comparison can fail";
    }

    // Ardour's own view: every control of the reopened project equals the plug-in's saved value.
    void expectControlsShow (const ParameterValues& values)
    {
        const auto program = readTable (out().getChildFile ("program.tsv"));
        const auto readBack = readTable (out().getChildFile ("readback.tsv"));
        const auto& parameters = catalogue.processor.getParameters();
        ASSERT_GE ((int) readBack.size(), parameters.size());

        for (const auto& setting : roundTripSettings)
        {
            const auto index = juce::String (catalogue.parameter (setting.id).getParameterIndex());
            EXPECT_GT (std::abs (program.at (index) - catalogue.normalised (setting.id, setting.value)), catalogue.tolerance (setting.id))
                << setting.id << " must differ from the program, or a stale value cannot be seen";
        }

        // Covers every parameter, not just those that were set. Ardour's table is keyed by index
        // and the saved values by id, so both are looked up from the parameter; a missing key
        // makes at() throw, which fails the test.
        for (auto* parameter : parameters)
        {
            const auto& id = dynamic_cast<juce::RangedAudioParameter*> (parameter)->paramID;
            EXPECT_NEAR (readBack.at (juce::String (parameter->getParameterIndex())), catalogue.normalised (id, values.at (id)),
                         catalogue.tolerance (id))
                << "Ardour's control for " << id;
        }
    }

    juce::File sandbox;
    ParameterCatalogue catalogue;
};
} // namespace

TEST_F (ArdourRoundTrip, Vst3ProjectReopensAsSaved)
{
    roundTrip (vst3);
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (out().getChildFile ("plugin.txt").loadFileAsString().startsWith (vst3Bundle.getFullPathName()))
        << "Ardour loaded the VST3 of the build tree";
    expectProjectCameBackAsSaved (vst3);
    // Reads the first save, not the resaved session, so the controls are held against what was
    // stored before the reopen.
    expectControlsShow (savedPluginState (sandbox.getChildFile ("created"), vst3));
}

TEST_F (ArdourRoundTrip, Lv2ProjectReopensAsSaved)
{
    roundTrip (lv2);
    ASSERT_FALSE (HasFatalFailure());
    // The controls are not compared here, since for LV2 they do not show the plug-in's values
    // (controlsShowValues is false).
    expectProjectCameBackAsSaved (lv2);
}
