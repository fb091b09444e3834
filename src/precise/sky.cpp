// Apparent places of the bodies and stars, and the eclipse geometry.
#include <algorithm>
#include <cmath>
#include <limits>

#include <erfa.h>
#include <erfam.h>
#include <libnova/earth.h>
#include <libnova/jupiter.h>
#include <libnova/lunar.h>
#include <libnova/mars.h>
#include <libnova/mercury.h>
#include <libnova/neptune.h>
#include <libnova/saturn.h>
#include <libnova/uranus.h>
#include <libnova/venus.h>

#include "precise/precise.h"
#include "precise/sketch_error_table.h"
#include "precise/sun_moon_fit.h"
#include "precise/sun_moon_sketch.h"

namespace precise {

namespace {

using Vec = std::array<double, 3>;

// Light time for one au, in days.
constexpr double kLightDaysPerAu = ERFA_AULT / ERFA_DAYSEC;
constexpr double kEarthRadiusKm = 6378.137;  // equatorial, WGS84
// Radii for the semi-diameters: the Sun's of the almanacs (959.63" at 1 au),
// the Moon's of the eclipse canons (k = 0.2725076 Earth radii), the planets'
// equatorial radii (IAU 2015).
constexpr std::array<double, kBodyCount> kRadiusKm{
    696000.0, 0.2725076 * kEarthRadiusKm, 2440.53, 6051.8, 3396.19, 71492.0, 60268.0, 25559.0, 24764.0, 1188.3};
// Mean obliquity of J2000 (IAU 1976), the ecliptic of the Pluto series.
constexpr double kObliquityJ2000Rad = 84381.448 * ERFA_DAS2R;

Vec Add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec Sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Scale(const Vec& a, double k) { return {a[0] * k, a[1] * k, a[2] * k}; }
double Norm(const Vec& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
Vec Row(const double v[3]) { return {v[0], v[1], v[2]}; }
Vec Mul(const double m[3][3], const Vec& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}
// A vector of the equator carried to the ecliptic whose obliquity has cosine
// `ce` and sine `se`: a turn about the x axis.
Vec EquatorToEcliptic(const Vec& v, double ce, double se) {
  return {v[0], v[1] * ce + v[2] * se, -v[1] * se + v[2] * ce};
}
double Separation(Vec a, Vec b) { return eraSepp(a.data(), b.data()); }
double Hours(double rad) { return eraAnp(rad) * ERFA_DR2D / 15.0; }
double Degrees(double rad) { return rad * ERFA_DR2D; }

// The ecliptic and equinox J2000 of VSOP87 to ICRS axes (eraEpv00's matrix).
constexpr double kEclipticToIcrs[3][3] = {{1.0, 0.000000211284, -0.000000091603},
                                          {-0.000000230286, 0.917482137087, -0.397776982902},
                                          {0.0, 0.397776982902, 0.917482137087}};

// ELP-2000/82B terms below this amplitude are left out (libnova's precision
// argument): 0.1" at most from the whole series, at a tenth of its cost.
constexpr double kElpPrecision = 1e-8;

// libnova's VSOP87 place of a planet: heliocentric, ecliptic and equinox J2000,
// GCRS axes, au. libnova adds the VSOP87-to-FK5 correction of Meeus (32.3);
// it is taken off again, since the frame bias to the ICRS follows.
Vec Vsop87Heliocentric(Body body, double tt_mjd) {
  using Fn = void (*)(double, ln_helio_posn*);
  static constexpr Fn kSeries[] = {ln_get_mercury_helio_coords, ln_get_venus_helio_coords,
                                   ln_get_mars_helio_coords,    ln_get_jupiter_helio_coords,
                                   ln_get_saturn_helio_coords,  ln_get_uranus_helio_coords,
                                   ln_get_neptune_helio_coords};
  const double jd = tt_mjd + ERFA_DJM0;
  ln_helio_posn h{};
  kSeries[static_cast<int>(body) - static_cast<int>(Body::kMercury)](jd, &h);
  const double t = (jd - ERFA_DJ00) / ERFA_DJC;
  double lon = h.L / ERFA_DR2D;
  double lat = h.B / ERFA_DR2D;
  const double l1 = lon - (1.397 * t + 0.00031 * t * t) / ERFA_DR2D;
  const double c = std::cos(l1);
  const double s = std::sin(l1);
  lon -= (-0.09033 + 0.03916 * (c + s) * std::tan(lat)) * ERFA_DAS2R;
  lat -= 0.03916 * (c - s) * ERFA_DAS2R;
  double ecl[3];
  eraS2p(lon, lat, h.R, ecl);
  return Mul(kEclipticToIcrs, Row(ecl));
}

// The Moon from ELP-2000/82B, geocentric, GCRS axes, au.
Vec ElpGeocentric(double tt_mjd) {
  ln_rect_posn m{};
  ln_get_lunar_geo_posn(tt_mjd + ERFA_DJM0, &m, kElpPrecision);
  return Scale(Mul(kEclipticToIcrs, {m.X, m.Y, m.Z}), 1000.0 / ERFA_DAU);
}

// The Earth and the Sun at the instant, barycentric (BCRS axes, au, au/day).
struct EarthState {
  Vec earth_pos, earth_vel;  // barycentric
  Vec sun_pos, sun_vel;      // barycentric
  Vec earth_helio;
  bool beyond_span = false;
};

EarthState Earth(double tt) {
  double pvh[2][3];
  double pvb[2][3];
  EarthState e;
  e.beyond_span = eraEpv00(ERFA_DJM0, tt, pvh, pvb) != 0;
  e.earth_pos = Row(pvb[0]);
  e.earth_vel = Row(pvb[1]);
  e.earth_helio = Row(pvh[0]);
  e.sun_pos = Sub(e.earth_pos, e.earth_helio);
  e.sun_vel = Sub(e.earth_vel, Row(pvh[1]));
  return e;
}

// Heliocentric place (GCRS axes, au, au/day) of a planet or Pluto at TT.
struct State {
  bool available = false;
  bool beyond_span = false;
  Vec pos{}, vel{};
};

State Heliocentric(Body body, double tt) {
  State s;
  if (body == Body::kPluto) {
    const auto h = PlutoFromSeries(tt);
    if (!h) return s;
    double ecl[3];
    eraS2c(h->lon_deg / ERFA_DR2D, h->lat_deg / ERFA_DR2D, ecl);
    const double ce = std::cos(kObliquityJ2000Rad);
    const double se = std::sin(kObliquityJ2000Rad);
    s.pos = Scale({ecl[0], ecl[1] * ce - ecl[2] * se, ecl[1] * se + ecl[2] * ce}, h->radius_au);
    s.available = true;  // its motion over the light time is taken as zero (0.02" a day)
    return s;
  }
  double pv[2][3];
  // eraPlan94 numbers the planets from the Sun with the Earth-Moon barycentre
  // as 3: Mercury 1, Venus 2, Mars 4 ... Neptune 8.
  const int fromSun = static_cast<int>(body) - static_cast<int>(Body::kMercury) + 1;
  const int np = fromSun >= 3 ? fromSun + 1 : fromSun;
  const int status = eraPlan94(ERFA_DJM0, tt, np, pv);
  if (status < 0 || status > 1) return s;
  s.available = true;
  s.beyond_span = status == 1;
  s.pos = Row(pv[0]);
  s.vel = Row(pv[1]);
  return s;
}

// Astrometric geocentric vector (GCRS axes, au): the body where it was when
// the light now arriving left it, from the Earth where it is now.
struct Astrometric {
  bool available = false;
  bool beyond_span = false;
  Vec p{};
  double true_dist_au = 0.0;  // geometric, at the instant
};

Astrometric AstrometricVector(Body body, double tt, const EarthState& earth, Theory theory) {
  Astrometric a;
  if (body == Body::kSun) {
    const Vec p = Sub(earth.sun_pos, earth.earth_pos);
    a.p = Sub(p, Scale(earth.sun_vel, Norm(p) * kLightDaysPerAu));
    a.true_dist_au = Norm(p);
    a.available = true;
    a.beyond_span = earth.beyond_span;
    return a;
  }
  if (body == Body::kMoon) {
    double pv[2][3];
    eraMoon98(ERFA_DJM0, tt, pv);
    const Vec p = Row(pv[0]);
    const double tau = Norm(p) * kLightDaysPerAu;
    if (theory == Theory::kFull) {
      // One evaluation of the full series, where the Moon was when the light
      // left it (the light time from eraMoon98 is good to a microsecond).
      const Vec then = ElpGeocentric(tt - tau);
      a.p = Sub(then, Scale(earth.earth_vel, tau));
      a.true_dist_au = Norm(Add(then, Scale(Row(pv[1]), tau)));
    } else {
      // Moon and Earth both move during the 1.3 s of light time.
      a.p = Sub(p, Scale(Add(Row(pv[1]), earth.earth_vel), tau));
      a.true_dist_au = Norm(p);
    }
    a.available = true;
    a.beyond_span = earth.beyond_span;
    return a;
  }
  // Two evaluations: at the instant, then at the light time it gives; the
  // last small change of the light time is followed linearly. With the full
  // theory, the first (which only needs the light time to a few
  // milliseconds) and the velocities come from eraPlan94, the place from
  // one evaluation of VSOP87.
  State s = Heliocentric(body, tt);
  if (!s.available) return a;
  const bool vsop87 = theory == Theory::kFull && body != Body::kPluto;
  Vec p = Sub(Add(s.pos, earth.sun_pos), earth.earth_pos);
  a.true_dist_au = Norm(p);
  const double tau1 = a.true_dist_au * kLightDaysPerAu;
  if (vsop87) {
    s.pos = Vsop87Heliocentric(body, tt - tau1);
    // The true distance from that place carried over the light time.
    a.true_dist_au = Norm(Sub(Add(Add(s.pos, Scale(s.vel, tau1)), earth.sun_pos), earth.earth_pos));
  } else {
    s = Heliocentric(body, tt - tau1);
  }
  if (!s.available) return a;
  const Vec sun_then = Sub(earth.sun_pos, Scale(earth.sun_vel, tau1));
  p = Sub(Add(s.pos, sun_then), earth.earth_pos);
  const double tau2 = Norm(p) * kLightDaysPerAu;
  a.p = Sub(p, Scale(Add(s.vel, earth.sun_vel), tau2 - tau1));
  a.available = true;
  a.beyond_span = s.beyond_span || earth.beyond_span;
  return a;
}

// Direction of arrival at the Earth (GCRS) of light from direction p:
// deflection by the Sun (not for the Sun nor the Moon) and annual aberration.
Vec ApparentDirection(const StarFrame& f, const Vec& p, bool deflect) {
  double pn[3];
  double d = Norm(p);
  for (int i = 0; i < 3; ++i) pn[i] = p[i] / d;
  double deflected[3] = {pn[0], pn[1], pn[2]};
  if (deflect) {
    double e[3] = {f.sun_to_earth_unit[0], f.sun_to_earth_unit[1], f.sun_to_earth_unit[2]};
    eraLdsun(pn, e, f.sun_earth_au, deflected);
  }
  double v[3] = {f.earth_velocity_c[0], f.earth_velocity_c[1], f.earth_velocity_c[2]};
  double out[3];
  eraAb(deflected, v, f.sun_earth_au, f.lorentz_inverse, out);
  return Row(out);
}

struct Spherical {
  double lon_rad, lat_rad, r;
};
Spherical ToSpherical(const Vec& v) {
  Spherical s;
  double p[3] = {v[0], v[1], v[2]};
  eraC2s(p, &s.lon_rad, &s.lat_rad);
  s.r = Norm(v);
  return s;
}

HorizontalPlace Horizontal(double last_rad, double lat_rad, double ra_rad, double dec_rad) {
  double az = 0.0;
  double el = 0.0;
  eraHd2ae(last_rad - ra_rad, dec_rad, lat_rad, &az, &el);
  return {Degrees(el), Degrees(eraAnp(az))};
}

double SemiDiameter(Body body, double dist_au) {
  const double ratio = kRadiusKm[static_cast<int>(body)] / (dist_au * kKmPerAu);
  return ratio < 1.0 ? std::asin(ratio) : ERFA_DPI / 2.0;
}

SolarEclipse SolarGeometry(const Vec& sun_topo, const Vec& moon_topo, double sun_alt_deg) {
  SolarEclipse s;
  s.sun_up = sun_alt_deg >= 0.0;
  const double sep = Separation(sun_topo, moon_topo);
  const double rs = SemiDiameter(Body::kSun, Norm(sun_topo));
  const double rm = SemiDiameter(Body::kMoon, Norm(moon_topo));
  s.separation_deg = Degrees(sep);
  s.sun_semidiameter_deg = Degrees(rs);
  s.moon_semidiameter_deg = Degrees(rm);
  s.magnitude = (rs + rm - sep) / (2.0 * rs);
  if (!s.sun_up || sep >= rs + rm) return s;
  if (sep <= std::abs(rm - rs)) {
    s.kind = rm >= rs ? SolarEclipseKind::kTotal : SolarEclipseKind::kAnnular;
  } else {
    s.kind = SolarEclipseKind::kPartial;
  }
  return s;
}

LunarEclipse LunarGeometry(const Vec& sun_geo, const Vec& moon_geo, double moon_alt_deg) {
  LunarEclipse l;
  l.moon_up = moon_alt_deg >= 0.0;
  const double sun_km = Norm(sun_geo) * kKmPerAu;
  const double moon_km = Norm(moon_geo) * kKmPerAu;
  const double moon_parallax = std::asin(kEarthRadiusKm / moon_km);
  const double sun_parallax = std::asin(kEarthRadiusKm / sun_km);
  const double sun_radius = SemiDiameter(Body::kSun, Norm(sun_geo));
  const double moon_radius = SemiDiameter(Body::kMoon, Norm(moon_geo));
  // Danjon: the Earth's parallax enlarged by 1/100 for its atmosphere.
  const double umbra = 1.01 * moon_parallax - sun_radius + sun_parallax;
  const double penumbra = 1.01 * moon_parallax + sun_radius + sun_parallax;
  const double d = Separation(moon_geo, Scale(sun_geo, -1.0));
  l.shadow_distance_deg = Degrees(d);
  l.umbra_radius_deg = Degrees(umbra);
  l.penumbra_radius_deg = Degrees(penumbra);
  l.moon_semidiameter_deg = Degrees(moon_radius);
  l.umbral_magnitude = (umbra + moon_radius - d) / (2.0 * moon_radius);
  l.penumbral_magnitude = (penumbra + moon_radius - d) / (2.0 * moon_radius);
  if (!l.moon_up || l.penumbral_magnitude <= 0.0) return l;
  if (l.umbral_magnitude >= 1.0) {
    l.kind = LunarEclipseKind::kTotal;
  } else if (l.umbral_magnitude > 0.0) {
    l.kind = LunarEclipseKind::kPartial;
  } else {
    l.kind = LunarEclipseKind::kPenumbral;
  }
  return l;
}

StarFrame MakeStarFrame(const EarthState& earth, const double rbpn[3][3]) {
  StarFrame f;
  double djm0 = 0.0;
  double mjd1975 = 0.0;
  eraEpj2jd(1975.0, &djm0, &mjd1975);
  double rbp[3][3];
  eraPmat06(djm0, mjd1975, rbp);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      f.from_1975[i][j] = rbp[j][i];
      f.to_date[i][j] = rbpn[i][j];
    }
  }
  double v2 = 0.0;
  for (int i = 0; i < 3; ++i) {
    f.earth_velocity_c[i] = earth.earth_vel[i] * kLightDaysPerAu;
    v2 += f.earth_velocity_c[i] * f.earth_velocity_c[i];
  }
  f.lorentz_inverse = std::sqrt(1.0 - v2);
  f.sun_earth_au = Norm(earth.earth_helio);
  for (int i = 0; i < 3; ++i) f.sun_to_earth_unit[i] = earth.earth_helio[i] / f.sun_earth_au;
  return f;
}

// The observer and the axes of date at an instant: what turns a geocentric
// apparent place into the places a sky lists.
struct DateFrame {
  Vec site{};  // the observer, true equator and equinox of date, au
  double last = 0.0;
  double lat = 0.0;
  double ce = 1.0, se = 0.0;  // cosine and sine of the true obliquity
};

DateFrame MakeDateFrame(const Observer& observer, double gast, double eps) {
  DateFrame f;
  f.lat = observer.latitude_deg / ERFA_DR2D;
  const double lon = observer.longitude_deg / ERFA_DR2D;
  f.last = eraAnp(gast + lon);
  // The observer in the true equator and equinox of date (polar motion is
  // below a metre's worth of parallax and left out).
  double terrestrial_m[3] = {0.0, 0.0, 0.0};
  eraGd2gc(ERFA_WGS84, lon, f.lat, observer.height_m, terrestrial_m);
  const double cg = std::cos(gast);
  const double sg = std::sin(gast);
  f.site = Scale({terrestrial_m[0] * cg - terrestrial_m[1] * sg, terrestrial_m[0] * sg + terrestrial_m[1] * cg,
                  terrestrial_m[2]},
                 1.0 / ERFA_DAU);
  f.ce = std::cos(eps);
  f.se = std::sin(eps);
  return f;
}

// A body's place from its apparent geocentric vector (true equator and
// equinox of date, au) and its true distance; gives the topocentric vector.
Vec PlaceFromGeocentric(BodyPlace& place, Body body, const Vec& geo, double dist, const DateFrame& f) {
  place.available = true;
  const Spherical g = ToSpherical(geo);
  place.ra_h = Hours(g.lon_rad);
  place.dec_deg = Degrees(g.lat_rad);
  place.dist_au = dist;
  const Spherical e = ToSpherical(EquatorToEcliptic(geo, f.ce, f.se));
  place.ecl_lon_deg = Degrees(eraAnp(e.lon_rad));
  place.ecl_lat_deg = Degrees(e.lat_rad);
  const Vec topo = Sub(geo, f.site);
  const Spherical t = ToSpherical(topo);
  place.topo_ra_h = Hours(t.lon_rad);
  place.topo_dec_deg = Degrees(t.lat_rad);
  place.topo_dist_au = t.r;
  const HorizontalPlace h = Horizontal(f.last, f.lat, t.lon_rad, t.lat_rad);
  place.alt_deg = h.alt_deg;
  place.az_deg = h.az_deg;
  place.semidiameter_deg = Degrees(SemiDiameter(body, t.r));
  return topo;
}

// The eclipses and the Moon's phase from the Sun's and the Moon's vectors.
void FinishSunMoon(Sky& sky, const std::array<Vec, kBodyCount>& geo, const std::array<Vec, kBodyCount>& topo) {
  const int sun = static_cast<int>(Body::kSun);
  const int moon = static_cast<int>(Body::kMoon);
  sky.solar = SolarGeometry(topo[sun], topo[moon], sky.bodies[sun].alt_deg);
  sky.lunar = LunarGeometry(geo[sun], geo[moon], sky.bodies[moon].alt_deg);

  // Phase angle at the Moon from the elongation and the two distances.
  const double elongation = Separation(geo[sun], geo[moon]);
  const double r_sun = Norm(geo[sun]);
  const double r_moon = Norm(geo[moon]);
  const double phase_angle = std::atan2(r_sun * std::sin(elongation), r_moon - r_sun * std::cos(elongation));
  sky.moon_illuminated_fraction = (1.0 + std::cos(phase_angle)) / 2.0;
  const double ahead = eraAnp((sky.bodies[moon].ecl_lon_deg - sky.bodies[sun].ecl_lon_deg) / ERFA_DR2D);
  sky.moon_waxing = ahead > 0.0 && ahead < ERFA_DPI;
}

// The Sun-Moon sky from the two apparent geocentric vectors (equator and
// equinox of the sidereal time `gast`, au; their length is taken as the true
// distance), that sidereal time and the obliquity (radians): the fitted and
// the sketched skies.
Sky SunMoonSkyFromVectors(const Instant& instant, const Observer& observer, double gast, double eps,
                          const Vec& sun, const Vec& moon, bool beyond_theory_span) {
  Sky sky;
  sky.instant = instant;
  sky.observer = observer;
  sky.true_obliquity_deg = Degrees(eps);
  sky.gast_h = Hours(gast);
  sky.last_h = Hours(eraAnp(gast + observer.longitude_deg / ERFA_DR2D));
  const DateFrame frame = MakeDateFrame(observer, gast, eps);
  std::array<Vec, kBodyCount> geo{};
  std::array<Vec, kBodyCount> topo{};
  geo[static_cast<int>(Body::kSun)] = sun;
  geo[static_cast<int>(Body::kMoon)] = moon;
  for (int b = 0; b < 2; ++b) {
    sky.bodies[b].beyond_theory_span = beyond_theory_span;
    topo[b] = PlaceFromGeocentric(sky.bodies[b], static_cast<Body>(b), geo[b], Norm(geo[b]), frame);
  }
  FinishSunMoon(sky, geo, topo);
  return sky;
}

// The slowly varying part of a sky: the Earth's state, the axes of date
// (bias-precession-nutation matrix, GCRS to true equator and equinox), the
// true obliquity and the apparent sidereal time (radians).
struct Orientation {
  EarthState earth;
  double rbpn[3][3] = {};
  double eps = 0.0;
  double gast = 0.0;
};

Orientation OrientationAt(const Instant& instant) {
  Orientation o;
  const double tt = instant.tt_mjd_days;
  o.earth = Earth(tt);
  double dpsi = 0.0, deps = 0.0, epsa = 0.0;
  double rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
  eraPn06a(ERFA_DJM0, tt, &dpsi, &deps, &epsa, rb, rp, rbp, rn, o.rbpn);
  o.eps = epsa + deps;
  o.gast = eraGst06(ERFA_DJM0, instant.ut1_mjd_days, ERFA_DJM0, tt, o.rbpn);
  return o;
}

// The sky with the first `body_count` bodies (Sun and Moon first), in the
// given orientation.
Sky ComputeBodiesIn(const Instant& instant, const Observer& observer, int body_count, Theory theory,
                    const Orientation& o) {
  Sky sky;
  sky.instant = instant;
  sky.observer = observer;
  const double tt = instant.tt_mjd_days;
  sky.true_obliquity_deg = Degrees(o.eps);
  sky.gast_h = Hours(o.gast);
  sky.last_h = Hours(eraAnp(o.gast + observer.longitude_deg / ERFA_DR2D));
  sky.stars = MakeStarFrame(o.earth, o.rbpn);

  const DateFrame frame = MakeDateFrame(observer, o.gast, o.eps);

  std::array<Vec, kBodyCount> geo{};
  std::array<Vec, kBodyCount> topo{};
  for (int b = 0; b < body_count; ++b) {
    const Body body = static_cast<Body>(b);
    BodyPlace& place = sky.bodies[b];
    const Astrometric a = AstrometricVector(body, tt, o.earth, theory);
    if (!a.available) continue;
    place.beyond_theory_span = a.beyond_span;
    const bool deflect = body != Body::kSun && body != Body::kMoon;
    // Apparent direction, true distance.
    const double dist = a.true_dist_au;
    geo[b] = Mul(o.rbpn, Scale(ApparentDirection(sky.stars, a.p, deflect), dist));
    topo[b] = PlaceFromGeocentric(place, body, geo[b], dist, frame);
  }
  FinishSunMoon(sky, geo, topo);
  return sky;
}

Sky ComputeBodies(const Instant& instant, const Observer& observer, int body_count, Theory theory) {
  return ComputeBodiesIn(instant, observer, body_count, theory, OrientationAt(instant));
}

}  // namespace

