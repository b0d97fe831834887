#include "VoiceStealingSynthesiser.h"

#include <algorithm>

VoiceStealingSynthesiser::VoiceStealingSynthesiser()
{
    candidates.ensureStorageAllocated (reservedVoices);

    // JUCE renders sub-blocks of at least 32 samples and plays an event that comes sooner at the
    // previous one's sample, so a note could start early. Every event gets its own sample.
    setMinimumRenderingSubdivisionSize (1);
}

juce::SynthesiserVoice* VoiceStealingSynthesiser::findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int,
                                                                   int midiNoteNumber) const
{
    // JUCE's heuristics: reuse the oldest notes first; protect the lowest and the highest held
    // notes (sustained or not, but not once released). Called under the synthesiser's lock.
    juce::SynthesiserVoice* low = nullptr;
    juce::SynthesiserVoice* top = nullptr;

    candidates.clearQuick();
    for (auto* voice : voices)
    {
        if (! voice->canPlaySound (soundToPlay))
            continue;

        candidates.add (voice);

        if (! voice->isPlayingButReleased())
        {
            const int note = voice->getCurrentlyPlayingNote();
            if (low == nullptr || note < low->getCurrentlyPlayingNote())
                low = voice;
            if (top == nullptr || note > top->getCurrentlyPlayingNote())
                top = voice;
        }
    }

    std::sort (candidates.begin(), candidates.end(),
               [] (const juce::SynthesiserVoice* a, const juce::SynthesiserVoice* b) { return a->wasStartedBefore (*b); });

    if (top == low)
        top = nullptr;

    for (auto* voice : candidates)
        if (voice->getCurrentlyPlayingNote() == midiNoteNumber)
            return voice;

    for (auto* voice : candidates)
        if (voice != low && voice != top && voice->isPlayingButReleased())
            return voice;

    for (auto* voice : candidates)
        if (voice != low && voice != top && ! voice->isKeyDown())
            return voice;

    for (auto* voice : candidates)
        if (voice != low && voice != top)
            return voice;

    return top != nullptr ? top : low;
}

void VoiceStealingSynthesiser::resetControllers()
{
    // Through the MIDI handler: it alone keeps the wheel position that new notes start from.
    for (int channel = 1; channel <= 16; ++channel)
        for (const auto& message : { juce::MidiMessage::controllerEvent (channel, 64, 0),
                                     juce::MidiMessage::controllerEvent (channel, 66, 0),
                                     juce::MidiMessage::pitchWheel (channel, 8192) })
            handleMidiEvent (message);
}
