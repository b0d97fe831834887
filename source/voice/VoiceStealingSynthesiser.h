#pragma once

#include "VoiceBatch.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

// juce::Synthesiser (7.0.x) empties its list of steal candidates with Array::clear(), which frees
// the list's storage, so every stolen voice costs a free and a malloc on the audio thread.
// This synthesiser keeps JUCE's stealing policy but reuses storage reserved up front. It also
// splits its rendering at every MIDI event, however close together they are.
//
// Voices that are all SynthVoices are rendered together (VoiceBatch), their filters side by side.
//
// It follows a mono switch by itself, whoever sets it (editor, program, state, automation): while
// the switch reads exactly 1 one voice plays every note, otherwise all voices do. The voices stay
// in place, so following the switch allocates nothing.
class VoiceStealingSynthesiser : public juce::Synthesiser
{
public:
    VoiceStealingSynthesiser();

    /** The lock the synthesiser renders under; whoever changes the voices holds it for the whole change. */
    const juce::CriticalSection& getLock() const noexcept { return lock; }

    /** Pedals up and the wheel centred on every channel, as in a new synthesiser. Not while rendering. */
    void resetControllers();

    /** The switch to follow from now on; it must outlive the synthesiser. */
    void followMonoSwitch (const std::atomic<float>* monoSwitch) noexcept { monoSwitchValue = monoSwitch; }
    /** Call under the lock after replacing the voices: the mono voice is chosen again among the new ones. */
    void voicesReplaced() noexcept { monoVoice = nullptr; }
    /** How many voices can sound at once with the switch as it is now: one in mono mode, else all. */
    int getNumPlayableVoices() const noexcept;

protected:
    juce::SynthesiserVoice* findFreeVoice (juce::SynthesiserSound* soundToPlay, int midiChannel, int midiNoteNumber,
                                           bool stealIfNoneAvailable) const override;
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                              int midiNoteNumber) const override;
    void handleMidiEvent (const juce::MidiMessage& message) override;
    void renderVoices (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples) override;
    using juce::Synthesiser::renderVoices;

private:
    bool monoSwitchOn() const noexcept;
    // Under the lock: enters or leaves mono mode when the switch has changed.
    void followVoiceMode() noexcept;
    juce::SynthesiserVoice* latestHeldVoice() const noexcept;

    // Far more voices than the plug-in ever creates (six).
    static constexpr int reservedVoices = 32;
    mutable juce::Array<juce::SynthesiserVoice*> candidates;
    VoiceBatch<8> batch;

    const std::atomic<float>* monoSwitchValue = nullptr;
    juce::SynthesiserVoice* monoVoice = nullptr; // the one voice that plays in mono mode; nullptr otherwise
};
