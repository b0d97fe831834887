#pragma once

#include "TestProcessor.h"

namespace vorna::test
{
// Everything the voices and the effects can be made to compute at once: saw and square, all six
// LFOs moving, FM, ring and folder on, the costliest distortion curve, the musical pitch shifter.
inline void applyHeaviestPatch (VornaSynthAudioProcessor& p)
{
    setParam (p, "waveselect", 1.0f);
    setParam (p, "waveselect2", 3.0f);
    for (const auto* prefix : { "", "_2" })
    {
        const juce::String pre (prefix);
        for (const auto* lfo : { "", "2", "3" })
        {
            const juce::String n (lfo);
            setParam (p, pre + "lforate" + n, 5.0f);
            setParam (p, pre + "lfodept" + n, juce::String (lfo) == "3" ? 5.0f : 0.5f);
            setParam (p, pre + "lfotypr" + n, 1.0f);
        }
    }
    setParam (p, "fm", 2.0f);
    setParam (p, "ring", 0.5f);
    setParam (p, "wvefront", 0.3f);
    setParam (p, "DISTMODE", 10.0f);
    setParam (p, "PITCHMUSICALSET", 1.0f);
    setParam (p, "PITCHMUSICALFINE", 7.0f);
    setParam (p, "BITDECIMATOR", 8.0f);
}
} // namespace vorna::test
