// Small numeric helpers.
#pragma once

namespace tarra {

// The smallest power of two >= x; a power of two gives itself and 0 gives 0.
unsigned long ccNextPOT(unsigned long x);

// A float truncated toward zero, saturating at the int range; NaN gives 0. For values that may
// come from files, where a plain conversion of an infinity or a huge number is undefined.
int ccTruncatedInt(float value);

}  // namespace tarra
