// The listings' words for each kind of eclipse, each kind seen from the
// place and each contact: the French of the table and the JSON value or key,
// side by side in one table each.
#pragma once

#include <string_view>

#include "eclipses/circumstances.h"
#include "eclipses/search.h"

namespace report {

struct Words {
  std::string_view french;  // in the table
  std::string_view json;    // the JSON value ("kind", "local_kind") or key ("contacts")
};

// "éclipse de lune partielle" / "lunar_partial".
Words WordsOf(eclipses::EclipseKind kind);
// "annulaire" / "annular": a solar eclipse as the place sees it.
Words WordsOf(eclipses::LocalKind kind);
// "premier contact (C1)" / "c1".
Words WordsOf(eclipses::ContactName name);

}  // namespace report
