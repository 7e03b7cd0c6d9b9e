/*
 * Supplies the version as a string literal, valid for the whole run.
 */
#include "base/ccEngineVersion.h"

namespace tarra {

const char* ccEngineVersion() { return "2.2.1"; }

}  // namespace tarra
