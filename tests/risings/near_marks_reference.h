// Rises, transits and sets of 2021 within 1 s of a 10-minute mark of the
// GMT day, from JPL DE405: generated once by tests/risings/make_near_marks.py
// (Skyfield on DE405); see its header. The instant is GMT seconds of the day.
#pragma once

namespace near_marks_reference {

struct Event {
  const char* place;
  double latitude_deg;
  double longitude_deg;
  const char* body;
  const char* kind;  // "rise", "transit", "set"
  int year, month, day;
  double second_of_day;
};

inline constexpr Event kEvents[] = {
    {"Paris", 48.85, 2.35, "sun", "set", 2021, 2, 8, 61200.92},
    {"Paris", 48.85, 2.35, "sun", "transit", 2021, 3, 13, 43200.61},
    {"Paris", 48.85, 2.35, "sun", "set", 2021, 4, 20, 67800.93},
    {"Paris", 48.85, 2.35, "sun", "set", 2021, 11, 1, 59400.95},
    {"Paris", 48.85, 2.35, "sun", "set", 2021, 12, 27, 57599.85},
    {"Paris", 48.85, 2.35, "moon", "set", 2021, 1, 26, 21600.62},
    {"Paris", 48.85, 2.35, "moon", "set", 2021, 3, 8, 43204.30},
    {"Paris", 48.85, 2.35, "moon", "transit", 2021, 8, 14, 60600.53},
    {"Paris", 48.85, 2.35, "moon", "transit", 2021, 8, 26, 9599.70},
    {"Paris", 48.85, 2.35, "moon", "transit", 2021, 12, 30, 30600.01},
    {"Paris", 48.85, 2.35, "venus", "set", 2021, 2, 14, 58200.03},
    {"Paris", 48.85, 2.35, "venus", "transit", 2021, 5, 29, 46799.80},
    {"Paris", 48.85, 2.35, "venus", "transit", 2021, 9, 30, 52199.93},
    {"Paris", 48.85, 2.35, "venus", "transit", 2021, 11, 2, 53400.29},
    {"Paris", 48.85, 2.35, "venus", "rise", 2021, 11, 14, 40199.30},
    {"Paris", 48.85, 2.35, "venus", "rise", 2021, 12, 23, 33000.08},
    {"Paris", 48.85, 2.35, "mars", "rise", 2021, 7, 23, 23399.91},
    {"Paris", 48.85, 2.35, "jupiter", "transit", 2021, 1, 30, 43200.13},
    {"Paris", 48.85, 2.35, "jupiter", "set", 2021, 7, 17, 27000.78},
    {"Paris", 48.85, 2.35, "jupiter", "rise", 2021, 7, 18, 76200.09},
    {"Paris", 48.85, 2.35, "jupiter", "transit", 2021, 9, 19, 78000.70},
    {"Paris", 48.85, 2.35, "saturn", "set", 2021, 2, 20, 54000.32},
    {"Paris", 48.85, 2.35, "saturn", "set", 2021, 2, 23, 53400.77},
    {"Paris", 48.85, 2.35, "saturn", "set", 2021, 2, 26, 52799.56},
    {"Paris", 48.85, 2.35, "saturn", "transit", 2021, 7, 9, 6000.44},
    {"Paris", 48.85, 2.35, "saturn", "transit", 2021, 7, 28, 1200.55},
    {"Tromso", 69.65, 18.96, "sun", "rise", 2021, 2, 18, 25199.50},
    {"Tromso", 69.65, 18.96, "sun", "rise", 2021, 10, 23, 23400.03},
    {"Tromso", 69.65, 18.96, "moon", "rise", 2021, 5, 8, 9004.13},
    {"Tromso", 69.65, 18.96, "moon", "set", 2021, 6, 18, 8.14},
    {"Tromso", 69.65, 18.96, "moon", "set", 2021, 10, 8, 55221.90},
    {"Tromso", 69.65, 18.96, "venus", "rise", 2021, 3, 4, 22799.39},
    {"Tromso", 69.65, 18.96, "venus", "transit", 2021, 10, 26, 49200.80},
    {"Tromso", 69.65, 18.96, "mars", "rise", 2021, 7, 8, 10799.45},
    {"Tromso", 69.65, 18.96, "mars", "set", 2021, 10, 28, 50999.17},
    {"Tromso", 69.65, 18.96, "jupiter", "set", 2021, 3, 14, 41999.11},
    {"Tromso", 69.65, 18.96, "jupiter", "transit", 2021, 4, 25, 23400.13},
    {"Tromso", 69.65, 18.96, "jupiter", "set", 2021, 5, 14, 32999.02},
    {"Tromso", 69.65, 18.96, "jupiter", "transit", 2021, 12, 8, 55799.11},
    {"Tromso", 69.65, 18.96, "jupiter", "transit", 2021, 12, 14, 54600.87},
    {"Tromso", 69.65, 18.96, "saturn", "transit", 2021, 5, 14, 15600.95},
    {"Tromso", 69.65, 18.96, "saturn", "rise", 2021, 9, 14, 65399.19},
    {"Sydney", -33.87, 151.21, "sun", "rise", 2021, 1, 3, 67799.53},
    {"Sydney", -33.87, 151.21, "sun", "transit", 2021, 3, 29, 7199.08},
    {"Sydney", -33.87, 151.21, "sun", "set", 2021, 4, 17, 26999.96},
    {"Sydney", -33.87, 151.21, "sun", "set", 2021, 5, 19, 25199.62},
    {"Sydney", -33.87, 151.21, "sun", "rise", 2021, 6, 20, 75600.05},
    {"Sydney", -33.87, 151.21, "sun", "rise", 2021, 7, 8, 75599.96},
    {"Sydney", -33.87, 151.21, "sun", "set", 2021, 12, 12, 32399.85},
    {"Sydney", -33.87, 151.21, "moon", "transit", 2021, 1, 18, 22199.63},
    {"Sydney", -33.87, 151.21, "moon", "set", 2021, 4, 14, 31796.77},
    {"Sydney", -33.87, 151.21, "moon", "rise", 2021, 11, 5, 70791.28},
    {"Sydney", -33.87, 151.21, "moon", "rise", 2021, 11, 9, 84595.66},
    {"Sydney", -33.87, 151.21, "venus", "set", 2021, 1, 22, 29400.11},
    {"Sydney", -33.87, 151.21, "venus", "rise", 2021, 4, 18, 74999.76},
    {"Sydney", -33.87, 151.21, "venus", "rise", 2021, 8, 21, 79799.56},
    {"Sydney", -33.87, 151.21, "venus", "rise", 2021, 10, 8, 77399.45},
    {"Sydney", -33.87, 151.21, "venus", "transit", 2021, 12, 25, 12599.80},
    {"Sydney", -33.87, 151.21, "mars", "transit", 2021, 2, 17, 26400.34},
    {"Sydney", -33.87, 151.21, "mars", "transit", 2021, 4, 14, 21599.63},
    {"Sydney", -33.87, 151.21, "mars", "rise", 2021, 11, 18, 64800.07},
    {"Sydney", -33.87, 151.21, "mars", "rise", 2021, 11, 29, 63599.80},
    {"Sydney", -33.87, 151.21, "jupiter", "rise", 2021, 1, 19, 70799.61},
    {"Sydney", -33.87, 151.21, "jupiter", "rise", 2021, 10, 4, 14399.18},
    {"Sydney", -33.87, 151.21, "saturn", "rise", 2021, 2, 10, 65400.43},
    {"Sydney", -33.87, 151.21, "saturn", "set", 2021, 6, 19, 0.32},
    {"Sydney", -33.87, 151.21, "saturn", "rise", 2021, 9, 25, 11999.40},
};

}  // namespace near_marks_reference