Sky ComputeSky(const Instant& instant, const Observer& observer, Theory theory) {
  return ComputeBodies(instant, observer, kBodyCount, theory);
}

Sky ComputeSunMoonSky(const Instant& instant, const Observer& observer, Theory theory) {
  static_assert(static_cast<int>(Body::kSun) == 0 && static_cast<int>(Body::kMoon) == 1);
  return ComputeBodies(instant, observer, 2, theory);
}

EquatorialPlace StarApparentPlace(const StarFrame& frame, double ra_1975_h, double dec_1975_deg) {
  double mean[3];
  eraS2c(ra_1975_h * 15.0 / ERFA_DR2D, dec_1975_deg / ERFA_DR2D, mean);
  const Vec gcrs = Mul(frame.from_1975, Row(mean));
  const Spherical s = ToSpherical(Mul(frame.to_date, ApparentDirection(frame, gcrs, true)));
  return {Hours(s.lon_rad), Degrees(s.lat_rad)};
}

HorizontalPlace ToHorizontal(const Sky& sky, const EquatorialPlace& place) {
  return Horizontal(sky.last_h * 15.0 / ERFA_DR2D, sky.observer.latitude_deg / ERFA_DR2D,
                    place.ra_h * 15.0 / ERFA_DR2D, place.dec_deg / ERFA_DR2D);
}

