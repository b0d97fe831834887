/*
 * Feeds the same random MIDI to a plain juce::Synthesiser and to VoiceStealingSynthesiser, and
 * checks after every 16-sample block that each voice holds the same note in both. The voices are
 * silent stubs that only track whether they are occupied, since stealing depends on that and not
 * on audio.
 */
#include "voice/VoiceStealingSynthesiser.h"

#include <gtest/gtest.h>

namespace
{
struct AnySound : juce::SynthesiserSound
{
    bool appliesToNote (int) override { return true; }
    bool appliesToChannel (int) override { return true; }
};

// Sounds until released, and keeps sounding through its release until the next render.
struct TailVoice : juce::SynthesiserVoice
{
    bool canPlaySound (juce::SynthesiserSound*) override { return true; }
    void startNote (int, float, juce::SynthesiserSound*, int) override {}
    // Without a tail the voice must be free on return, which JUCE relies on when it steals one.
    // With a tail the note stays assigned, so a repeated note finds its old voice still occupied.
    void stopNote (float, bool allowTailOff) override
    {
        if (! allowTailOff)
            clearCurrentNote();
    }
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}
    using juce::SynthesiserVoice::renderNextBlock;
    void renderNextBlock (juce::AudioBuffer<float>&, int, int) override
    {
        // False while the key or the sustain pedal holds the note, so a pedalled note survives
        // rendering.
        if (isPlayingButReleased())
            clearCurrentNote();
    }
};

template <typename Synth>
void setUp (Synth& synth)
{
    synth.setCurrentPlaybackSampleRate (48000.0);
    synth.addSound (new AnySound());
    for (int v = 0; v < 6; ++v)
        synth.addVoice (new TailVoice());
}

// Listed in voice order, with -1 for an idle voice, so the same notes on different voices still
// compare as unequal.
std::vector<int> notesPerVoice (juce::Synthesiser& synth)
{
    std::vector<int> notes;
    for (int v = 0; v < synth.getNumVoices(); ++v)
        notes.push_back (synth.getVoice (v)->getCurrentlyPlayingNote());
    return notes;
}
} // namespace

// The reserved-storage stealing must pick exactly the voice JUCE's own policy picks, through held,
// released, sustained and repeated notes.
TEST (VoiceStealingSynthesiser, StealsTheSameVoicesAsJuce)
{
    juce::Synthesiser reference;
    VoiceStealingSynthesiser synth;
    setUp (reference);
    setUp (synth);

    // The fixed seed repeats the same sequence on each run.
    juce::Random random (7);
    juce::AudioBuffer<float> block (2, 16);
    int steals = 0;

    for (int step = 0; step < 4000; ++step)
    {
        juce::MidiBuffer midi;
        // 0 to 5 is a note-on, 6 to 8 a note-off, 9 a pedal change. More notes start than stop,
        // over 24 pitches, which keeps the six voices full.
        const int kind = random.nextInt (10);
        const int note = 36 + random.nextInt (24);
        if (kind < 6)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
        else if (kind < 9)
            midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
        else
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, random.nextBool() ? 127 : 0), 0);

        // Taken before rendering, because a note-on needs an occupied voice only if all six are
        // busy when it arrives.
        const bool allBusy = synth.getNumVoices() == 6 && [&] {
            for (int v = 0; v < 6; ++v)
                if (! synth.getVoice (v)->isVoiceActive())
                    return false;
            return true;
        }();
        steals += (allBusy && kind < 6) ? 1 : 0;

        reference.renderNextBlock (block, midi, 0, 16);
        synth.renderNextBlock (block, midi, 0, 16);
        ASSERT_EQ (notesPerVoice (synth), notesPerVoice (reference)) << "step " << step;
    }

    // Guards against a run that passes without having put the stealing to work.
    EXPECT_GT (steals, 100);
}
