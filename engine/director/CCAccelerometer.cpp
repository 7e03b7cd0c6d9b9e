#include "director/CCAccelerometer.h"

namespace tarra {

// No accelerometer on a desktop: there is nothing to register with and no rate to set.
void CCAccelerometer::setDelegate(CCAccelerometerDelegate* delegate) {}

void CCAccelerometer::setAccelerometerInterval(float interval) {}

}  // namespace tarra
