// The strict parsers of the command line: numbers as the dialogues read them,
// dates and GMT times, places.
#include "parse.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>

#include "eclipses/search.h"

#include "text/number_format.h"
#include "text/utf8.h"

namespace app {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Unsigned decimal: digits with at most one point, at least one digit.
bool IsUnsignedDecimal(std::string_view s) {
  std::size_t digits = 0;
  std::size_t points = 0;
  for (char c : s) {
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

// Degrees of a real place: latitude within +-90, longitude within +-180.
bool PlaceInRange(const astro::ObserverSite& site, const Options& o, std::string& error) {
  if (!(site.latitude_deg >= -90.0f && site.latitude_deg <= 90.0f)) {
    error = "--lat wants degrees from -90 to 90 (north positive), not " +
            text::QuotedText(o.latitude);
    return false;
  }
  if (!(site.longitude_deg >= -180.0f && site.longitude_deg <= 180.0f)) {
    error = "--lon wants degrees from -180 to 180 (east positive), not " +
            text::QuotedText(o.longitude);
    return false;
  }
  return true;
}

}  // namespace

bool ParseNumber(std::string_view text, float& value, std::string& error) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissaEnd = i;
  while (mantissaEnd < text.size() && (IsDigit(text[mantissaEnd]) || text[mantissaEnd] == '.'))
    ++mantissaEnd;
  bool valid = IsUnsignedDecimal(text.substr(i, mantissaEnd - i));
  std::string normalised(text);
  if (valid && mantissaEnd < text.size()) {
    std::size_t j = mantissaEnd;
    if (text[j] == 'E' || text[j] == 'e') {
      normalised[j] = 'E';
      ++j;
      if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
      const std::size_t digitsStart = j;
      while (j < text.size() && IsDigit(text[j])) ++j;
      valid = j > digitsStart && j == text.size();
    } else {
      valid = false;
    }
  }
  if (!valid) {
    error = "not a number: " + text::QuotedText(text);
    return false;
  }
  if (text::NumberOverflows(normalised)) {
    error = "number beyond single precision: " + text::QuotedText(text);
    return false;
  }
  value = text::NumberValue(normalised);
  return true;
}

bool ParseDate(std::string_view text, float& year, float& month, float& day,
               std::string& error) {
  astro::CivilDay civil;
  if (!ParseCivilDay(text, civil, error)) return false;
  year = static_cast<float>(civil.year);
  month = static_cast<float>(civil.month);
  day = static_cast<float>(civil.day);
  return true;
}

bool ParseTime(std::string_view text, float& hours, std::string& error) {
  const std::string message =
      "bad time " + text::QuotedText(text) + ": wants GMT H:MM or decimal hours, from 0 to 24";
  float value = 0.0f;
  const std::size_t colon = text.find(':');
  if (colon != std::string_view::npos) {
    const std::string_view h = text.substr(0, colon);
    const std::string_view m = text.substr(colon + 1);
    const bool digitsOnly = (h.size() == 1 || h.size() == 2) && m.size() == 2 &&
                            IsDigit(h[0]) && IsDigit(h.back()) && IsDigit(m[0]) && IsDigit(m[1]);
    if (!digitsOnly || m[0] > '5') {
      error = message;
      return false;
    }
    // As the time dialogue: hour part + minute part / 60, in single precision.
    value = text::NumberValue(h) + text::NumberValue(m) / 60.0f;
  } else {
    std::string ignored;
    if (!ParseNumber(text, value, ignored)) {
      error = message;
      return false;
    }
  }
  if (!(value >= 0.0f && value <= 24.0f)) {
    error = message;
    return false;
  }
  hours = value;
  return true;
}

bool ParseCivilDay(std::string_view text, astro::CivilDay& day, std::string& error) {
  astro::CivilDay read;
  const astro::DayTextFault fault = astro::ReadDayText(text, read);
  const std::string bad = "bad date " + text::QuotedText(text) + ": ";
  switch (fault) {
    case astro::DayTextFault::None:
      day = read;
      return true;
    case astro::DayTextFault::Form:
      error = bad + "wants Y-M-D in whole numbers, such as 1996-4-4 or -44-03-15 (or MM-DD-YYYY)";
      return false;
    case astro::DayTextFault::YearZero:
      error = bad + "there is no year 0 (-1 comes before 1)";
      return false;
    case astro::DayTextFault::YearRange:
      error = bad + "the year must lie within -" + std::to_string(astro::kMaxTextYear) + " to " +
              std::to_string(astro::kMaxTextYear);
      return false;
    case astro::DayTextFault::Month:
      error = bad + "the month must lie in 1-12";
      return false;
    case astro::DayTextFault::Day:
      break;
  }
  // The month is right: the day is beyond its length.
  const std::size_t last = text.rfind('-');
  const std::size_t before = text.rfind('-', last - 1);
  int year = 0;
  int month = 0;
  if (text.size() == 10 && text[2] == '-' && text[5] == '-') {
    month = std::stoi(std::string(text.substr(0, 2)));
    year = std::stoi(std::string(text.substr(6)));
  } else {
    month = std::stoi(std::string(text.substr(before + 1, last - before - 1)));
    year = std::stoi(std::string(text.substr(0, text.find('-', 1))));
  }
  error = bad + "the day must lie in 1-" + std::to_string(astro::DaysInMonth(year, month)) +
          " for that month";
  return false;
}

bool ParseToday(std::string_view text, std::string& today, std::string& error) {
  astro::CivilDay day;
  if (!ParseCivilDay(text, day, error)) return false;
  if (day.year < 1 || day.year > 9999) {
    error = "wants a day of the years 1 to 9999 (the date dialogue's today is MM-DD-YYYY), not " +
            text::QuotedText(text);
    return false;
  }
  today = astro::DateText(day);
  return true;
}

bool ParsePlace(const Options& o, astro::ObserverSite& site, std::string& error) {
  std::string why;
  if (!ParseNumber(o.latitude, site.latitude_deg, why)) {
    error = "--lat: " + why;
    return false;
  }
  if (!ParseNumber(o.longitude, site.longitude_deg, why)) {
    error = "--lon: " + why;
    return false;
  }
  return PlaceInRange(site, o, error);
}

bool ParseSky(const Options& o, const char* mode, astro::ObserverSite& site,
              astro::ObservationEpoch& epoch, std::string& error) {
  if (o.latitude.empty() || o.longitude.empty() || o.date.empty() || o.time.empty()) {
    error = std::string(mode) + " needs --lat, --lon, --date and --time";
    return false;
  }
  if (!ParsePlace(o, site, error)) return false;
  std::string why;
  if (!ParseDate(o.date, epoch.year, epoch.month, epoch.day, why)) {
    error = "--date: " + why;
    return false;
  }
  if (!ParseTime(o.time, epoch.gmt_h, why)) {
    error = "--time: " + why;
    return false;
  }
  return true;
}

// ---- --tz and --now ---------------------------------------------------------

namespace {

bool InZoneYears(const astro::CivilDay& day) {
  return day.year >= tempo::kFirstZoneYear && day.year <= tempo::kLastZoneYear;
}

// --time as seconds of the day: H:MM exactly, decimal hours to the second.
bool ParseLocalTime(std::string_view text, std::int64_t& seconds, std::string& error) {
  float hours = 0.0f;
  if (!ParseTime(text, hours, error)) return false;
  const std::size_t colon = text.find(':');
  if (colon != std::string_view::npos) {
    seconds = (std::stoll(std::string(text.substr(0, colon))) * 60 +
               std::stoll(std::string(text.substr(colon + 1)))) * 60;
  } else {
    seconds = std::llround(static_cast<double>(hours) * 3600.0);
  }
  return true;
}

}  // namespace

bool ParseZone(const Options& o, std::optional<tempo::Zone>& zone, std::string& error) {
  zone.reset();
  if (o.tz.empty()) return true;
  base::Result<tempo::Zone> opened = tempo::OpenZone(o.tz);
  if (!opened) {
    error = "--tz " + text::QuotedText(o.tz) + ": " + opened.reason();
    return false;
  }
  zone = std::move(*opened);
  return true;
}

bool ParseSkyTime(const Options& o, const char* mode, astro::ObserverSite& site, SkyTime& t,
                  std::string& error) {
  SkyTime r;
  if (!ParseZone(o, r.zone, error)) return false;
  if (!o.now && !r.zone) {
    // GMT as typed: the epoch exactly as before.
    if (!ParseSky(o, mode, site, r.epoch, error)) return false;
    astro::CivilDay day;
    std::string ignored;
    if (ParseCivilDay(o.date, day, ignored)) {
      r.day = day;
      std::int64_t seconds = 0;
      if (InZoneYears(day) && o.time.find(':') != std::string::npos &&
          ParseLocalTime(o.time, seconds, ignored)) {
        r.instant = tempo::FromGmt(day, seconds);
      }
    }
    t = r;
    return true;
  }
  if (o.now) {
    if (o.latitude.empty() || o.longitude.empty()) {
      error = std::string(mode) + " needs --lat and --lon";
      return false;
    }
    if (!ParsePlace(o, site, error)) return false;
    const tempo::UnixSeconds now = static_cast<tempo::UnixSeconds>(std::time(nullptr));
    r.instant = tempo::FloorDiv(now, 60) * 60;  // the current minute
    r.day = r.zone ? tempo::ToLocal(*r.zone, *r.instant).civil.day : tempo::ToGmt(*r.instant).day;
    r.epoch = tempo::ChartEpoch(*r.instant);
    t = r;
    return true;
  }
  if (o.latitude.empty() || o.longitude.empty() || o.date.empty() || o.time.empty()) {
    error = std::string(mode) + " needs --lat, --lon, --date and --time (or --now)";
    return false;
  }
  if (!ParsePlace(o, site, error)) return false;
  astro::CivilDay day;
  std::string why;
  if (!ParseCivilDay(o.date, day, why)) {
    error = "--date: " + why;
    return false;
  }
  if (!InZoneYears(day)) {
    error = "--tz: the zones' dates are those of the years " +
            std::to_string(tempo::kFirstZoneYear) + " to " + std::to_string(tempo::kLastZoneYear) +
            "; give the date and time in GMT without --tz";
    return false;
  }
  std::int64_t seconds = 0;
  if (!ParseLocalTime(o.time, seconds, why)) {
    error = "--time: " + why;
    return false;
  }
  const std::optional<tempo::UnixSeconds> instant = tempo::FromLocal(*r.zone, day, seconds);
  if (!instant) {
    error = "--time: " + tempo::IsoDateText(day) + " " + std::string(o.time) + " does not exist in " +
            r.zone->name + " (the clocks skip it)";
    return false;
  }
  r.instant = instant;
  r.day = day;
  r.epoch = tempo::ChartEpoch(*instant);
  t = r;
  return true;
}

}  // namespace app
