#pragma once

// Every effect's own glides (parameter smoothers, LFO rate ramps, a wet gain going to 0) end within
// this time of running after a setting changed; until then an effect may not rest.
inline constexpr double effectSettleSeconds = 1.0;
