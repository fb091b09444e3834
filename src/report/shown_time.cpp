// The listings' times and an eclipse moment's texts.
#include "report/shown_time.h"

#include "time/gmt.h"

namespace report {

std::string MomentDate(const eclipses::EclipseMoment& m) { return tempo::IsoDateText(m.day); }

std::string MomentTime(const eclipses::EclipseMoment& m) { return tempo::MinuteText(m.minute); }

ShownTime ShownAt(const tempo::Zone* zone, tempo::UnixSeconds instant) {
  if (zone == nullptr) return {tempo::ToGmt(instant), ""};
  const tempo::LocalTime local = tempo::ToLocal(*zone, instant);
  return {local.civil, tempo::OffsetText(local.offset_s)};
}

ShownTime ShownAt(const tempo::Zone* zone, const tempo::CivilTime& gmt) {
  if (zone == nullptr) return {{gmt.day, gmt.second}, ""};
  return ShownAt(zone, tempo::FromGmt(gmt.day, gmt.second));
}

}  // namespace report
