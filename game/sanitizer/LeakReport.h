// The sanitizer build's leak report.
#pragma once

namespace tarravel {

// Keeps every library loaded now from being unloaded, so that the leak report at exit still names
// the library that made each allocation: GL teardown unloads the driver, and a block from an
// unloaded library shows as an unknown module, which no suppression can name.
void keepLibrariesForLeakReport();

}  // namespace tarravel
