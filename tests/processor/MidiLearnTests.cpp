// A controller learnt for a parameter moves it over its whole range, in the block it arrives in;
// the mapping travels with the state, and a state from before mappings still loads.

#include "TestProcessor.h"
#include "presets/PresetTestSupport.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
// Declares the folder before the processor, so the folder is built first and destroyed last, and
// is there for the processor's whole life.
struct MidiLearnRig
{
    ScopedPresetFolder folder;
    std::unique_ptr<VornaSynthAudioProcessor> processor = makePreparedProcessor();

    // Mappings are keyed by the parameter's index in the processor, not by its ID. The lookup is
    // dereferenced unchecked, so the ID has to exist.
    int indexOf (const char* id) { return processor->treeState.getParameter (id)->getParameterIndex(); }

    /** One block carrying a controller message, as the host sends it. */
    void sendController (int controller, int value)
    {
        // processBlock runs on the calling thread, so a test may read the parameter as soon as
        // this returns.
        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, controller, value), 10);
        processor->processBlock (buffer, midi);
    }
};
} // namespace

TEST (MidiLearn, ALearntControllerMovesItsParameterOverTheWholeRange)
{
    MidiLearnRig rig;
    auto& learn = *rig.processor->midiLearn;
    // learn() only arms the parameter; the first controller message rendered afterwards makes the
    // binding, so this has to come before sendController.
    learn.learn (rig.indexOf ("cutoff"));
    rig.sendController (74, 127);
    EXPECT_EQ (learn.controllerOf (rig.indexOf ("cutoff")), 74);
    EXPECT_EQ (learn.learningParameter(), MidiLearn::none) << "learning ends with the first controller";

    const auto* cutoff = rig.processor->treeState.getParameter ("cutoff");
    // The middle case goes through convertFrom0to1 because 64 / 127 (about 0.504) is a normalised
    // position, which the parameter's own range turns into a plain value. The two ends are written
    // out: 1.0 at the top and 0.001 at the bottom.
    const std::pair<int, float> moves[] = { { 127, 1.0f }, { 0, 0.001f }, { 64, cutoff->convertFrom0to1 (64.0f / 127.0f) } };
    for (const auto& [value, expected] : moves)
    {
        rig.sendController (74, value);
        EXPECT_NEAR (rawValue (*rig.processor, "cutoff"), expected, 1.0e-4f) << value;
    }

    // Another controller leaves it alone; a second parameter learnt on the same controller takes it over.
    rig.sendController (1, 0);
    // 64 was the last value sent on controller 74, so cutoff has to be standing there still.
    EXPECT_NEAR (rawValue (*rig.processor, "cutoff"), cutoff->convertFrom0to1 (64.0f / 127.0f), 1.0e-4f);
    learn.learn (rig.indexOf ("q"));
    rig.sendController (74, 127);
    EXPECT_EQ (learn.controllerOf (rig.indexOf ("q")), 74);
    // A controller drives one parameter at a time: binding 74 to q has to release cutoff.
    EXPECT_EQ (learn.controllerOf (rig.indexOf ("cutoff")), MidiLearn::none);
    EXPECT_FLOAT_EQ (rawValue (*rig.processor, "q"), 1.0f);

    learn.forget (rig.indexOf ("q"));
    // q stands at 1.0 here. A mapping still alive would pull it down with value 0, so an unchanged
    // q shows that forget() worked.
    rig.sendController (74, 0);
    EXPECT_FLOAT_EQ (rawValue (*rig.processor, "q"), 1.0f) << "forgotten";
}

TEST (MidiLearn, TheHostAndTheKnobsHearWhatAControllerSet)
{
    MidiLearnRig rig;
    struct Heard : juce::AudioProcessorParameter::Listener
    {
        // Normalised values lie in 0 to 1, so -1 can only mean that no callback has come yet.
        float last = -1.0f;
        void parameterValueChanged (int, float value) override { last = value; }
        void parameterGestureChanged (int, bool) override {}
    } heard;
    auto* fm = rig.processor->treeState.getParameter ("fm");
    rig.processor->midiLearn->map (7, fm->getParameterIndex());
    fm->addListener (&heard);
    rig.sendController (7, 127);
    // The parameter has already moved in the block, but its listeners hear of it only when
    // flushToHost() is called, outside the audio callback.
    EXPECT_EQ (heard.last, -1.0f) << "nothing told from the audio thread";
    rig.processor->midiLearn->flushToHost();
    // The listener is a local declared after the rig and so dies before it; removing it keeps the
    // parameter from holding a dangling pointer.
    fm->removeListener (&heard);
    EXPECT_FLOAT_EQ (heard.last, 1.0f);
    EXPECT_FALSE (rig.processor->editHistory->canUndo()) << "a controller is not an edit in the window";
}

// Saves a state with two mappings and one ordinary parameter, then loads it twice: once as
// written, once with the mapping element cut out.
TEST (MidiLearn, MappingsTravelWithTheStateAndOlderStatesLoad)
{
    MidiLearnRig source;
    source.processor->midiLearn->map (74, source.indexOf ("cutoff"));
    source.processor->midiLearn->map (1, source.indexOf ("CHORUSMIX"));
    setParam (*source.processor, "volumegen", 1.25f);
    const auto block = saveState (*source.processor);

    {
        // A fresh processor has had nothing mapped by this test, so the mappings found below come
        // from the loaded state.
        MidiLearnRig target;
        target.processor->setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (target.processor->midiLearn->controllerOf (target.indexOf ("cutoff")), 74);
        EXPECT_EQ (target.processor->midiLearn->controllerOf (target.indexOf ("CHORUSMIX")), 1);
        // Goes beyond the lookup: the restored mapping must also move the parameter when its
        // controller arrives.
        target.sendController (1, 0);
        EXPECT_FLOAT_EQ (rawValue (*target.processor, "CHORUSMIX"), 0.0f);
        EXPECT_FLOAT_EQ (rawValue (*target.processor, "volumegen"), 1.25f);
    }

    // The same state as written before controllers were mapped: no MIDILEARN element.
    auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    // Without this check, a renamed element would turn the removal below into a no-op and the
    // older state would not be an older one.
    ASSERT_NE (xml->getChildByName ("MIDILEARN"), nullptr);
    xml->removeChildElement (xml->getChildByName ("MIDILEARN"), true);
    juce::MemoryBlock older;
    juce::AudioProcessor::copyXmlToBinary (*xml, older);

    MidiLearnRig target;
    // Mapped beforehand so that loading has something to clear; on an untouched target, a load
    // that ignored mappings would pass as well.
    target.processor->midiLearn->map (74, target.indexOf ("q"));
    target.processor->setStateInformation (older.getData(), (int) older.getSize());
    EXPECT_FLOAT_EQ (rawValue (*target.processor, "volumegen"), 1.25f) << "the older state loads";
    EXPECT_EQ (target.processor->midiLearn->controllerOf (target.indexOf ("q")), MidiLearn::none)
        << "the project's own mappings, which are none";
}
