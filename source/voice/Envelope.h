#pragma once

#include <algorithm>

// A linear attack-decay-sustain-release envelope computing exactly what juce::ADSR computes, sample
// for sample (same rates, same float steps, same stage changes), which can also render many samples
// at once: a held note's sustain and a finished envelope are plain fills, and each ramp runs in a
// loop of its own.
class Envelope
{
public:
    struct Parameters
    {
        float attack = 0.1f, decay = 0.1f, sustain = 1.0f, release = 0.1f;

        bool operator!= (const Parameters& other) const noexcept
        {
            return attack != other.attack || decay != other.decay || sustain != other.sustain || release != other.release;
        }
    };

    Envelope() noexcept { recalculateRates(); }

    void setSampleRate (double newSampleRate) noexcept { sampleRate = newSampleRate; }

    void setParameters (const Parameters& newParameters) noexcept
    {
        parameters = newParameters;
        recalculateRates();
    }

    const Parameters& getParameters() const noexcept { return parameters; }

    bool isActive() const noexcept { return state != State::idle; }

    // True while every sample rendered gives the same value: at the sustain level, or ended.
    bool isHolding() const noexcept { return state == State::sustain || state == State::idle; }

    void reset() noexcept
    {
        value = 0.0f;
        state = State::idle;
    }

    void noteOn() noexcept
    {
        if (attackRate > 0.0f)
        {
            state = State::attack;
        }
        else if (decayRate > 0.0f)
        {
            value = 1.0f;
            state = State::decay;
        }
        else
        {
            value = parameters.sustain;
            state = State::sustain;
        }
    }

    void noteOff() noexcept
    {
        if (state == State::idle)
            return;

        if (parameters.release > 0.0f)
        {
            releaseRate = (float) (value / (parameters.release * sampleRate));
            state = State::release;
        }
        else
        {
            reset();
        }
    }

    // The next numSamples values into `output`. Returns how many of them were rendered while the
    // envelope was active: all, or those up to and including the one at which it ended.
    int render (float* output, int numSamples) noexcept
    {
        auto sounding = isActive() ? numSamples : 0;
        for (int done = 0; done < numSamples;)
        {
            const auto wasActive = isActive();
            done += renderStage (output + done, numSamples - done);
            if (wasActive && ! isActive())
                sounding = done;
        }
        return sounding;
    }

private:
    enum class State { idle, attack, decay, sustain, release };

    // Renders samples of the present stage, up to and including the one that ends it; returns how many.
    int renderStage (float* output, int numSamples) noexcept
    {
        switch (state)
        {
            case State::idle:
                std::fill (output, output + numSamples, 0.0f);
                return numSamples;
            case State::sustain:
                value = parameters.sustain;
                std::fill (output, output + numSamples, value);
                return numSamples;
            case State::attack:
                return renderRamp (output, numSamples, attackRate, [] (float v) { return v >= 1.0f; }, 1.0f);
            case State::decay:
            {
                const auto sustain = parameters.sustain;
                return renderRamp (output, numSamples, -decayRate, [sustain] (float v) { return v <= sustain; }, sustain);
            }
            case State::release:
                return renderRamp (output, numSamples, -releaseRate, [] (float v) { return v <= 0.0f; }, 0.0f);
        }
        return numSamples;
    }

    // A stage that moves by `delta` a sample until `ended` holds; there the value lands on `end` and
    // the next stage begins. (Subtracting a rate and adding its negation round alike.)
    template <typename Ended>
    int renderRamp (float* output, int numSamples, float delta, Ended ended, float end) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            value += delta;
            if (ended (value))
            {
                value = end;
                goToNextState();
                output[i] = value;
                return i + 1;
            }
            output[i] = value;
        }
        return numSamples;
    }

    void recalculateRates() noexcept
    {
        const auto rate = [this] (float distance, float seconds)
        { return seconds > 0.0f ? (float) (distance / (seconds * sampleRate)) : -1.0f; };

        attackRate = rate (1.0f, parameters.attack);
        decayRate = rate (1.0f - parameters.sustain, parameters.decay);
        releaseRate = rate (parameters.sustain, parameters.release);

        if ((state == State::attack && attackRate <= 0.0f) || (state == State::decay && (decayRate <= 0.0f || value <= parameters.sustain))
            || (state == State::release && releaseRate <= 0.0f))
            goToNextState();
    }

    void goToNextState() noexcept
    {
        if (state == State::attack)
            state = decayRate > 0.0f ? State::decay : State::sustain;
        else if (state == State::decay)
            state = State::sustain;
        else if (state == State::release)
            reset();
    }

    State state = State::idle;
    Parameters parameters;
    double sampleRate = 44100.0;
    float value = 0.0f, attackRate = 0.0f, decayRate = 0.0f, releaseRate = 0.0f;
};
