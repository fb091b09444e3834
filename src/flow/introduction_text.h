// The introduction screen, rows 2 to 27 (an empty text is an empty row).
// The wording, typos included, is the program's own.
#pragma once

#include <array>
#include <string_view>

namespace flow {

constexpr std::array<std::string_view, 26> kIntroductionLines{{
    "Ce programme calcule la position des étoiles, des planètes,  ",
    "de la lune et du soleil, ainsi que les éclipses de soleil et de lune.",
    "Il les présente comme on peut les observer à un endroit déterminé",
    "de la terre. Pour apprendre le nom de chaque constellation on peut",
    "cliquer desssus avec la souris ou les représenter chacune séparément",
    "Les bases sont extraites du livre suivant:",
    "'Practical Astronomy with your Calculator' de Vellmark",
    "Cambridge University Press",
    "",
    "Les données de départ standard () sont confirmées avec *ENTER*.",
    "Le point d'observation standard est la région de Lausanne.",
    "Tout autre point peut être choisi en donnant ses coordonnées",
    "L'époque d'observation est la date actuelle à 21h GMT",
    "D'autres époques peuvent être choisies comme heure GMT mais pas",
    "comme heure locale.(GMT = heure EU centrale d'hiver - 1h",
    "ou heure EU centrale d'été - 2h)",
    "",
    "Sinon suivez les instructions. Bon plaisir!",
    "",
    "Observations intéressantes:",
    "Eclipse de lune: 4.4.1996 à 00:15",
    "Eclipse partielle de soleil: 12.10.1996 à 15:00",
    "Ecliipse totale de soleil: 29.4.1976 à 10:45 et 19°N, 8.2°E",
    "Transit de Vénus: 8.6.2004 à 10:00",
    "Transit de Mercure: 11.11.2019 à 15:00",
    "",
}};

// Row 28, followed by the answer that ends the introduction.
constexpr std::string_view kIntroductionStart = "Start avec la touche *Enter*";

}  // namespace flow
