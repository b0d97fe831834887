#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>
#include <type_traits>
#include <utility>

// A JUCE parameter type that ignores a value that is not a number or infinite, keeping the last good one.
//
// JUCE's parameters store such a value (a NaN passes their range clamp; a Bool takes any float), the
// value-tree state hands it to the raw value the audio code reads, and one NaN in an envelope or a
// filter silences the instance until it is prepared again. The value is therefore kept here, and JUCE's
// own storage is not used: read the value through getValue(), the value-tree state or an attachment,
// never through the base type's get(), getIndex() or conversion operators.
template <typename Base>
class FiniteParameter final : public Base
{
public:
    template <typename... Args>
    explicit FiniteParameter (Args&&... args)
        : Base (std::forward<Args> (args)...),
          stored (fromNormalised (asParameter().getDefaultValue()))
    {
    }

private:
    // Bool keeps what it is given, as JUCE's does; the ranged types keep a legal value of their range.
    static constexpr bool keepsRawValue = std::is_same_v<Base, juce::AudioParameterBool>;

    const juce::AudioProcessorParameter& asParameter() const noexcept { return *this; }

    float fromNormalised (float normalised) const noexcept
    {
        if constexpr (keepsRawValue)
            return normalised;
        else
            return this->convertFrom0to1 (normalised);
    }

    float getValue() const override
    {
        const float kept = stored.load (std::memory_order_relaxed);
        if constexpr (keepsRawValue)
            return kept;
        else
            return this->convertTo0to1 (kept);
    }

    void setValue (float newValue) override
    {
        if (std::isfinite (newValue))
            stored.store (fromNormalised (newValue), std::memory_order_relaxed);
    }

    std::atomic<float> stored;
};

using FiniteFloatParameter = FiniteParameter<juce::AudioParameterFloat>;
using FiniteIntParameter = FiniteParameter<juce::AudioParameterInt>;
using FiniteChoiceParameter = FiniteParameter<juce::AudioParameterChoice>;
using FiniteBoolParameter = FiniteParameter<juce::AudioParameterBool>;