std::optional<EquatorialPlace> AstrometricJ2000(const Instant& instant, Body body, Theory theory) {
  const EarthState earth = Earth(instant.tt_mjd_days);
  const Astrometric a = AstrometricVector(body, instant.tt_mjd_days, earth, theory);
  if (!a.available) return std::nullopt;
  const Spherical s = ToSpherical(a.p);
  return EquatorialPlace{Hours(s.lon_rad), Degrees(s.lat_rad)};
}

std::array<double, 3> EclipticJ2000ToGcrs(const std::array<double, 3>& ecliptic) {
  return Mul(kEclipticToIcrs, ecliptic);
}

// ---- The fitted Sun-Moon sky ----------------------------------------------------------

namespace {

// Chebyshev interpolation on [-1, 1] through the values at the n nodes
// cos(pi (j + 1/2) / n).
double ChebyshevNode(int j, int n) { return std::cos(ERFA_DPI * (j + 0.5) / n); }

template <std::size_t N>
std::array<double, N> ChebyshevCoefficients(const std::array<double, N>& values) {
  std::array<double, N> c{};
  const int n = static_cast<int>(N);
  for (int k = 0; k < n; ++k) {
    double sum = 0.0;
    for (int j = 0; j < n; ++j) sum += values[j] * std::cos(ERFA_DPI * k * (j + 0.5) / n);
    c[k] = (k == 0 ? 1.0 : 2.0) * sum / n;
  }
  return c;
}

// Clenshaw's recurrence.
template <std::size_t N>
double ChebyshevValue(const std::array<double, N>& c, double x) {
  double b1 = 0.0, b2 = 0.0;
  for (std::size_t k = N - 1; k >= 1; --k) {
    const double b0 = 2.0 * x * b1 - b2 + c[k];
    b2 = b1;
    b1 = b0;
  }
  return x * b1 - b2 + c[0];
}

// An orientation as numbers to interpolate: the Earth's state (15), the axes
// of date (9), the true obliquity and the equation of the origins
// EO = ERA - GAST, continuous (a few arcminutes in a century).
constexpr int kOrientationValues = 26;
using OrientationValues = std::array<double, kOrientationValues>;

// Each number of an orientation but the sidereal time, in one order.
template <typename O, typename F>
void ForEachNumber(O& o, F&& f) {
  for (auto* part : {&o.earth.earth_pos, &o.earth.earth_vel, &o.earth.sun_pos, &o.earth.sun_vel,
                     &o.earth.earth_helio}) {
    for (auto& x : *part) f(x);
  }
  for (auto& row : o.rbpn) {
    for (auto& x : row) f(x);
  }
  f(o.eps);
}

OrientationValues Pack(const Orientation& o, double era) {
  OrientationValues v{};
  int i = 0;
  ForEachNumber(o, [&](double x) { v[i++] = x; });
  v[i] = std::remainder(era - o.gast, ERFA_D2PI);
  return v;
}

Orientation Unpack(const OrientationValues& v, double era, bool beyond_span) {
  Orientation o;
  int i = 0;
  ForEachNumber(o, [&](double& x) { x = v[i++]; });
  o.gast = eraAnp(era - v[i]);
  o.earth.beyond_span = beyond_span;
  return o;
}

// The quantities SunMoonFit interpolates, at one instant: Sun (3) and Moon
// (3) apparent geocentric vectors, true equator and equinox of date, au; the
// true obliquity and EO, radians.
struct FitValues {
  std::array<double, SunMoonFit::kValues> v{};
  bool beyond_span = false;
};

FitValues SunMoonFitValues(const Instant& instant, Theory theory, const Orientation& orientation) {
  // The geocentric vectors do not depend on the observer.
  const Sky sky = ComputeBodiesIn(instant, Observer{}, 2, theory, orientation);
  FitValues out;
  for (int b = 0; b < 2; ++b) {
    const BodyPlace& p = sky.bodies[b];
    double v[3];
    eraS2p(p.ra_h * 15.0 / ERFA_DR2D, p.dec_deg / ERFA_DR2D, p.dist_au, v);
    for (int i = 0; i < 3; ++i) out.v[3 * b + i] = v[i];
    out.beyond_span = out.beyond_span || p.beyond_theory_span;
  }
  out.v[6] = orientation.eps;
  out.v[7] = std::remainder(eraEra00(ERFA_DJM0, instant.ut1_mjd_days) - orientation.gast, ERFA_D2PI);
  return out;
}

// The spans are laid out around each syzygy, one centred on it: an eclipse
// seen from one place lies within a few hours of its syzygy, so one span
// covers it where a fixed grid would cut it in two a third of the time.
// Syzygy n is the new moon (n even) or full moon (n odd) nearest the mean
// one (Meeus, Astronomical Algorithms, 2nd ed., 49.1: the mean new moon of
// lunation 0, the mean synodic month and the secular term in T^2),
// TT in MJD days.
constexpr double kMeanNewMoon0Mjd = 51549.59766;
constexpr double kHalfSynodicDays = 29.530588861 / 2.0;
constexpr double kMeanSyzygySecular = 0.00015437;  // days per century squared

// The Moon's ecliptic longitude less the Sun's (J2000, degrees), from the
// sketch's theories: the syzygy is only where spans are laid out, any instant
// near it would do as long as it depends on n alone.
double SketchElongationDeg(double tt) {
  double moon[2][3];
  eraMoon98(ERFA_DJM0, tt, moon);
  double emb[2][3];
  eraPlan94(ERFA_DJM0, tt, 3, emb);
  const double ce = std::cos(kObliquityJ2000Rad);
  const double se = std::sin(kObliquityJ2000Rad);
  auto longitude = [&](const Vec& v) {
    const Vec e = EquatorToEcliptic(v, ce, se);
    return std::atan2(e[1], e[0]);
  };
  return Degrees(longitude(Row(moon[0])) - longitude(Scale(Row(emb[0]), -1.0)));
}

// Which span of syzygy n's holds TT `tt`: 0 the one centred on it.
std::int64_t SpanAround(double syzygy_tt, double tt) {
  return static_cast<std::int64_t>(std::floor((tt - syzygy_tt) / SunMoonFit::kSpanDays + 0.5));
}

double FirstTT(const SunMoonFit::Span& s) {
  return s.syzygy_tt + (static_cast<double>(s.index) - 0.5) * SunMoonFit::kSpanDays;
}

}  // namespace

