// The engine's version text.
#pragma once

namespace tarra {

// "2.2.1"; the engine configuration publishes it as "tarra.version".
const char* ccEngineVersion();

}  // namespace tarra
