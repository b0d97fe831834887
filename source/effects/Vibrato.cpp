/*
 * Gives the vibrato five seconds of cleared history at the given rate.
 */
#include "Vibrato.h"

void Vibrato::prepare (double sampleRate)
{
    history.prepare ((int) (historySeconds * sampleRate));
}
