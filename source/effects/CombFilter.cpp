/*
 * Sizes the history for 5 seconds and sets half-second delay ramps.
 */
#include "CombFilter.h"

void CombFilter::prepare (double sampleRate)
{
    history.prepare ((int) (historySeconds * sampleRate));
    delaySmoother.reset (sampleRate, delayRampSeconds);
}
