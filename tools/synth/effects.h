#pragma once

#include "synth/dsp.h"

namespace synth {

// The sound effects, at kEffectRate, each ending on silence with its peak at -3 dBFS.
Signal click();
Signal tank();
Signal turret();
Signal bigGun();
Signal laser();
Signal machineGun();
Signal kill();
Signal coins();
Signal merge();
Signal waveStart();
Signal baseHit();
Signal gameOver();
Signal refused();

} // namespace synth
