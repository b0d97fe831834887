#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// juce::Synthesiser (7.0.x) empties its list of steal candidates with Array::clear(), which frees
// the list's storage, so every stolen voice costs a free and a malloc on the audio thread.
// This synthesiser keeps JUCE's stealing policy but reuses storage reserved up front. It also
// splits its rendering at every MIDI event, however close together they are.
class VoiceStealingSynthesiser : public juce::Synthesiser
{
public:
    VoiceStealingSynthesiser();

    /** The lock the synthesiser renders under; whoever changes the voices holds it for the whole change. */
    const juce::CriticalSection& getLock() const noexcept { return lock; }

    /** Pedals up and the wheel centred on every channel, as in a new synthesiser. Not while rendering. */
    void resetControllers();

protected:
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                              int midiNoteNumber) const override;

private:
    // Far more voices than the plug-in ever creates (six).
    static constexpr int reservedVoices = 32;
    mutable juce::Array<juce::SynthesiserVoice*> candidates;
};
