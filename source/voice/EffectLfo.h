#pragma once

#include "LfoBank.h"

// The effects' LFO (tremolo, vibrato, comb filter). Wave indices follow LFOWaveName:
// 0 "SIN", 1 "SQR", 2 "SAW", 3 "INV".
class EffectLfo : public LfoBank<4>
{
public:
    EffectLfo() : LfoBank<4> ({ lfowaves::sine, lfowaves::square, lfowaves::saw, lfowaves::inverseSaw }) {}
};
