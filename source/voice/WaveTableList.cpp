/*
 * Appends one cycle of each wave in double precision, then rounds the finished tables to float.
 */
#include "WaveTableList.h"

#include <cmath>

WaveTableList::WaveTableList()
{
    // A double, so k / n below keeps its fraction.
    constexpr auto n = static_cast<double> (tableSize);

    for (auto& table : tables)
        table.ensureStorageAllocated (tableSize);

    for (int i = 0; i < tableSize; ++i)
        tables[sine].add (std::sin (juce::MathConstants<double>::twoPi * i / n));

    for (int i = 0; i < tableSize; ++i)
        tables[saw].add (2.0 * i / n - 1.0);

    // Starts at the peak: k = -512 gives 1, k = 0 (entry 512) gives -1.
    for (int k = -tableSize / 2; k < tableSize / 2; ++k)
        tables[triangle].add (std::abs (k / n) * 4.0 - 1.0);

    for (int i = 0; i < tableSize; ++i)
        tables[square].add (i < tableSize / 2 ? 1.0 : -1.0);

    // Runs last: the unchecked reads need all tableSize entries in place.
    for (size_t t = 0; t < singles.size(); ++t)
        for (size_t i = 0; i < singles[t].size(); ++i)
            singles[t][i] = static_cast<float> (tables[t].getUnchecked ((int) i));
}
