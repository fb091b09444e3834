// The name printed for each constellation number (1 to 55) when a click
// identifies it. Kept apart from the menu labels: the wordings differ.
#pragma once

#include <array>
#include <string_view>

namespace chart {

constexpr std::array<std::string_view, 55> kIdentificationNames{{
    "Aigle/Aquila",              // 1
    "Altar/Ara",                 // 2
    "Andromède",                 // 3
    "Coupe/Crater",              // 4
    "Sculpteur/Sculptor",        // 5
    "Bouvier/Bootes",            // 6
    "Cassiopée",                 // 7
    "Centaure/Centaurus",        // 8
    "Cephée",                    // 9
    "Dragon/Draco",              // 10
    "Triangle/Triangulum",       // 11
    "Lycorne/Monoceros",         // 12
    "Lézard/Lacerta",            // 13
    "Eridan",                    // 14
    "Poissons/Pisces",           // 15
    "Cocher/Auriga",             // 16
    "Girafe/Camelopardalis",     // 17
    "Grande Ourse/Ursa major",   // 18
    "Grand Chien/Canis major",   // 19
    "Lièvre/Lepus",              // 20
    "Hercule",                   // 21
    "Hydre",                     // 22
    "Chiens de chasse",          // 23
    "Vierge/Virgo",              // 24
    "Petite Ourse/Ursa minor",   // 25
    "Petit Chien/Canes minor",   // 26
    "Grue/Grus",                 // 27
    "Cancer",                    // 28
    "Croix/Crux",                // 29
    "Lyre",                      // 30
    "Lion/Leo",                  // 31
    "Lynx",                      // 32
    "Couronne boréale",          // 33
    "Orion",                     // 34
    "Pegase",                    // 35
    "Persée",                    // 36
    "Paon/Pavo",                 // 37
    "Flèche/Sagitta",            // 38
    "Corbeau/Corvus",            // 39
    "Poupe/Pupus",               // 40
    "Serpent et Serpentaire",    // 41
    "Sagitaire/Sagittarius",     // 42
    "Cygne/Cygnus",              // 43
    "Scorpion",                  // 44
    "Capricorne/Capricornus",    // 45
    "Taureau/Taurus",            // 46
    "Triangle austral",          // 47
    "Poison austral",            // 48
    "Colombe/Columba",           // 49
    "Balance/Libra",             // 50
    "Bleine/Cetus",              // 51
    "Verseau/Aquarius",          // 52
    "Bélier/Aries",              // 53
    "Loup/Lupus",                // 54
    "Gémeau/Gemini",             // 55
}};

}  // namespace chart
