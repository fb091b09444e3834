// The constellation menu: its heading and the two columns of entries, row by
// row (rows 2 to 29 of the screen). Each entry carries its own wording, which
// differs in places from the identification names.
#pragma once

#include <array>
#include <string_view>

namespace flow {

constexpr std::string_view kMenuHeading =
    "Choisir une constelation : 0 toutes les étoiles et planètes";

struct MenuRow {
  std::string_view left;   // written at column 10
  std::string_view right;  // written at column 43
};

constexpr std::array<MenuRow, 28> kMenuRows{{
    {"1 Aigle/Aquila(N/S)", "29 Croix/Crux(S)"},
    {"2 Autel/Ara(S)", "30 Lyre/Lyra(N)"},
    {"3 Andromède(N)", "31 Lion/Leo(N)"},
    {"4 Coupe/Crater(S)", "32 Lynx(N)"},
    {"5 Sculpteur/Sculptor(S)", "33 Couronne boréale/Corona(N)"},
    {"6 Bouvier/Bootes(N)", "34 Orion(N/S)"},
    {"7 Cassiopée/Cassiopeia(N)", "35 Pégase/Pegasus(N)"},
    {"8 Centaure/Centaurus(S)", "36 Persée/Perseus(N)"},
    {"9 Céphée/Cepheus(N)", "37 Paon/Pavo(S)"},
    {"10 Dragon/Draco(N)", "38 Flèche/Sagitta(N)"},
    {"11 Triangle/Triangulum(N)", "39 Corbeau/Corvus(S)"},
    {"12 Licorne/Monoceros(S)", "40 Poupe/Pupis(S)"},
    {"13 Lézard/Lacerta(N)", "41 Serpent et Serpentaire/Serpens(N/S)"},
    {"14 Eridan/Eridanus(S)", "42 Sagittaire/Sagittarius(S)"},
    {"15 Poissons/Pisces(N)", "43 Cygne/Cygnus(N)"},
    {"16 Cocher/Auriga(N)", "44 Scorpion/Scorpius(N/S)"},
    {"17 Girafe/Camelopardalis(N)", "45 Capicorne/Capricornus(S)"},
    {"18 Grande Ourse/Ursa major(N)", "46 Taureau/Taurus(N)"},
    {"19 Grand Chien/Canis major(S)", "47 Triangle austral/Triangulum(S)"},
    {"20 Lièvre/Lepus(S)", "48 Poisson austral/Piscis austrinus(S)"},
    {"21 Hercule/Herkules(N)", "49 Colombe/Columba(S)"},
    {"22 Hydre/Hydra(S)", "50 Balance/Libra(S)"},
    {"23 Chiens de chasse(N)", "51 Baleine/Cetus(N/S)"},
    {"24 Vierge/Virgo(N/S)", "52 Verseau/Aquarius(S)"},
    {"25 Petite Orse/Ursa minor(N)", "53 Bélier/Aries(N)"},
    {"26 Petit Chien/Canis minor(N)", "54 Loup/Lupus(S)"},
    {"27 Grue/Grus(S)", "55 Gémeaux/Gemini(N)"},
    {"28 Cancer(N)", "56 seulement planètes"},
}};

}  // namespace flow
