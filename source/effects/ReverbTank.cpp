#include "ReverbTank.h"

#include "Silence.h"

// juce::Reverb (JUCE 7.0.5) keeps its comb and all-pass filters private and offers no way to ask
// whether they have died away. They are read here, never written, through pointers to the private
// members, which an explicit instantiation may name (the standard does not check access there).
// A JUCE that renames them fails to compile here; the network tests measure the result.
namespace
{
template <typename Tag, auto Member>
struct Exposed
{
    friend constexpr auto memberOf (Tag) noexcept { return Member; }
};

struct Combs { friend constexpr auto memberOf (Combs) noexcept; };
struct AllPasses { friend constexpr auto memberOf (AllPasses) noexcept; };
struct CombBuffer { friend constexpr auto memberOf (CombBuffer) noexcept; };
struct CombSize { friend constexpr auto memberOf (CombSize) noexcept; };
struct CombLast { friend constexpr auto memberOf (CombLast) noexcept; };
struct AllPassBuffer { friend constexpr auto memberOf (AllPassBuffer) noexcept; };
struct AllPassSize { friend constexpr auto memberOf (AllPassSize) noexcept; };

template struct Exposed<Combs, &juce::Reverb::comb>;
template struct Exposed<AllPasses, &juce::Reverb::allPass>;
template struct Exposed<CombBuffer, &juce::Reverb::CombFilter::buffer>;
template struct Exposed<CombSize, &juce::Reverb::CombFilter::bufferSize>;
template struct Exposed<CombLast, &juce::Reverb::CombFilter::last>;
template struct Exposed<AllPassBuffer, &juce::Reverb::AllPassFilter::buffer>;
template struct Exposed<AllPassSize, &juce::Reverb::AllPassFilter::bufferSize>;

template <typename Filter, typename BufferTag, typename SizeTag>
float loudestIn (const Filter& filter) noexcept
{
    const float* samples = (filter.*memberOf (BufferTag {})).getData();
    const int size = filter.*memberOf (SizeTag {});
    if (samples == nullptr || size <= 0)
        return 0.0f;
    const auto range = juce::FloatVectorOperations::findMinAndMax (samples, size);
    return std::max (-range.getStart(), range.getEnd());
}
} // namespace

namespace ReverbTank
{
float loudest (const juce::Reverb& reverb) noexcept
{
    float loudest = 0.0f;
    for (const auto& channel : reverb.*memberOf (Combs {}))
        for (const auto& comb : channel)
            loudest = std::max ({ loudest, std::abs (comb.*memberOf (CombLast {})),
                                  loudestIn<std::decay_t<decltype (comb)>, CombBuffer, CombSize> (comb) });

    for (const auto& channel : reverb.*memberOf (AllPasses {}))
        for (const auto& allPass : channel)
            loudest = std::max (loudest, loudestIn<std::decay_t<decltype (allPass)>, AllPassBuffer, AllPassSize> (allPass));

    return loudest;
}

bool isQuiet (const juce::Reverb& reverb) noexcept
{
    // JUCE's guard against denormals (adding and subtracting 0.1) leaves the tank cycling at a few
    // 1e-7 once the sound has died: below -120 dBFS counts as quiet here.
    constexpr float tankFloor = 1.0e-6f;
    return loudest (reverb) <= tankFloor;
}
} // namespace ReverbTank
