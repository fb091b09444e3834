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
