#!/usr/bin/python3
# Writes tests/risings/near_marks_reference.h: the rises, upper meridian
# transits and sets of 2021 that fall within 1 s of a 10-minute mark of the
# GMT day (where the precise sky's 10-minute scan has its nodes), at places of
# both hemispheres, from Skyfield (Debian's python3-skyfield) on JPL's DE405
# (casacore-data-jpl-de405, through /work/shared/tools/de405.py). Rise and
# set as in make_reference.py: the topocentric centre at -34' minus the
# semi-diameter (the Sun 16', the Moon its own, the planets 0). Only the
# first event of its kind in its GMT day is kept (the one the day lists).
# Run once:
#   /usr/bin/python3 tests/risings/make_near_marks.py > tests/risings/near_marks_reference.h
import math
import sys

sys.path.insert(0, '/work/shared/tools')
import de405  # noqa: E402
from skyfield import almanac  # noqa: E402
from skyfield.api import load, wgs84  # noqa: E402

eph = de405.load()
ts = load.timescale(builtin=True)

PLACES = [('Paris', 48.85, 2.35), ('Tromso', 69.65, 18.96), ('Sydney', -33.87, 151.21)]
BODIES = [('sun', 'sun', 16.0 / 60.0), ('moon', 'moon', None), ('venus', 'venus barycenter', 0.0),
          ('mars', 'mars barycenter', 0.0), ('jupiter', 'jupiter barycenter', 0.0),
          ('saturn', 'saturn barycenter', 0.0)]
NEAR_S = 1.0
t0 = ts.utc(2021, 1, 1)
t1 = ts.utc(2022, 1, 1)


def moon_radius(t):  # degrees, geocentric semi-diameter, over the year
    d = eph['earth'].at(t).observe(eph['moon']).distance().km
    return math.degrees(math.asin(1737.4 / d))


rows = []
for name, lat, lon in PLACES:
    topos = wgs84.latlon(lat, lon)
    for key, target, radius in BODIES:
        body = eph[target]
        if radius is None:
            # The Moon's semi-diameter at each event: refine with the radius of its day.
            radius = moon_radius(ts.utc(2021, 7, 1))
        kinds = []
        f = almanac.risings_and_settings(eph, body, topos, horizon_degrees=-34.0 / 60.0,
                                         radius_degrees=radius)
        times, events = almanac.find_discrete(t0, t1, f)
        kinds += [(t, 'rise' if e == 1 else 'set') for t, e in zip(times, events)]
        m = almanac.meridian_transits(eph, body, topos)
        times, events = almanac.find_discrete(t0, t1, m)
        kinds += [(t, 'transit') for t, e in zip(times, events) if e == 1]
        seen = set()
        for t, kind in sorted(kinds, key=lambda x: x[0].tt):
            dt = t.utc_datetime()
            day = dt.strftime('%Y-%m-%d')
            first = (day, kind) not in seen
            seen.add((day, kind))
            second = dt.hour * 3600 + dt.minute * 60 + dt.second + dt.microsecond / 1e6
            off = second - 600.0 * round(second / 600.0)
            if not first or abs(off) > NEAR_S:
                continue
            if key == 'moon':
                # Again with the Moon's own semi-diameter of that day.
                f = almanac.risings_and_settings(eph, body, topos, horizon_degrees=-34.0 / 60.0,
                                                 radius_degrees=moon_radius(t))
                if kind != 'transit':
                    tt, ee = almanac.find_discrete(ts.tt_jd(t.tt - 0.05), ts.tt_jd(t.tt + 0.05), f)
                    if len(tt) != 1:
                        continue
                    t = tt[0]
                    dt = t.utc_datetime()
                    if dt.strftime('%Y-%m-%d') != day:
                        continue
                    second = dt.hour * 3600 + dt.minute * 60 + dt.second + dt.microsecond / 1e6
            rows.append((name, lat, lon, key, kind, day, second))

print('// Rises, transits and sets of 2021 within 1 s of a 10-minute mark of the')
print('// GMT day, from JPL DE405: generated once by tests/risings/make_near_marks.py')
print('// (Skyfield on DE405); see its header. The instant is GMT seconds of the day.')
print('#pragma once\n\nnamespace near_marks_reference {\n')
print('struct Event {\n  const char* place;\n  double latitude_deg;\n  double longitude_deg;\n'
      '  const char* body;\n  const char* kind;  // "rise", "transit", "set"\n'
      '  int year, month, day;\n  double second_of_day;\n};\n')
print('inline constexpr Event kEvents[] = {')
for name, lat, lon, key, kind, day, second in rows:
    y, mo, d = (int(x) for x in day.split('-'))
    print('    {"%s", %.2f, %.2f, "%s", "%s", %d, %d, %d, %.2f},' % (name, lat, lon, key, kind, y, mo, d,
                                                                    second))
print('};\n\n}  // namespace near_marks_reference')
