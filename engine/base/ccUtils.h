// Small numeric helpers.
#pragma once

namespace tarra {

// The smallest power of two >= x; a power of two gives itself and 0 gives 0.
unsigned long ccNextPOT(unsigned long x);

}  // namespace tarra
