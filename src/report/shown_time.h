// The listings' times, in GMT or in the zone of --tz, and an eclipse moment's
// texts. The date and time texts themselves are the time room's (time/gmt.h).
#pragma once

#include <string>

#include "astro/calendar.h"
#include "eclipses/circumstances.h"
#include "eclipses/search.h"
#include "time/zones.h"

namespace report {

// "1996-04-04" and "00:15" (tempo::IsoDateText, tempo::MinuteText): texts
// --date and --time read back to the same epoch.
std::string MomentDate(const eclipses::EclipseMoment& m);
std::string MomentTime(const eclipses::EclipseMoment& m);

// An instant as a zone shows it (GMT without one): the civil date and time
// there, and the offset ("+01:00"; empty in GMT).
struct ShownTime {
  tempo::CivilTime civil;
  std::string offset;
};
ShownTime ShownAt(const tempo::Zone* zone, tempo::UnixSeconds instant);
// The same of a GMT second: as given, without an offset, in GMT.
ShownTime ShownAt(const tempo::Zone* zone, const tempo::CivilTime& gmt);

}  // namespace report
