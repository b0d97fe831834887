#pragma once

#include "LfoBank.h"

// The voice's LFO (amplitude, cutoff, pitch). Wave indices follow LFOWaveStringArray:
// 0 "Sin", 1 "Saw", 2 "Triangle", 3 "Square", 4 "InvSaw".
class VoiceLfo : public LfoBank<5>
{
public:
    VoiceLfo()
        : LfoBank<5> ({ lfowaves::sine, lfowaves::saw, lfowaves::triangle, lfowaves::square, lfowaves::inverseSaw })
    {
    }
};
