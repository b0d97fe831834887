#include "editor/PanelText.h"

#include <cmath>
#include <string>

namespace PanelText
{
    namespace
    {
        // Fixed notation with six decimals, as printf's %f writes it.
        juce::String sixDecimals (double value) { return juce::String (std::to_string (value)); }

        juce::String keepDecimals (const juce::String& fixed, int decimals)
        {
            const int point = fixed.indexOfChar ('.');
            if (point < 0)
                return fixed;
            return decimals == 0 ? fixed.substring (0, point) : fixed.substring (0, point + 1 + decimals);
        }
    }

    juce::String twoDecimals (double value) { return keepDecimals (sixDecimals (value), 2); }

    juce::String valueLabel (const ParametersData& record, double value, const juce::String& parameterText)
    {
        juce::String text;
        if (record.kind == 2.0f)
            text = parameterText;
        else if (record.kind == 1.0f)
            text = keepDecimals (sixDecimals (value), 0);
        else if (record.kind == 0.0f)
            text = twoDecimals (value);
        else
            text = sixDecimals (value);

        const juce::String suffix (record.suffix != nullptr ? record.suffix : "");
        if (suffix == "%")
            text = juce::String ((int) (value * 100.0));
        return text + suffix;
    }

    // The knob's value comes from a single-precision parameter: 0.991 arrives as 0.99099999..., which must
    // still read 19820Hz, so a hundredth of a hertz below a whole number counts as that number.
    juce::String cutoffLabel (double normalisedCutoff)
    {
        return juce::String ((int) std::floor (normalisedCutoff * 20000.0 + 0.01)) + "Hz";
    }

    juce::String filterTypeLabel (int type)
    {
        return juce::isPositiveAndBelow (type, (int) filterType.size()) ? juce::String (filterType[(size_t) type]) : juce::String();
    }

    juce::String waveName (int type, int kind)
    {
        const auto& names = kind == 0 ? waveChoice_str : LFOWaveStringArray;
        return names[type];
    }
}
