#include "processor/AudibleRedraw.h"

#include "processor/ProgramParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>

namespace
{
struct AudiblePart
{
    const char* id;
    float low, high; // a value outside is drawn again inside
};

// For each chain: the amplitude envelope must open within the first second and stay open, the
// oscillator and envelope gains must not be near zero, and a low-pass filter must let the notes
// through soon after they start. The second step narrows further and low-passes the filter, as a
// high- or band-pass filter opened wide by velocity leaves almost nothing of the notes.
constexpr AudiblePart firstStep[] = {
    { "attackEnvAmp", 0.01f, 1.0f },   { "attackEnvAmp2", 0.01f, 1.0f },
    { "sustainEnvAmp", 0.4f, 1.0f },   { "sustainEnvAmp2", 0.4f, 1.0f },
    { "envGainEnvAmp", 0.4f, 1.0f },   { "envGainEnvAmp2", 0.4f, 1.0f },
    { "volumeosc1", 0.4f, 1.0f },      { "volumeosc2", 0.4f, 1.0f },
};

// For a chain whose filter is a low-pass; the second chain's ids end in "2".
constexpr AudiblePart firstStepLowPass[] = {
    { "attackEnvFlter", 0.01f, 1.0f }, { "envGainEnvFilter", 0.3f, 1.0f }, { "cutoff", 0.2f, 1.0f },
};

constexpr AudiblePart laterStep[] = {
    { "attackEnvAmp", 0.01f, 0.3f },    { "attackEnvAmp2", 0.01f, 0.3f },
    { "sustainEnvAmp", 0.6f, 1.0f },    { "sustainEnvAmp2", 0.6f, 1.0f },
    { "envGainEnvAmp", 0.7f, 1.0f },    { "envGainEnvAmp2", 0.7f, 1.0f },
    { "volumeosc1", 0.7f, 1.0f },       { "volumeosc2", 0.7f, 1.0f },
    { "ftype", 0.0f, 0.0f },            { "ftype2", 0.0f, 0.0f },
    { "attackEnvFlter", 0.01f, 0.3f },  { "attackEnvFlter2", 0.01f, 0.3f },
    { "envGainEnvFilter", 0.6f, 1.0f }, { "envGainEnvFilter2", 0.6f, 1.0f },
    { "cutoff", 0.4f, 1.0f },           { "cutoff2", 0.4f, 1.0f },
};

// Resonance that rings when the cutoff jumps, the cutoff LFOs' stepping shapes (square, saw and
// its inverse) that make it jump, and FM and folding deep enough to spike.
constexpr AudiblePart tamePart[] = {
    { "q", 0.01f, 0.6f },        { "q2", 0.01f, 0.6f },       { "lfotypr2", 0.0f, 0.0f },
    { "_2lfotypr2", 0.0f, 0.0f }, { "fm", 0.0f, 2.0f },        { "wvefront", 0.0f, 0.5f },
};

class Redraw
{
public:
    Redraw (juce::AudioProcessorValueTreeState& s, const std::vector<juce::String>& p, juce::Random& r)
        : state (s), protectedIds (p), random (r)
    {
    }

    template <size_t n>
    void apply (const AudiblePart (&parts)[n], const char* idSuffix = "")
    {
        for (const auto& part : parts)
            apply (part, part.id + juce::String (idSuffix));
    }

    bool isLowPass (const char* typeId) const { return value (typeId) == 0.0f; }

    bool changed = false;

private:
    void apply (const AudiblePart& part, const juce::String& id)
    {
        const auto r = random.nextFloat(); // drawn whether used or not, like the first draws
        const auto v = value (id);

        if (v >= part.low && v <= part.high)
            return;
        if (std::find (protectedIds.begin(), protectedIds.end(), id) != protectedIds.end())
            return;

        setParameterValue (state, id, part.low + (part.high - part.low) * r);
        changed = true;
    }

    float value (const juce::String& id) const { return state.getRawParameterValue (id)->load(); }

    juce::AudioProcessorValueTreeState& state;
    const std::vector<juce::String>& protectedIds;
    juce::Random& random;
};
} // namespace

bool redrawQuietValues (juce::AudioProcessorValueTreeState& state, const std::vector<juce::String>& protectedIds,
                        juce::Random& random, int step)
{
    Redraw redraw (state, protectedIds, random);

    if (step >= 2)
    {
        redraw.apply (laterStep);
        return redraw.changed;
    }

    redraw.apply (firstStep);
    if (redraw.isLowPass ("ftype"))
        redraw.apply (firstStepLowPass);
    if (redraw.isLowPass ("ftype2"))
        redraw.apply (firstStepLowPass, "2");
    return redraw.changed;
}

bool redrawSpikyValues (juce::AudioProcessorValueTreeState& state, const std::vector<juce::String>& protectedIds,
                        juce::Random& random)
{
    Redraw redraw (state, protectedIds, random);
    redraw.apply (tamePart);
    return redraw.changed;
}