std::int64_t SunMoonFit::SyzygyNear(double tt) {
  return static_cast<std::int64_t>(std::llround((tt - kMeanNewMoon0Mjd) / kHalfSynodicDays));
}

double SunMoonFit::SyzygyTT(std::int64_t n) {
  const double half = static_cast<double>(n) * kHalfSynodicDays;
  const double centuries = half / 36525.0;
  double tt = kMeanNewMoon0Mjd + half + kMeanSyzygySecular * centuries * centuries;
  const double target = n % 2 == 0 ? 0.0 : 180.0;
  constexpr double kElongationDegPerDay = 12.19;  // mean
  for (int i = 0; i < 5; ++i) tt -= std::remainder(SketchElongationDeg(tt) - target, 360.0) / kElongationDegPerDay;
  return tt;
}

SunMoonFit::Span SunMoonFit::FitSpan(Theory theory, std::int64_t syzygy, double syzygy_tt, std::int64_t index,
                                     Counts* counts) {
  Span s;
  s.syzygy = syzygy;
  s.syzygy_tt = syzygy_tt;
  s.index = index;
  const double first = FirstTT(s);
  auto ttAt = [first](double x) { return first + (0.5 + 0.5 * x) * kSpanDays; };

  // The orientation in full at kOrientationNodes nodes of the span ...
  std::array<std::array<double, kOrientationNodes>, kOrientationValues> slow{};
  for (int j = 0; j < kOrientationNodes; ++j) {
    const Instant instant = InstantFromTT(ttAt(ChebyshevNode(j, kOrientationNodes)));
    const Orientation o = OrientationAt(instant);
    if (counts != nullptr) ++counts->orientations;
    s.beyond_span = s.beyond_span || o.earth.beyond_span;
    const OrientationValues v = Pack(o, eraEra00(ERFA_DJM0, instant.ut1_mjd_days));
    for (int k = 0; k < kOrientationValues; ++k) slow[k][j] = v[k];
  }
  for (auto& values : slow) values = ChebyshevCoefficients(values);

  // ... interpolated to the kNodes nodes where the Moon is evaluated in full.
  std::array<std::array<double, kNodes>, kValues> values{};
  for (int j = 0; j < kNodes; ++j) {
    const double x = ChebyshevNode(j, kNodes);
    const Instant instant = InstantFromTT(ttAt(x));
    OrientationValues v{};
    for (int k = 0; k < kOrientationValues; ++k) v[k] = ChebyshevValue(slow[k], x);
    const Orientation o = Unpack(v, eraEra00(ERFA_DJM0, instant.ut1_mjd_days), s.beyond_span);
    const FitValues f = SunMoonFitValues(instant, theory, o);
    if (counts != nullptr) ++counts->nodes;
    s.beyond_span = s.beyond_span || f.beyond_span;
    for (int k = 0; k < kValues; ++k) values[k][j] = f.v[k];
  }
  for (int k = 0; k < kValues; ++k) s.coefficients[k] = ChebyshevCoefficients(values[k]);
  return s;
}

