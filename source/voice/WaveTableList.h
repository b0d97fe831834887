#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The four single-cycle tables the oscillators read: 0 sine, 1 saw, 2 triangle, 3 square.
// Built once, then only read, so every voice shares them without locking.
class WaveTableList
{
public:
    enum Wave { sine = 0, saw = 1, triangle = 2, square = 3 };

    static constexpr int tableSize = 1024;
    static constexpr int numTables = 4;

    WaveTableList();

    // Entry `index` of table `table`, or 0 when either lies outside the list.
    double valueAt (int table, int index) const noexcept
    {
        if (table < 0 || table >= numTables)
            return 0.0;

        const auto& entries = tables[static_cast<size_t> (table)];
        return juce::isPositiveAndBelow (index, entries.size()) ? entries.getUnchecked (index) : 0.0;
    }

    // The entries of a table, for a reader that keeps its index within [0, tableSize).
    const double* entries (int table) const noexcept { return tables[static_cast<size_t> (table)].begin(); }
    // The same entries rounded to float, for the waves that are interpolated in single precision.
    const float* singleEntries (int table) const noexcept { return singles[static_cast<size_t> (table)].data(); }

    std::array<juce::Array<double>, numTables> tables;

private:
    std::array<std::array<float, tableSize>, numTables> singles;
};
