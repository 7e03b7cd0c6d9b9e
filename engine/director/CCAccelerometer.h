// The platform's accelerometer. A desktop has none: the object keeps no state and its operations
// do nothing, so a delegate registered here is never called.
#pragma once

namespace tarra {

class CCAccelerometerDelegate;

class CCAccelerometer {
public:
    void setDelegate(CCAccelerometerDelegate* delegate);
    void setAccelerometerInterval(float interval);
};

}  // namespace tarra
