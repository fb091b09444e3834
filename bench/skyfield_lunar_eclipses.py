#!/usr/bin/python3
"""Yardstick for the eclipse finder: Skyfield's lunar_eclipses search over
1960-2059 on JPL's DE405, loaded before timing. Prints the search's CPU time
(process time, seconds) and the number of eclipses found.

    python3 bench/skyfield_lunar_eclipses.py [path to the folder of de405.py]
"""
import sys
import time

sys.path.insert(0, sys.argv[1] if len(sys.argv) > 1 else '/work/shared/tools')
import de405  # noqa: E402  (DE405 as a Skyfield ephemeris, offline)
from skyfield import eclipselib  # noqa: E402
from skyfield.api import load  # noqa: E402

eph = de405.load()
ts = load.timescale(builtin=True)
t0 = ts.utc(1960, 1, 1)
t1 = ts.utc(2060, 1, 1)
start = time.process_time()
t, kinds, details = eclipselib.lunar_eclipses(t0, t1, eph)
cpu = time.process_time() - start
print(f'search_cpu_s {cpu:.3f} eclipses {len(t)}')
