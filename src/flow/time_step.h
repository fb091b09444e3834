// Time steps on the chart: the arrow and page keys move the epoch by whole
// minutes, hours or days, as if the stepped date and time had been typed.
#pragma once

#include "astro/types.h"
#include "base/result.h"
#include "screen/frontend.h"

namespace flow {

// The step an extended key asks for, in minutes: Right/Left +-10, Up/Down
// +-60, PageUp/PageDown +-1440; 0 for any other key.
int StepMinutes(const screen::Key& key);

// The epoch `minutes` later (earlier when negative), formed as the dialogues
// form a typed date and "H:MM": whole-number year, month and day, and
// hours = H + MM / 60 in single precision. The step starts from the epoch's
// time rounded to the nearest minute (24:00 is 0:00 of the next day) and
// crosses midnight, month and year ends by the program's calendar (-1 is
// followed by 1). Fails when the epoch's date is not a civil day (a
// fractional year or day, 31 February, a year of 2^24 or more, which floats
// no longer count one by one) or its time is outside 0-24 hours.
base::Result<astro::ObservationEpoch> SteppedEpoch(const astro::ObservationEpoch& epoch,
                                                   int minutes);

}  // namespace flow