std::span<const SunMoonFit::Span> SunMoonFit::AheadOf(std::int64_t syzygy) const {
  const auto first = std::lower_bound(ahead_.begin(), ahead_.end(), syzygy,
                                      [](const Span& s, std::int64_t n) { return s.syzygy < n; });
  auto last = first;
  while (last != ahead_.end() && last->syzygy == syzygy) ++last;
  return {first, last};
}

const SunMoonFit::Span* SunMoonFit::Find(double tt) const {
  const std::int64_t syzygy = SyzygyNear(tt);
  for (const Cached& c : cache_) {
    if (c.filled && c.span.syzygy == syzygy && c.span.index == SpanAround(c.span.syzygy_tt, tt)) return &c.span;
  }
  for (const Span& s : AheadOf(syzygy)) {
    if (s.index == SpanAround(s.syzygy_tt, tt)) return &s;
  }
  return nullptr;
}

const SunMoonFit::Span& SunMoonFit::SpanOf(double tt) {
  if (const Span* found = Find(tt)) return *found;
  const std::int64_t syzygy = SyzygyNear(tt);
  // The syzygy's instant from a span of it at hand, if any.
  double syzygy_tt = std::nan("");
  for (const Cached& c : cache_) {
    if (c.filled && c.span.syzygy == syzygy) syzygy_tt = c.span.syzygy_tt;
  }
  if (const auto made = AheadOf(syzygy); !made.empty()) syzygy_tt = made.front().syzygy_tt;
  if (std::isnan(syzygy_tt)) syzygy_tt = SyzygyTT(syzygy);
  Cached& c = cache_[next_];
  next_ = (next_ + 1) % kCached;
  c.span = FitSpan(theory_, syzygy, syzygy_tt, SpanAround(syzygy_tt, tt), &counts_);
  c.filled = true;
  return c.span;
}

