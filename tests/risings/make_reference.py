#!/usr/bin/python3
# Writes the reference rise, transit, set and twilight instants of
# risings_reference.h: Skyfield 1.45 (Debian's python3-skyfield) on JPL's
# DE405 (casacore-data-jpl-de405, through /work/shared/tools/de405.py).
# Rise and set: the topocentric centre at -34' minus the semi-diameter
# (the Sun 16', the Moon its own, the planets 0); transit: the upper meridian
# crossing; twilights: the Sun's centre at -6, -12, -18 degrees. Each over the
# civil day of the zone, 00:00 to 24:00. Run once:
#   /usr/bin/python3 tests/risings/make_reference.py > tests/risings/risings_reference.h
import sys
from datetime import datetime, timedelta
from zoneinfo import ZoneInfo

sys.path.insert(0, '/work/shared/tools')
import de405  # noqa: E402
from skyfield import almanac  # noqa: E402
from skyfield.api import load, wgs84  # noqa: E402

eph = de405.load()
ts = load.timescale(builtin=True)

PLACES = [  # name, latitude, longitude, zone, date
    ('Paris, winter', 48.85, 2.35, 'Europe/Paris', '2026-12-14'),
    ('Paris, summer: no astronomical night', 48.85, 2.35, 'Europe/Paris', '2026-06-21'),
    ('Sydney, southern summer', -33.87, 151.21, 'Australia/Sydney', '2026-12-14'),
    ('Adelaide, half-hour zone', -34.93, 138.60, 'Australia/Adelaide', '2026-03-20'),
    ('Tromso, polar night', 69.65, 18.96, 'Europe/Oslo', '2026-12-14'),
    ('Tromso, midnight sun', 69.65, 18.96, 'Europe/Oslo', '2026-06-21'),
]
BODIES = [('sun', 'sun', 16.0 / 60.0), ('moon', 'moon', None), ('venus', 'venus barycenter', 0.0),
          ('jupiter', 'jupiter barycenter', 0.0), ('saturn', 'saturn barycenter', 0.0)]


def text(t):
    return t.utc_datetime().strftime('"%Y-%m-%d %H:%M:%S"') if t is not None else 'nullptr'


def first(f, t0, t1, want):
    times, events = almanac.find_discrete(t0, t1, f)
    for t, e in zip(times, events):
        if e == want:
            return t
    return None


def moon_radius(t):  # degrees, geocentric semi-diameter
    import math
    d = eph['earth'].at(t).observe(eph['moon']).distance().km
    return math.degrees(math.asin(1737.4 / d))


print('// Reference rise, transit, set and twilight instants (GMT): generated once by')
print('// tests/risings/make_reference.py (Skyfield 1.45 on JPL DE405); see its header.')
print('#pragma once\n\nnamespace risings_reference {\n')
print('struct BodyEvents {\n  const char* key;\n  const char* rise;\n  const char* transit;\n  const char* set;\n};')
print('struct Place {\n  const char* name;\n  double latitude_deg;\n  double longitude_deg;\n'
      '  const char* zone;\n  const char* date;\n  BodyEvents bodies[5];\n'
      '  const char* twilight[3][2];  // civil, nautical, astronomical: dawn, dusk\n};\n')
print('inline constexpr Place kPlaces[] = {')
for name, lat, lon, zone, date in PLACES:
    day = datetime.fromisoformat(date).replace(tzinfo=ZoneInfo(zone))
    t0 = ts.from_datetime(day)
    t1 = ts.from_datetime((day + timedelta(days=1)).replace(tzinfo=ZoneInfo(zone)))
    topos = wgs84.latlon(lat, lon)
    observer = eph['earth'] + topos
    print('    {"%s", %.2f, %.2f, "%s", "%s",\n     {' % (name, lat, lon, zone, date))
    for key, target, radius in BODIES:
        body = eph[target]
        if radius is None:
            t_mid = ts.tt_jd((t0.tt + t1.tt) / 2)
            radius = moon_radius(t_mid)
        f = almanac.risings_and_settings(eph, body, topos, horizon_degrees=-34.0 / 60.0,
                                         radius_degrees=radius)
        rise = first(f, t0, t1, 1)
        set_ = first(f, t0, t1, 0)
        m = almanac.meridian_transits(eph, body, topos)
        transit = first(m, t0, t1, 1)
        print('      {"%s", %s, %s, %s},' % (key, text(rise), text(transit), text(set_)))
    print('     },\n     {', end='')
    for depth in (-6.0, -12.0, -18.0):
        f = almanac.risings_and_settings(eph, eph['sun'], topos, horizon_degrees=depth,
                                         radius_degrees=0.0)
        print('{%s, %s}%s' % (text(first(f, t0, t1, 1)), text(first(f, t0, t1, 0)),
                              ', ' if depth > -18 else ''), end='')
    print('}},')
print('};\n\n}  // namespace risings_reference')
