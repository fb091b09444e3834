// The words' tables, in the enumerations' order.
#include "report/words.h"

namespace report {

Words WordsOf(eclipses::EclipseKind kind) {
  static constexpr Words kWords[] = {
      {"éclipse de soleil", "solar"},
      {"éclipse de lune par la pénombre", "lunar_penumbral"},
      {"éclipse de lune partielle", "lunar_partial"},
      {"éclipse de lune totale", "lunar_total"},
  };
  return kWords[static_cast<int>(kind)];
}

Words WordsOf(eclipses::LocalKind kind) {
  static constexpr Words kWords[] = {{"partielle", "partial"}, {"annulaire", "annular"}, {"totale", "total"}};
  return kWords[static_cast<int>(kind)];
}

Words WordsOf(eclipses::ContactName name) {
  static constexpr Words kWords[] = {
      {"premier contact (C1)", "c1"},          {"deuxième contact (C2)", "c2"},
      {"troisième contact (C3)", "c3"},        {"dernier contact (C4)", "c4"},
      {"entrée dans la pénombre (P1)", "p1"},  {"entrée dans l'ombre (U1)", "u1"},
      {"début de la totalité (U2)", "u2"},     {"fin de la totalité (U3)", "u3"},
      {"sortie de l'ombre (U4)", "u4"},        {"sortie de la pénombre (P4)", "p4"},
  };
  return kWords[static_cast<int>(name)];
}

}  // namespace report
