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

    // In double: a float 0.001 is 0.00100000005, and 24000 of those miss 25 by a float step.
    const auto fineStep = std::pow (10.0, std::floor (std::log10 (((double) linear.end - linear.start) / 10000.0)));
    const auto step = linear.interval > 0.0f ? juce::jmin ((double) linear.interval, fineStep) : fineStep;
    juce::NormalisableRange<float> shape (linear.start, linear.end);
    shape.setSkewForCentre (centreOf (linear.start, linear.end));
    const auto skew = (double) shape.skew;

    // Snapped in double precision: in float, start + step * k falls a hair short of the end and
    // of values such as 0.99, which the state and the presets hold exactly.
    const auto snap = [step] (double start, double end, double value) {
        const auto snapped = start + step * std::floor ((value - start) / step + 0.5);
        return (float) juce::jlimit (start, end, snapped);
    };
    // A position maps onto the step grid too, so a value a host sets through its position comes
    // back exactly (25 ms stays 25 ms, not a fractional delay).
    juce::NormalisableRange<float> skewed (
        linear.start, linear.end,
        [skew, snap] (float start, float end, float proportion) {
            return snap (start, end, start + (end - start) * std::pow ((double) juce::jlimit (0.0f, 1.0f, proportion), 1.0 / skew));
        },
        [skew] (float start, float end, float value) {
            return (float) std::pow (juce::jlimit (0.0, 1.0, ((double) value - start) / ((double) end - start)), skew);
        },
        [snap] (float start, float end, float value) { return snap (start, end, value); });
    skewed.interval = (float) step;
    skewed.skew = shape.skew;
    return skewed;
}

} // namespace EarRange
