// The program's modes; each returns the process exit status.
#pragma once

#include "options.h"

namespace app {

int RunWindow(const Options& options);
int RunHeadless(const Options& options);

}  // namespace app
