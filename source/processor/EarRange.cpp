#include "EarRange.h"

#include "ParameterNames.h"

#include <cmath>

namespace EarRange
{
float centreOf (float start, float end)
{
    return start > 0.0f ? std::sqrt (start * end) : end / 10.0f;
}

juce::NormalisableRange<float> forParameter (const juce::String& id, juce::NormalisableRange<float> linear)
{
    if (! ValueText::isTimeOrFrequency (ParameterNames::unitOf (id)))
        return linear;

    const auto fineStep = std::pow (10.0f, std::floor (std::log10 ((linear.end - linear.start) / 10000.0f)));
    const auto step = linear.interval > 0.0f ? juce::jmin (linear.interval, fineStep) : fineStep;
    juce::NormalisableRange<float> shape (linear.start, linear.end);
    shape.setSkewForCentre (centreOf (linear.start, linear.end));
    const auto skew = (double) shape.skew;

    // Snapped in double precision: in float, start + step * k falls a hair short of the end and
    // of values such as 0.99, which the state and the presets hold exactly.
    juce::NormalisableRange<float> skewed (
        linear.start, linear.end,
        [skew] (float start, float end, float proportion) {
            return (float) (start + (end - start) * std::pow ((double) juce::jlimit (0.0f, 1.0f, proportion), 1.0 / skew));
        },
        [skew] (float start, float end, float value) {
            return (float) std::pow (juce::jlimit (0.0, 1.0, ((double) value - start) / ((double) end - start)), skew);
        },
        [step] (float start, float end, float value) {
            const auto snapped = start + (double) step * std::floor (((double) value - start) / step + 0.5);
            return (float) juce::jlimit ((double) start, (double) end, snapped);
        });
    skewed.interval = step;
    skewed.skew = shape.skew;
    return skewed;
}

} // namespace EarRange
