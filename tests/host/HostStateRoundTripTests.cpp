// What a host is told about the parameters after a program change followed by a state restore or
// by automation. The bundles are loaded through JUCE's hosting: the host calls come from this
// thread, which is not the plug-in's message thread, as in a DAW that has not opened the editor.
// JUCE's host hands every value the plug-in reports back to the plug-in's edit controller, which
// applies it while the transport stands (as Ardour does when it next reads a control): a stale
// report therefore shows as a plug-in state that no longer holds the restored or automated values.

#include "BuiltPlugins.h"
#include "RoundTripSettings.h"

#include <gtest/gtest.h>

#include <atomic>

#include <juce_audio_processors/juce_audio_processors.h>

using namespace vorna::test;

namespace
{
// Silent blocks without notes: the plug-in hands its queued parameter changes to the host after each.
void process (juce::AudioPluginInstance& instance, int blocks)
{
    juce::AudioBuffer<float> buffer (2, hostBlockSize);
    for (int i = 0; i < blocks; ++i)
    {
        buffer.clear();
        juce::MidiBuffer midi;
        instance.processBlock (buffer, midi);
    }
}

juce::MemoryBlock stateOf (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock block;
    instance.getStateInformation (block);
    return block;
}

int programIndex (juce::AudioPluginInstance& instance, const juce::String& name)
{
    for (int i = 0; i < instance.getNumPrograms(); ++i)
        if (instance.getProgramName (i) == name)
            return i;
    return -1;
}

void chooseProgram (juce::AudioPluginInstance& instance)
{
    const bool lv2 = instance.getPluginDescription().pluginFormatName == "LV2";
    const auto program = programIndex (instance, hostProgramName (roundTripProgramName, lv2));
    ASSERT_GE (program, 0);
    instance.setCurrentProgram (program);
}

// The host's parameter for an id: a VST3 host lists the parameters in registration order, an LV2
// host names each by a URI ending in the id. Its value is normalised linearly over the LV2 range.
juce::AudioProcessorParameter* hostParameter (juce::AudioPluginInstance& instance, ParameterCatalogue& catalogue, const juce::String& id)
{
    if (instance.getPluginDescription().pluginFormatName == "VST3")
        return instance.getParameters()[catalogue.parameter (id).getParameterIndex()];

    for (auto* parameter : instance.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (hosted->getParameterID().endsWith (":" + id))
                return parameter;
    return nullptr;
}

float hostNormalised (juce::AudioPluginInstance& instance, ParameterCatalogue& catalogue, const juce::String& id, float value)
{
    if (instance.getPluginDescription().pluginFormatName == "VST3")
        return (float) catalogue.normalised (id, value);

    const auto& range = catalogue.parameter (id).getNormalisableRange();
    return (value - range.start) / (range.end - range.start);
}

// Every setting through the host's parameter, as automation or a host control would move it.
void applySettings (juce::AudioPluginInstance& instance, ParameterCatalogue& catalogue)
{
    for (const auto& setting : roundTripSettings)
    {
        auto* parameter = hostParameter (instance, catalogue, setting.id);
        ASSERT_NE (parameter, nullptr) << setting.id;
        parameter->setValueNotifyingHost (hostNormalised (instance, catalogue, setting.id, setting.value));
    }
}

// A project saved after a program and some changes: its state block, and the program's values.
struct SavedProject
{
    juce::MemoryBlock state;
    ParameterValues values;
    ParameterValues programValues;
};

// Counts what the plug-in tells the host about one parameter, on whatever thread it does so.
class ReportCounter : private juce::AudioProcessorParameter::Listener
{
public:
    explicit ReportCounter (juce::AudioProcessorParameter& parameterToWatch) : parameter (parameterToWatch) { parameter.addListener (this); }
    ~ReportCounter() override { parameter.removeListener (this); }
    int count() const { return reports.load(); }

private:
    void parameterValueChanged (int, float) override { reports.fetch_add (1); }
    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessorParameter& parameter;
    std::atomic<int> reports { 0 };
};

// A user changes nothing within moments of choosing a program: the plug-in has told the host the
// program's values (twice, the second time after blocks) before the settings come.
void playUntilTheProgramIsAnnounced (juce::AudioPluginInstance& instance, ParameterCatalogue& catalogue)
{
    auto* watched = hostParameter (instance, catalogue, roundTripSettings.front().id);
    ASSERT_NE (watched, nullptr);
    ReportCounter reports (*watched);
    chooseProgram (instance);

    const auto deadline = juce::Time::getMillisecondCounter() + 10000;
    int seen = 0;
    auto quietSince = juce::Time::getMillisecondCounter();
    while (juce::Time::getMillisecondCounter() < deadline)
    {
        process (instance, 1);
        juce::Thread::sleep (5);
        const auto now = juce::Time::getMillisecondCounter();
        if (reports.count() != seen)
        {
            seen = reports.count();
            quietSince = now;
        }
        else if (seen >= 2 && now - quietSince >= 300)
            return;
    }
    FAIL() << "the plug-in told the host its program " << seen << " times in 10 s";
}

SavedProject saveProject (juce::AudioPluginInstance& instance, ParameterCatalogue& catalogue)
{
    SavedProject project;
    playUntilTheProgramIsAnnounced (instance, catalogue);
    project.programValues = parametersInEmbeddedState (stateOf (instance));
    applySettings (instance, catalogue);
    process (instance, 4);
    project.state = stateOf (instance);
    project.values = parametersInEmbeddedState (project.state);
    return project;
}

void expectSettingsAwayFromProgram (const SavedProject& project, ParameterCatalogue& catalogue)
{
    ASSERT_EQ (project.values.size(), 466u);
    expectSettingsHeld (project.values, catalogue, "saved project");
    for (const auto& setting : roundTripSettings)
        EXPECT_GT (std::abs (project.values.at (setting.id) - project.programValues.at (setting.id)), 1.0e-4)
            << setting.id << " must differ from the program, or the test cannot see a stale value";
}

using Loader = std::unique_ptr<juce::AudioPluginInstance> (BuiltPlugins::*)();

// A DAW reopening a project selects the saved program again, then restores the state, then plays.
void checkRestoreAfterProgramCall (Loader load)
{
    ParameterCatalogue catalogue;
    BuiltPlugins plugins;
    auto source = (plugins.*load)();
    ASSERT_NE (source, nullptr);
    const auto project = saveProject (*source, catalogue);
    expectSettingsAwayFromProgram (project, catalogue);

    auto reopened = (plugins.*load)();
    ASSERT_NE (reopened, nullptr);
    chooseProgram (*reopened);
    reopened->setStateInformation (project.state.getData(), (int) project.state.getSize());
    process (*reopened, 4);

    EXPECT_EQ (parametersInEmbeddedState (stateOf (*reopened)), project.values);
}
} // namespace

TEST (HostViewAfterRestore, Vst3EndsAtTheRestoredValuesAfterAProgramCall) { checkRestoreAfterProgramCall (&BuiltPlugins::loadVst3); }

TEST (HostViewAfterRestore, Lv2EndsAtTheRestoredValuesAfterAProgramCall) { checkRestoreAfterProgramCall (&BuiltPlugins::loadLv2); }

// Automation right after a program change must not be overwritten by the program's values.
TEST (HostViewAfterProgramChange, Vst3AutomationInTheNextBlockKeepsItsValues)
{
    ParameterCatalogue catalogue;
    BuiltPlugins plugins;
    auto instance = plugins.loadVst3();
    ASSERT_NE (instance, nullptr);
    chooseProgram (*instance);
    applySettings (*instance, catalogue);
    process (*instance, 4);

    const auto values = parametersInEmbeddedState (stateOf (*instance));
    ASSERT_EQ (values.size(), 466u);
    expectSettingsHeld (values, catalogue, "plug-in");
}
