/*
 * Turns knob values into label text. valueLabel() picks a format from the record's suffix and
 * kind; lfoValueLabel() stands in front of it and handles the two LFO knobs that show names.
 * Formats built on keepDecimals() cut surplus digits, while upToTwoDecimals() and timeLabel()
 * round.
 */
#include "editor/synth/PanelText.h"

#include <cmath>
#include <string>

namespace PanelText
{
    namespace
    {
        // Fixed notation with six decimals, as printf's %f writes it.
        juce::String sixDecimals (double value) { return juce::String (std::to_string (value)); }

        // Cuts without rounding: "0.129000" with 2 decimals gives "0.12". With 0 decimals the
        // point goes too, and text without a point comes back whole.
        juce::String keepDecimals (const juce::String& fixed, int decimals)
        {
            const int point = fixed.indexOfChar ('.');
            if (point < 0)
                return fixed;
            return decimals == 0 ? fixed.substring (0, point) : fixed.substring (0, point + 1 + decimals);
        }
    }

    juce::String twoDecimals (double value) { return keepDecimals (sixDecimals (value), 2); }

    namespace
    {
        juce::String upToTwoDecimals (double value)
        {
            auto text = juce::String (value, 2);
            // Zeros are trimmed only after a point, since "100" would otherwise shrink to "1". 3.0
            // goes from "3.00" to "3." to "3", and -0.001 ends as "-0", which the last line turns
            // into "0".
            if (text.containsChar ('.'))
                text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
            return text == "-0" ? juce::String ("0") : text;
        }

        juce::String nameAt (const juce::StringArray& names, double value)
        {
            // Rounds to the nearest index, so 1.9999 picks entry 2; an index outside the array
            // gives an empty string.
            return names[(int) std::lround (value)];
        }
    }

    juce::String timeLabel (double seconds)
    {
        // From 0.9995 on, milliseconds would round to "1000 ms", so the text changes to "1.00 s"
        // there.
        if (std::abs (seconds) < 0.9995)
            return juce::String (juce::roundToInt (seconds * 1000.0)) + " ms";
        return juce::String (seconds, 2) + " s";
    }

    juce::String valueLabel (const ParametersData& record, double value, const juce::String& parameterText)
    {
        const juce::String suffix (record.suffix != nullptr ? record.suffix : "");
        // Tested before the kind, so a percentage is scaled and cut to a whole number whatever its
        // kind: 0.5 gives "50%".
        if (suffix == "%")
            return juce::String ((int) (value * 100.0)) + suffix;

        if (record.kind == 2.0f)
            return parameterText + suffix;
        if (record.kind == 1.0f)
            return keepDecimals (sixDecimals (value), 0) + suffix;
        if (record.kind == 0.0f)
            return twoDecimals (value) + suffix;
        // Reached only by kinds other than 0, 1 and 2; a kind 0 record in seconds keeps its two
        // decimals.
        if (suffix == "s")
            return timeLabel (value);
        return upToTwoDecimals (value) + suffix;
    }

    // The knob's value comes from a single-precision parameter: 0.991 arrives as 0.99099999..., which must
    // still read 19820Hz, so a hundredth of a hertz below a whole number counts as that number.
    juce::String cutoffLabel (double normalisedCutoff)
    {
        return juce::String ((int) std::floor (normalisedCutoff * 20000.0 + 0.01)) + "Hz";
    }

    juce::String lfoValueLabel (int knob, const ParametersData& record, double value, const juce::String& parameterText)
    {
        // These must match the Knob values of LFOSliderGroup, which passes its own index.
        constexpr int syncedRateKnob = 1, waveKnob = 3;
        if (knob == syncedRateKnob)
            return nameAt (syncValuesString, value);
        if (knob == waveKnob)
            return nameAt (LFOWaveStringArray, value);
        return valueLabel (record, value, parameterText);
    }

    juce::String filterTypeLabel (int type)
    {
        // A type outside the list gives an empty label.
        return juce::isPositiveAndBelow (type, (int) filterType.size()) ? juce::String (filterType[(size_t) type]) : juce::String();
    }

    juce::String waveName (int type, int kind)
    {
        const auto& names = kind == 0 ? waveChoice_str : LFOWaveStringArray;
        return names[type];
    }
}