bool SunMoonFit::Covers(const Instant& instant) const { return Find(instant.tt_mjd_days) != nullptr; }

std::array<double, 2> SunMoonFit::SpanBoundsTT(const Instant& instant) {
  Span s;
  s.syzygy_tt = SyzygyTT(SyzygyNear(instant.tt_mjd_days));
  s.index = SpanAround(s.syzygy_tt, instant.tt_mjd_days);
  return {FirstTT(s), FirstTT(s) + kSpanDays};
}

Sky SunMoonFit::At(const Instant& instant, const Observer& observer) {
  const Span& span = SpanOf(instant.tt_mjd_days);
  const double x = 2.0 * (instant.tt_mjd_days - FirstTT(span)) / kSpanDays - 1.0;
  std::array<double, kValues> v{};
  for (int k = 0; k < kValues; ++k) v[k] = ChebyshevValue(span.coefficients[k], x);
  const double gast = eraAnp(eraEra00(ERFA_DJM0, instant.ut1_mjd_days) - v[7]);
  return SunMoonSkyFromVectors(instant, observer, gast, v[6], {v[0], v[1], v[2]}, {v[3], v[4], v[5]},
                               span.beyond_span);
}

namespace {

// How fast the ecliptic longitude of date of a vector grows (radians per day),
// from its place and velocity on the equator and equinox of date.
double LongitudeRate(const Vec& p, const Vec& v, double ce, double se) {
  const Vec e = EquatorToEcliptic(p, ce, se);
  const Vec de = EquatorToEcliptic(v, ce, se);
  return (e[0] * de[1] - e[1] * de[0]) / (e[0] * e[0] + e[1] * e[1]);
}

// The same for the ecliptic latitude of date.
double LatitudeRate(const Vec& p, const Vec& v, double ce, double se) {
  const Vec e = EquatorToEcliptic(p, ce, se);
  const Vec de = EquatorToEcliptic(v, ce, se);
  const double rho2 = e[0] * e[0] + e[1] * e[1];
  return (de[2] * rho2 - e[2] * (e[0] * de[0] + e[1] * de[1])) / ((rho2 + e[2] * e[2]) * std::sqrt(rho2));
}

// The sketch's axes of date, taken at the nearest whole day of TT: the
// precession matrix, the mean obliquity and the equation of the origins of
// the precessed axes (the sidereal time being the Earth rotation angle less
// it, as the full theory forms it: the polynomial GMST drifts far from 2000).
// Half a day moves them by 0.1" at most, against the sketch's error of 91"
// and more. Kept for the last day asked: the values depend on the day alone.
struct SlowAxes {
  double day = std::numeric_limits<double>::quiet_NaN();
  double rp[3][3]{};
  double eps = 0.0;
  double eo = 0.0;
};

const SlowAxes& SlowAxesNear(double tt) {
  thread_local SlowAxes axes;
  const double day = std::round(tt);
  if (axes.day != day) {
    axes.day = day;
    eraPmat06(ERFA_DJM0, day, axes.rp);
    axes.eps = eraObl06(ERFA_DJM0, day);
    axes.eo = eraEors(axes.rp, eraS06(ERFA_DJM0, day, axes.rp[2][0], axes.rp[2][1]));
  }
  return axes;
}

}  // namespace

