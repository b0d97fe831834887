/*
 * Toggles mono mode while a second thread renders, and checks that no unprepared voice gets
 * rendered and no sample becomes infinite or NaN. AudioThread starts rendering when constructed
 * and stops when destroyed; it reports through atomic counters that the test thread reads.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "voice/SynthVoice.h"

#include <atomic>
#include <cmath>
#include <thread>

using namespace vorna::test;

namespace
{
// Plays chords on its own thread the way a host's audio thread would, and checks, under the
// synthesiser's lock, that every voice it is about to render has been prepared.
class AudioThread
{
public:
    explicit AudioThread (VornaSynthAudioProcessor& p) : processor (p), thread ([this] { run(); }) {}

    ~AudioThread()
    {
        // The thread is joined before the members it uses are destroyed.
        stop = true;
        thread.join();
    }

    std::atomic<int> blocks { 0 }, unpreparedVoicesRendered { 0 }, nonFiniteSamples { 0 };

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int block = 0; ! stop; ++block)
        {
            // Even blocks start the chord and odd blocks release it, so toggles meet both sounding
            // and released voices.
            midi.clear();
            for (const int note : { 60, 64, 67 })
                midi.addEvent (block % 2 == 0 ? juce::MidiMessage::noteOn (1, note, 0.8f) : juce::MidiMessage::noteOff (1, note), 0);

            // Held over both the check and the rendering, so the voices cannot be exchanged in
            // between. JUCE's lock is re-entrant, so processBlock may take it again on this
            // thread.
            const juce::ScopedLock lock (processor.synth.getLock());
            for (int v = 0; v < processor.synth.getNumVoices(); ++v)
                if (auto* voice = dynamic_cast<SynthVoice*> (processor.synth.getVoice (v)); voice == nullptr || ! voice->isPrepared())
                    ++unpreparedVoicesRendered;

            processor.processBlock (buffer, midi);
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (buffer.getSample (c, i)))
                        ++nonFiniteSamples;
            ++blocks;
        }
    }

    static constexpr int blockSize = 64;
    VornaSynthAudioProcessor& processor;
    std::atomic<bool> stop { false };
    // Declared last because members are initialised in this order: the counters, processor and
    // stop flag must exist before run() begins.
    std::thread thread;
};
} // namespace

TEST (MonoSwitch, SwitchesTheVoicesWhileAudioPlaysWithoutRenderingAnUnpreparedOne)
{
    EditorRig rig (1);
    rig.processor->setPlayConfigDetails (0, 2, 48000.0, 64);
    rig.processor->prepareToPlay (48000.0, 64);
    auto& mono = rig.presetBar().monoButton;

    AudioThread audio (*rig.processor);
    for (int toggle = 0; toggle < 200; ++toggle)
    {
        const bool on = toggle % 2 == 0;
        mono.setToggleState (on, juce::sendNotificationSync); // what a click does: attachment, then handler
        ASSERT_EQ (rig.processor->synth.getNumPlayableVoices(), on ? 1 : 6) << "toggle " << toggle;
        EXPECT_EQ (rawValue (*rig.processor, "syhthMono"), on ? 1.0f : 0.0f);
        const int seen = audio.blocks;
        // The first block to finish may have begun before the toggle; the second has surely begun
        // after it.
        while (audio.blocks < seen + 2)
            std::this_thread::yield();
    }

    EXPECT_EQ (audio.unpreparedVoicesRendered, 0);
    EXPECT_EQ (audio.nonFiniteSamples, 0);
}

TEST (MonoSwitch, FollowsTheParameterWhenAPresetOrTheHostChangesIt)
{
    EditorRig rig (1);
    rig.processor->prepareToPlay (48000.0, 256);
    ASSERT_EQ (rig.processor->synth.getNumPlayableVoices(), 6);

    // Changes the parameter and not the button, so both the button and the voice count have to
    // follow it.
    setParam (*rig.processor, "syhthMono", 1.0f);
    EXPECT_TRUE (rig.presetBar().monoButton.getToggleState());
    EXPECT_EQ (rig.processor->synth.getNumPlayableVoices(), 1);
}
