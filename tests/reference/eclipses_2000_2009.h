// Every eclipse of the Sun and of the Moon from 2000 to 2009, as published in
// NASA's Five Millennium Canons of solar and lunar eclipses (Espenak and
// Meeus): the instant of greatest eclipse, given there in dynamical time,
// here in UT to the nearest minute (Delta T taken as 65 s), and for the Moon
// the eclipse's type. Ten years of what the real sky has, for checking that
// the eclipse finder lists nothing else.
#pragma once

namespace reference {

enum class PublishedKind { kSolar, kLunarPenumbral, kLunarPartial, kLunarTotal };

struct PublishedEclipse {
  int year, month, day, hour, minute;  // greatest eclipse, UT
  PublishedKind kind;
};

inline constexpr PublishedEclipse kEclipses2000To2009[] = {
    {2000, 1, 21, 4, 43, PublishedKind::kLunarTotal},
    {2000, 2, 5, 12, 49, PublishedKind::kSolar},
    {2000, 7, 1, 19, 32, PublishedKind::kSolar},
    {2000, 7, 16, 13, 56, PublishedKind::kLunarTotal},
    {2000, 7, 31, 2, 13, PublishedKind::kSolar},
    {2000, 12, 25, 17, 35, PublishedKind::kSolar},
    {2001, 1, 9, 20, 21, PublishedKind::kLunarTotal},
    {2001, 6, 21, 12, 4, PublishedKind::kSolar},
    {2001, 7, 5, 14, 55, PublishedKind::kLunarPartial},
    {2001, 12, 14, 20, 52, PublishedKind::kSolar},
    {2001, 12, 30, 10, 29, PublishedKind::kLunarPenumbral},
    {2002, 5, 26, 12, 3, PublishedKind::kLunarPenumbral},
    {2002, 6, 10, 23, 44, PublishedKind::kSolar},
    {2002, 6, 24, 21, 27, PublishedKind::kLunarPenumbral},
    {2002, 11, 20, 1, 47, PublishedKind::kLunarPenumbral},
    {2002, 12, 4, 7, 31, PublishedKind::kSolar},
    {2003, 5, 16, 3, 40, PublishedKind::kLunarTotal},
    {2003, 5, 31, 4, 8, PublishedKind::kSolar},
    {2003, 11, 9, 1, 19, PublishedKind::kLunarTotal},
    {2003, 11, 23, 22, 49, PublishedKind::kSolar},
    {2004, 4, 19, 13, 34, PublishedKind::kSolar},
    {2004, 5, 4, 20, 30, PublishedKind::kLunarTotal},
    {2004, 10, 14, 2, 59, PublishedKind::kSolar},
    {2004, 10, 28, 3, 4, PublishedKind::kLunarTotal},
    {2005, 4, 8, 20, 36, PublishedKind::kSolar},
    {2005, 4, 24, 9, 55, PublishedKind::kLunarPenumbral},
    {2005, 10, 3, 10, 32, PublishedKind::kSolar},
    {2005, 10, 17, 12, 3, PublishedKind::kLunarPartial},
    {2006, 3, 14, 23, 48, PublishedKind::kLunarPenumbral},
    {2006, 3, 29, 10, 11, PublishedKind::kSolar},
    {2006, 9, 7, 18, 51, PublishedKind::kLunarPartial},
    {2006, 9, 22, 11, 40, PublishedKind::kSolar},
    {2007, 3, 3, 23, 21, PublishedKind::kLunarTotal},
    {2007, 3, 19, 2, 32, PublishedKind::kSolar},
    {2007, 8, 28, 10, 37, PublishedKind::kLunarTotal},
    {2007, 9, 11, 12, 31, PublishedKind::kSolar},
    {2008, 2, 7, 3, 55, PublishedKind::kSolar},
    {2008, 2, 21, 3, 26, PublishedKind::kLunarTotal},
    {2008, 8, 1, 10, 21, PublishedKind::kSolar},
    {2008, 8, 16, 21, 10, PublishedKind::kLunarPartial},
    {2009, 1, 26, 7, 59, PublishedKind::kSolar},
    {2009, 2, 9, 14, 39, PublishedKind::kLunarPenumbral},
    {2009, 7, 7, 9, 39, PublishedKind::kLunarPenumbral},
    {2009, 7, 22, 2, 35, PublishedKind::kSolar},
    {2009, 8, 6, 0, 39, PublishedKind::kLunarPenumbral},
    {2009, 12, 31, 19, 23, PublishedKind::kLunarPartial},
};

}  // namespace reference
