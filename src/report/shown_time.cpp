// Date and time texts.
#include "report/shown_time.h"

#include "text/fixed_text.h"

namespace report {

std::string DayText(const astro::CivilDay& day) {
  return std::to_string(day.day) + "." + std::to_string(day.month) + "." + std::to_string(day.year);
}

std::string IsoDateText(const astro::CivilDay& day) {
  return std::to_string(day.year) + text::FormatText("-%02d-%02d", day.month, day.day);
}

std::string ClockMinuteText(int minute_of_day) {
  return text::FormatText("%02d:%02d", minute_of_day / 60, minute_of_day % 60);
}

std::string ClockSecondText(int second_of_day) {
  return text::FormatText("%02d:%02d:%02d", second_of_day / 3600, second_of_day / 60 % 60, second_of_day % 60);
}

std::string MomentDate(const eclipses::EclipseMoment& m) { return IsoDateText(m.day); }

std::string MomentTime(const eclipses::EclipseMoment& m) { return ClockMinuteText(m.minute); }

ShownTime ShownAt(const zones::Zone* zone, zones::UnixSeconds instant) {
  if (zone == nullptr) return {zones::ToGmt(instant), ""};
  const zones::LocalTime local = zones::ToLocal(*zone, instant);
  return {local.civil, zones::OffsetText(local.offset_s)};
}

ShownTime ShownAt(const zones::Zone* zone, const eclipses::SecondMoment& gmt) {
  if (zone == nullptr) return {{gmt.day, gmt.second}, ""};
  return ShownAt(zone, zones::FromGmt(gmt.day, gmt.second));
}

}  // namespace report