SunMoonSketch SketchSunMoon(const Instant& instant, const Observer& observer) {
  const double tt = instant.tt_mjd_days;
  double moon[2][3];
  eraMoon98(ERFA_DJM0, tt, moon);
  double emb[2][3];
  const int status = eraPlan94(ERFA_DJM0, tt, 3, emb);
  const SlowAxes& axes = SlowAxesNear(tt);
  const auto& rp = axes.rp;
  const double eps = axes.eps;
  const double gmst = eraAnp(eraEra00(ERFA_DJM0, instant.ut1_mjd_days) - axes.eo);
  const Vec sun = Mul(rp, Scale(Row(emb[0]), -1.0));
  const Vec moon_pos = Mul(rp, Row(moon[0]));
  SunMoonSketch out;
  out.sky = SunMoonSkyFromVectors(instant, observer, gmst, eps, sun, moon_pos, status != 0);
  // The axes' own turning (precession, 50" a year) is left out of the rate.
  const double ce = std::cos(eps);
  const double se = std::sin(eps);
  const Vec moon_vel = Mul(rp, Row(moon[1]));
  const double rate = LongitudeRate(moon_pos, moon_vel, ce, se) -
                      LongitudeRate(sun, Mul(rp, Scale(Row(emb[1]), -1.0)), ce, se);
  out.elongation_rate_deg_per_h = Degrees(rate) / 24.0;
  out.moon_latitude_rate_deg_per_h = Degrees(LatitudeRate(moon_pos, moon_vel, ce, se)) / 24.0;
  return out;
}

Sky SketchSunMoonSky(const Instant& instant, const Observer& observer) { return SketchSunMoon(instant, observer).sky; }

double SketchErrorDeg(const Instant& instant) {
  const double year = AstronomicalYear(instant.tt_mjd_days);
  const double era = std::floor((year - kSketchFirstYear) / kSketchEraYears);
  const auto last = static_cast<double>(kSketchErrorArcsec.size() - 1);
  const auto index = static_cast<std::size_t>(std::clamp(era, 0.0, last));
  return kSketchErrorArcsec[index] / 3600.0;
}

}  // namespace precise
