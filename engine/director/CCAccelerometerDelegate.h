// Receiver of accelerometer samples. This platform has no accelerometer, so it is never called.
#pragma once

namespace tarra {

// One acceleration sample, in g along each axis, with its time stamp in seconds.
class CCAcceleration {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

class CCAccelerometerDelegate {
public:
    virtual void didAccelerate(CCAcceleration* accelerationValue) { (void)accelerationValue; }
    virtual ~CCAccelerometerDelegate() = default;
};

}  // namespace tarra
