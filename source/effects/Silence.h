#pragma once

#include <cmath>
#include <cstdint>

// What the effects network counts as silence: a level far below anything audible, and 20 dB below
// the -120 dBFS a resumed network may differ from one that never rested, so that the gains after a
// memory (reverb wet level, comb, wet/dry mixes) cannot lift what is left of it above that bound.
namespace silence
{
inline constexpr float level = 1.0e-7f; // -140 dBFS

inline bool isQuiet (float x) noexcept { return std::abs (x) <= level; }

// Whether every sample of the channels is quiet (exactly zero when exact is set).
bool isQuiet (const float* const* channels, int numChannels, int numSamples, bool exact = false) noexcept;

// Counts the samples written in a row into a memory while quiet: a memory that holds the last n
// samples written holds nothing louder than `level` once n quiet samples have followed the last
// loud one. A frame is loud when any of its channels is.
class QuietRun
{
public:
    void noteFrame (bool loud) noexcept { run = loud ? 0 : run + 1; }
    void noteBlock (const float* const* channels, int numChannels, int numSamples) noexcept;
    void noteQuietSamples (std::int64_t numSamples) noexcept { run += numSamples; }
    bool covers (std::int64_t memoryLength) const noexcept { return run >= memoryLength; }

private:
    std::int64_t run = 0;
};
} // namespace silence
