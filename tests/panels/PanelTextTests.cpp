/*
 * Tables of values and expected strings pin the texts shown on knobs and displays. Most labels
 * depend on a parameter record's format number and suffix, while the LFO, filter and wave labels
 * have functions of their own.
 */
#include "editor/synth/PanelText.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
    TEST (PanelText, ValueLabelFollowsTheRecordsFormatAndSuffix)
    {
        // The format picks the rule: 0 cuts to two decimals, 1 to a whole number, 2 takes the
        // parameter's own text, and the other value tried here formats times and levels.
        struct Case { float format; const char* suffix; double value; const char* parameterText; const char* expected; };
        // With "%" the value is multiplied by 100 and cut, so 0.129 gives 12.9 and then 12%. The
        // 0.01 format rounds instead: 0.126 becomes 0.13, and 0.9999 s would round to 1000 ms, so
        // it appears as 1.00 s. A null suffix counts as none.
        const std::array cases {
            Case { 0.0f, "", 0.129, "", "0.12" },
            Case { 0.0f, "", 0.499, "", "0.49" },           // truncated, not rounded
            Case { 0.0f, "", -3.141, "", "-3.14" },
            Case { 0.0f, "Hz", 2.5, "", "2.50Hz" },
            Case { 1.0f, "", 0.129, "", "0" },
            Case { 1.0f, "", -2.0, "", "-2" },
            Case { 0.0f, "%", 0.129, "", "12%" },
            Case { 0.0f, "%", 0.25, "", "25%" },
            Case { 2.0f, "", 3.0, "Square", "Square" },     // the parameter's own text
            Case { 0.01f, "s", 0.5, "", "500 ms" },         // any other format: times in ms below a second
            Case { 0.01f, "s", 0.01, "", "10 ms" },
            Case { 0.01f, "s", 0.9999, "", "1.00 s" },
            Case { 0.01f, "s", 1.21, "", "1.21 s" },        // and in s above
            Case { 0.01f, "s", 5.0, "", "5.00 s" },
            Case { 0.01f, "", 0.8, "", "0.8" },             // levels with at most two decimals
            Case { 0.01f, "", 0.126, "", "0.13" },
            Case { 0.01f, "", 100.0, "", "100" },
            Case { 0.01f, "", 0.0, "", "0" },
            Case { 0.0f, nullptr, 0.5, "", "0.50" },
        };

        for (const auto& c : cases)
        {
            // Only the format and suffix matter here; the other fields are fillers.
            const ParametersData record { "id", "label", 0.0, 1.0, 0.0, c.format, c.suffix };
            EXPECT_EQ (PanelText::valueLabel (record, c.value, c.parameterText), juce::String (c.expected))
                << "format " << c.format << " value " << c.value;
        }
    }

    TEST (PanelText, LfoLabelsNameTheNoteLengthAndTheWave)
    {
        const auto& lfo = LFOParData[0];
        struct Case { int knob; double value; const char* expected; };
        // The knob index selects both the record and the rule. Knob 1 turns a step number into a
        // note length and knob 3 a number into a wave name, while knobs 0 and 2 show plain values.
        const std::array cases {
            Case { 1, 4.0, "1/8" },
            Case { 1, 6.0, "1/4" },
            Case { 1, 11.0, "1" },
            Case { 3, 3.0, "Square" },
            Case { 3, 2.0, "Triangle" },
            Case { 3, 4.0, "InvSaw" },
            Case { 2, 0.5, "0.50" },
            Case { 0, 2.5, "2.50Hz" },
        };
        // The parameter text is "?", which must not turn up in any of these labels.
        for (const auto& c : cases)
            EXPECT_EQ (PanelText::lfoValueLabel (c.knob, lfo[(size_t) c.knob], c.value, "?"), juce::String (c.expected))
                << "knob " << c.knob << " value " << c.value;
    }

    TEST (PanelText, FilterLabels)
    {
        // The label is the knob value times 20000, so 0.25 gives 5000Hz.
        EXPECT_EQ (PanelText::cutoffLabel (0.25), "5000Hz");
        EXPECT_EQ (PanelText::cutoffLabel (0.5), "10000Hz");
        EXPECT_EQ (PanelText::cutoffLabel (0.001), "20Hz");
        EXPECT_EQ (PanelText::cutoffLabel (0.00125), "25Hz");
        EXPECT_EQ (PanelText::cutoffLabel (0.01234), "246Hz");  // the whole part
        // As a float 0.991 is slightly too small, and times 20000 it gives about 19819.9999.
        // Simply cutting the fraction would show 19819Hz, while 246.8 from the line above must
        // still become 246.
        EXPECT_EQ (PanelText::cutoffLabel ((double) 0.991f), "19820Hz");  // as the knob gets it from the parameter
        EXPECT_EQ (PanelText::cutoffLabel ((double) 0.251f), "5020Hz");
        EXPECT_EQ (PanelText::twoDecimals (0.3), "0.30");
        EXPECT_EQ (PanelText::filterTypeLabel (0), "LP");
        EXPECT_EQ (PanelText::filterTypeLabel (2), "BP");
        // Types outside 0 to 2 give an empty label, negative ones included.
        EXPECT_EQ (PanelText::filterTypeLabel (3), "");
        EXPECT_EQ (PanelText::filterTypeLabel (-1), "");
    }

    TEST (PanelText, WaveNamesOfBothDisplays)
    {
        // Number 4 is the one that differs between the displays: noise for the oscillators (0) and
        // inverse saw for the LFOs (1).
        EXPECT_EQ (PanelText::waveName (4, 0), "Noise");
        EXPECT_EQ (PanelText::waveName (4, 1), "InvSaw");
        EXPECT_EQ (PanelText::waveName (1, 1), "Saw");
        EXPECT_EQ (PanelText::waveName (5, 0), "");
    }
}
