#pragma once

#include "effects/CombFilter.h"
#include "effects/FeedbackDelay.h"
#include "effects/PitchShifter.h"
#include "effects/Vibrato.h"
#include "processor/OnDemandEffect.h"

// How each effect whose memory is made on demand is prepared, wherever it is made.
namespace EffectPreparing
{
inline void prepare (FeedbackDelay& delay, double sampleRate, int samplesPerBlock) { delay.prepare (sampleRate, samplesPerBlock); }
inline void prepare (Vibrato& vibrato, double sampleRate, int) { vibrato.prepare (sampleRate); }
inline void prepare (PitchShifter& pitchShifter, double sampleRate, int) { pitchShifter.prepare (sampleRate); }
inline void prepare (CombFilter& combFilter, double sampleRate, int) { combFilter.prepare (sampleRate); }

inline auto at (double sampleRate, int samplesPerBlock)
{
    return [=] (auto& effect) { prepare (effect, sampleRate, samplesPerBlock); };
}

// The render cycle runs an effect only once it has its memory; a processing step driven on its own,
// outside the render cycle (a tool or a test of one effect), makes the memory first.
template <typename Effect>
Effect& withMemory (OnDemandEffect<Effect>& effect, double sampleRate, int samplesPerBlock)
{
    effect.makeIfMissing (effect.live() == nullptr, at (sampleRate, samplesPerBlock));
    return *effect.live();
}
} // namespace EffectPreparing
