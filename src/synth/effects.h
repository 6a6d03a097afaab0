#pragma once

#include "synth/dsp.h"

namespace synth {

// The announcements of a wave and of the end are long and have little treble: a lower rate
// halves their download.
constexpr int kAnnouncementRate = 11025;

// The sound effects, at kEffectRate but for the announcements, each ending on silence with its
// peak at -3 dBFS.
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
// A merge's chime, played higher for a higher tier.
Signal mergeRise();
// A boss coming onto the path, at the announcements' rate.
Signal bossEntry();
// An achievement.
Signal achievement();
// A new best score of the level, heard at game over.
Signal newRecord();

} // namespace synth
