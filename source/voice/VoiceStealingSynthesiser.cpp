#include "VoiceStealingSynthesiser.h"

#include <algorithm>
#include <array>

VoiceStealingSynthesiser::VoiceStealingSynthesiser()
{
    candidates.ensureStorageAllocated (reservedVoices);

    // JUCE renders sub-blocks of at least 32 samples and plays an event that comes sooner at the
    // previous one's sample, so a note could start early. Every event gets its own sample.
    setMinimumRenderingSubdivisionSize (1);
}

bool VoiceStealingSynthesiser::monoSwitchOn() const noexcept
{
    return monoSwitchValue != nullptr && monoSwitchValue->load (std::memory_order_relaxed) == 1.0f;
}

int VoiceStealingSynthesiser::getNumPlayableVoices() const noexcept
{
    return monoSwitchOn() ? juce::jmin (1, getNumVoices()) : getNumVoices();
}

void VoiceStealingSynthesiser::followVoiceMode() noexcept
{
    if (! monoSwitchOn())
    {
        monoVoice = nullptr;
        return;
    }

    if (monoVoice != nullptr || voices.isEmpty())
        return;

    // Switched on: the latest held note goes on sounding alone, the other voices are released.
    monoVoice = latestHeldVoice();
    for (auto* voice : voices)
        if (voice != monoVoice && voice->isVoiceActive())
            stopVoice (voice, 1.0f, true);
}

juce::SynthesiserVoice* VoiceStealingSynthesiser::latestHeldVoice() const noexcept
{
    juce::SynthesiserVoice* latest = nullptr;
    for (auto* voice : voices)
        if (voice->isVoiceActive() && voice->isKeyDown() && (latest == nullptr || latest->wasStartedBefore (*voice)))
            latest = voice;

    return latest != nullptr ? latest : voices.getFirst();
}

void VoiceStealingSynthesiser::handleMidiEvent (const juce::MidiMessage& message)
{
    followVoiceMode();
    juce::Synthesiser::handleMidiEvent (message);
}

void VoiceStealingSynthesiser::renderVoices (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples)
{
    followVoiceMode();

    std::array<SynthVoice*, reservedVoices> synthVoices {};
    int count = 0;
    for (auto* voice : voices)
    {
        auto* synthVoice = dynamic_cast<SynthVoice*> (voice);
        if (synthVoice == nullptr || count == reservedVoices)
        {
            juce::Synthesiser::renderVoices (outputAudio, startSample, numSamples);
            return;
        }
        synthVoices[(size_t) count++] = synthVoice;
    }

    batch.render (synthVoices.data(), count, outputAudio, startSample, numSamples);
}

juce::SynthesiserVoice* VoiceStealingSynthesiser::findFreeVoice (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                                                 int midiNoteNumber, bool stealIfNoneAvailable) const
{
    if (monoVoice == nullptr)
        return juce::Synthesiser::findFreeVoice (soundToPlay, midiChannel, midiNoteNumber, stealIfNoneAvailable);

    // Every note takes the one voice over from the note before, as a one-voice synthesiser would.
    const bool available = stealIfNoneAvailable || ! monoVoice->isVoiceActive();
    return available && monoVoice->canPlaySound (soundToPlay) ? monoVoice : nullptr;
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
