// How far the sketch (precise/sun_moon_sketch.h) may lie from the full
// theory, by era of kSketchEraYears from kSketchFirstYear: 1.25 times the
// largest difference found at 1200 instants of the era (random, three
// observers), plus 30", in arcseconds. Made by the program
// tests/reference/sketch_error_table.cpp (its output replaces the table).
#pragma once

#include <array>

namespace precise {

inline constexpr double kSketchFirstYear = -4800.0;
inline constexpr double kSketchEraYears = 200.0;
inline constexpr std::array<double, 74> kSketchErrorArcsec{
    6188, 5730, 5376, 5138, 4833, 4450, 4116, 3875, 3608, 3272,
    3049, 2847, 2560, 2363, 2142, 1959, 1736, 1546, 1385, 1236,
    1074, 929, 802, 691, 567, 477, 393, 309, 238, 191,
    148, 109, 94, 93, 91, 93, 114, 151, 201, 246,
    309, 395, 481, 572, 687, 820, 954, 1068, 1232, 1398,
    1576, 1777, 1972, 2131, 2332, 2569, 2867, 3040, 3300, 3654,
    3950, 4203, 4420, 4851, 5084, 5401, 5684, 6008, 6423, 6766,
    7287, 7533, 8016, 8332,
};

}  // namespace precise
