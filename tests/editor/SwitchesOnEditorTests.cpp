/*
 * Builds editors and effect panels on a processor whose switches are on and whose selectors are
 * moved, and compares them control by control with ones built at the defaults. Parameters are set
 * and some blocks played before any editor exists, so the controls take their values while they
 * are being attached. One test opens the whole editor several times; the other builds only the
 * strip of effect panels, over memory filled with a pattern.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "TestProcessor.h"
#include "editor/network/EffectPanel.h"
#include "editor/SwitchesOnSettings.h"

#include <algorithm>
#include <cstring>
#include <new>

// A switch that is on, or a selector away from its default, moves its control while the control
// is being attached, in the middle of building its panel. The editor and the "Effect Network"
// window must come out whole and laid out as they do at the defaults.
namespace
{
using namespace vorna::test;

// Only points to the control, so it must not be used after the editor it came from is closed.
struct NamedControl
{
    juce::String name;
    juce::Component* control;
};

// The order is the same for every editor, so entry i of two lists is the same control and their
// bounds can be compared by index.
std::vector<NamedControl> switchesOf (VornaSynthAudioProcessorEditor& editor)
{
    auto& strip = editor.controlPanel2.effectNetworkWindow->strip;
    std::vector<NamedControl> switches {
        { "No Tail", &strip.reverb.noTail },
        { "delay Sync", &strip.delay.sync },
        { "tremolo Sync", &strip.tremolo.sync },
        { "Musical", &strip.pitchShifter.musical },
        { "comb Sync", &strip.combFilter.sync },
        { "Monophonic", &editor.controlPanel->monoButton },
        { "delay group Sync", &editor.delayGroup->syncButton },
    };
    // Takes the LFOs of both synth panels as they are found, without assuming how many there are;
    // the caller checks that two lists are equally long.
    for (int set = 0; set < 2; ++set)
        for (auto* lfo : editor.synthPanels[set].lfoTabs->lfoGuis)
            switches.push_back ({ "LFO Sync " + juce::String (set) + "/" + juce::String (lfo->lfoIndex), &lfo->syncButton });
    return switches;
}

// The names are parameter ids, so the test can look up each selector's value with them.
std::vector<std::pair<juce::String, juce::ComboBox*>> selectorsOf (VornaSynthAudioProcessorEditor& editor)
{
    auto& strip = editor.controlPanel2.effectNetworkWindow->strip;
    return { { "DISTMODE", &strip.distortion.mode },
             { "VIBRATOLFOWAVE", &strip.vibrato.wave },
             { "VIBRATOINTERPOLATION", &strip.vibrato.interpolation },
             { "TREMOLOFWAVE", &strip.tremolo.wave },
             { "COMBFILTERLFOWAVE", &strip.combFilter.wave } };
}

// Gives null when the processor's editor is of another type; callers assert on that before using
// it.
std::unique_ptr<VornaSynthAudioProcessorEditor> openEditor (VornaSynthAudioProcessor& processor)
{
    return std::unique_ptr<VornaSynthAudioProcessorEditor> (dynamic_cast<VornaSynthAudioProcessorEditor*> (processor.createEditor()));
}

// What a host does before opening the window: set the parameters, then play some blocks.
void setAsAHostWould (VornaSynthAudioProcessor& processor, const std::vector<SwitchSetting>& settings)
{
    // setValueNotifyingHost expects a value from 0 to 1 and not the parameter's own range, hence
    // the normalised setting.
    for (const auto& setting : settings)
        processor.treeState.getParameter (setting.id)->setValueNotifyingHost (setting.normalised);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < 4; ++block)
        processor.processBlock (buffer, midi);
    // Empties the queue, so the editor opened next finds the values already in place and is not
    // updated by late messages.
    runPendingMessages();
}
} // namespace

TEST (EditorWithSwitchesOn, OpensWholeWithEverySwitchOnAndLaidOutAsAtTheDefaults)
{
    // This processor is never changed, and its editor stays open for the whole test as the
    // reference for every opening.
    auto atDefaults = makePreparedProcessor();
    auto defaultEditor = openEditor (*atDefaults);
    ASSERT_NE (defaultEditor, nullptr);

    auto processor = makePreparedProcessor();
    const auto settings = switchesOnAndSelectorsMoved (*processor);
    const auto has = [&settings] (const char* id) {
        return std::any_of (settings.begin(), settings.end(), [id] (const SwitchSetting& s) { return s.id == id; });
    };
    // Guards the checks below: if the helper no longer listed one of these parameters, the test
    // would fail here by name and not pass over less than it claims.
    for (const auto* id : { "REVERBINST", "DELAYSYNC", "COMBFILTERSYNC", "TREMOLOSYNC", "PITCHMUSICALSET", "DISTMODE", "syhthMono" })
        ASSERT_TRUE (has (id)) << id;
    setAsAHostWould (*processor, settings);

    // Each round builds a new editor on the same processor and closes it at the end, so what one
    // editor leaves behind meets the next.
    for (int opening = 0; opening < 3; ++opening)
    {
        auto editor = openEditor (*processor);
        ASSERT_NE (editor, nullptr);
        editor->controlPanel2.toggleEffectNetworkWindow();

        const auto expected = switchesOf (*defaultEditor);
        const auto switches = switchesOf (*editor);
        ASSERT_EQ (switches.size(), expected.size());
        for (size_t i = 0; i < switches.size(); ++i)
        {
            const auto& button = dynamic_cast<juce::Button&> (*switches[i].control);
            EXPECT_TRUE (button.getToggleState()) << switches[i].name;
            if (button.getParentComponent()->getWidth() > 0) // the legacy delay group is kept zero-sized
            {
                EXPECT_FALSE (button.getBounds().isEmpty()) << switches[i].name;
            }
            EXPECT_EQ (button.getBounds(), expected[i].control->getBounds()) << switches[i].name;
        }

        for (const auto& [id, selector] : selectorsOf (*editor))
        {
            const auto index = (int) rawValue (*processor, id);
            // First makes sure that the selector is away from its default, or the next check could
            // pass on a control that was never moved.
            EXPECT_NE (index, (int) atDefaults->treeState.getRawParameterValue (id)->load()) << id;
            // Choice values count from 0, but a ComboBox uses id 0 for no selection, so value 2 is
            // expected as id 3.
            EXPECT_EQ (selector->getSelectedId(), index + 1) << id;
            EXPECT_FALSE (selector->getBounds().isEmpty()) << id;
        }

        auto& strip = editor->controlPanel2.effectNetworkWindow->strip;
        EXPECT_TRUE (strip.delay.syncTime.isVisible());
        EXPECT_FALSE (strip.delay.time.isVisible());
        // The synced time control must take the very place that the plain one has at the defaults,
        // since only one of the two is shown.
        EXPECT_EQ (strip.delay.syncTime.getBounds(), defaultEditor->controlPanel2.effectNetworkWindow->strip.delay.time.getBounds());
        EXPECT_TRUE (strip.pitchShifter.octave.isVisible());
        EXPECT_FALSE (strip.pitchShifter.pitch.isVisible());
        EXPECT_TRUE (strip.tremolo.syncFrequency.isVisible());
        EXPECT_TRUE (strip.combFilter.syncFrequency.isVisible());

        const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
        EXPECT_EQ (image.getWidth(), 1150);
    }
}

// The panels built over memory that still holds something else, as a host's heap does: whatever
// of a panel is used before it is made would point into that. With every switch on, the strip of
// panels must come out whole, each switch showing its controls, and lay out as at the defaults.
TEST (EditorWithSwitchesOn, EffectPanelsBuiltOverStaleMemoryComeOutWhole)
{
    // The reference strip is built without an editor and given the same size as the one under
    // test, so that the bounds can be compared.
    auto reference = makePreparedProcessor();
    EffectPanel atDefaults (*reference);
    atDefaults.setSize (1000, 250);

    auto processor = makePreparedProcessor();

    setAsAHostWould (*processor, switchesOnAndSelectorsMoved (*processor));

    // Aligned for the type, because placement new needs storage with the alignment of EffectPanel
    // and a plain byte array does not promise it.
    alignas (EffectPanel) unsigned char storage[sizeof (EffectPanel)];
    // A pattern other than zero matters: with zeros, a pointer read too early would be null and a
    // flag false, which could pass for a proper start value.
    std::memset (storage, 0xa5, sizeof (storage));
    auto* strip = new (storage) EffectPanel (*processor);
    strip->setSize (1000, 250);

    // Pairs each switch with its counterpart in the reference strip, which must be off while this
    // one is on, yet lie in the same place.
    const std::pair<juce::Button*, juce::Button*> switches[] = {
        { &strip->reverb.noTail, &atDefaults.reverb.noTail },
        { &strip->delay.sync, &atDefaults.delay.sync },
        { &strip->tremolo.sync, &atDefaults.tremolo.sync },
        { &strip->pitchShifter.musical, &atDefaults.pitchShifter.musical },
        { &strip->combFilter.sync, &atDefaults.combFilter.sync },
    };
    for (const auto& [on, off] : switches)
    {
        EXPECT_TRUE (on->getToggleState()) << off->getButtonText();
        EXPECT_FALSE (off->getToggleState()) << off->getButtonText();
        EXPECT_EQ (on->getBounds(), off->getBounds()) << off->getButtonText();
    }
    EXPECT_TRUE (strip->delay.syncTime.isVisible());
    EXPECT_FALSE (strip->delay.time.isVisible());
    EXPECT_TRUE (strip->combFilter.syncFrequency.isVisible());
    EXPECT_FALSE (strip->pitchShifter.pitch.isVisible());

    // An object made by placement new is not destroyed when its storage goes out of scope, so the
    // destructor is called by hand. The processor, declared earlier, is still alive at this point.
    strip->~EffectPanel();
}
