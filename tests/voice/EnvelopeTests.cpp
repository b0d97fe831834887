#include "voice/Envelope.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
struct Settings
{
    float attack, decay, sustain, release;
};

// What happens to a note between renders: the envelope runs `samples` samples (in chunks of
// `chunk`), then an event.
enum class Event { none, noteOn, noteOff, newSettings, reset };

struct Step
{
    int samples;
    int chunk;
    Event event;
};

bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

// Runs juce::ADSR sample by sample and the envelope in chunks through the same script; every value,
// every isActive() and every chunk's count of active samples must agree.
void expectSameAsJuce (const Settings& first, const Settings& second, double sampleRate, const std::vector<Step>& script)
{
    juce::ADSR reference;
    Envelope envelope;
    reference.setSampleRate (sampleRate);
    envelope.setSampleRate (sampleRate);
    const auto apply = [&] (const Settings& s)
    {
        reference.setParameters ({ s.attack, s.decay, s.sustain, s.release });
        envelope.setParameters ({ s.attack, s.decay, s.sustain, s.release });
    };
    apply (first);

    int sample = 0;
    for (const auto& step : script)
    {
        for (int done = 0; done < step.samples; done += step.chunk)
        {
            const auto n = std::min (step.chunk, step.samples - done);
            std::vector<float> rendered ((size_t) n);
            const auto activeAtStart = reference.isActive();
            const auto active = envelope.render (rendered.data(), n);

            auto expectedActive = activeAtStart ? n : 0;
            for (int i = 0; i < n; ++i, ++sample)
            {
                const auto expected = reference.getNextSample();
                ASSERT_TRUE (sameBits (expected, rendered[(size_t) i])) << "sample " << sample << ": " << expected << " against " << rendered[(size_t) i];
                if (expectedActive == n && activeAtStart && ! reference.isActive())
                    expectedActive = i + 1;
            }
            ASSERT_EQ (expectedActive, active) << "chunk ending at sample " << sample;
            ASSERT_EQ (reference.isActive(), envelope.isActive()) << "sample " << sample;
        }

        switch (step.event)
        {
            case Event::noteOn:      reference.noteOn(); envelope.noteOn(); break;
            case Event::noteOff:     reference.noteOff(); envelope.noteOff(); break;
            case Event::newSettings: apply (second); break;
            case Event::reset:       reference.reset(); envelope.reset(); break;
            case Event::none:        break;
        }
    }
}
} // namespace

TEST (Envelope, EveryStageMatchesJuceAdsrSampleForSampleInChunksOfAnyLength)
{
    const Settings settings[] = {
        { 0.1f, 0.1f, 1.0f, 0.1f },     { 0.01f, 0.05f, 0.5f, 0.02f }, { 0.0f, 0.0f, 0.3f, 0.0f }, { 0.0f, 0.02f, 0.0f, 0.01f },
        { 0.003f, 0.0f, 0.7f, 0.005f }, { 1e-5f, 1e-5f, 0.2f, 1e-5f },  { 2.0f, 3.0f, 0.25f, 5.0f },
    };
    const std::vector<Step> script {
        { 10, 1, Event::noteOn },        { 700, 64, Event::noteOff },   { 300, 7, Event::noteOn },      { 2000, 37, Event::newSettings },
        { 500, 64, Event::noteOff },     { 9000, 512, Event::noteOn },  { 100, 1, Event::noteOff },     { 50, 3, Event::reset },
        { 20, 5, Event::noteOn },        { 5000, 64, Event::none },
    };

    for (const auto& first : settings)
        for (const auto& second : settings)
            for (const auto rate : { 44100.0, 192000.0 })
                expectSameAsJuce (first, second, rate, script);
}

TEST (Envelope, SettingsChangedWhileRampingMoveOnAsJuceAdsrDoes)
{
    // A zero time set during its stage ends that stage at once (attack into decay, decay onto the
    // sustain level, release into silence).
    const std::vector<Step> duringAttack { { 1, 1, Event::noteOn }, { 100, 13, Event::newSettings }, { 3000, 64, Event::noteOff }, { 3000, 64, Event::none } };
    expectSameAsJuce ({ 0.05f, 0.05f, 0.5f, 0.05f }, { 0.0f, 0.0f, 0.5f, 0.0f }, 48000.0, duringAttack);

    const std::vector<Step> duringRelease { { 1, 1, Event::noteOn }, { 6000, 64, Event::noteOff }, { 200, 64, Event::newSettings }, { 2000, 64, Event::none } };
    expectSameAsJuce ({ 0.01f, 0.01f, 0.6f, 0.5f }, { 0.01f, 0.01f, 0.6f, 0.0f }, 48000.0, duringRelease);

    // A sustain level lowered during the decay, below where the decay has got to.
    const std::vector<Step> duringDecay { { 1, 1, Event::noteOn }, { 600, 64, Event::newSettings }, { 3000, 64, Event::none } };
    expectSameAsJuce ({ 0.01f, 0.2f, 0.9f, 0.1f }, { 0.01f, 0.2f, 0.1f, 0.1f }, 48000.0, duringDecay);
}
