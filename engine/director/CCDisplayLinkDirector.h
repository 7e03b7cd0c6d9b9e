// The concrete director, the kind sharedDirector creates: the animation control and the main loop
// driven by the frame timer.
#pragma once

#include "director/CCDirector.h"

namespace tarra {

class CCDisplayLinkDirector : public CCDirector {
public:
    CCDisplayLinkDirector() = default;

    // Runs the requested purge, or one frame and the drain of the frame's autorelease pool.
    void mainLoop() override;
    // Stores the interval and, unless stopped, hands it to the frame timer at once.
    void setAnimationInterval(double interval) override;
    // Resets the clock and hands the interval to the application's frame timer.
    void startAnimation() override;
    // Frames are skipped until startAnimation; a requested purge still runs.
    void stopAnimation() override;

    bool isInvalid() const { return m_bInvalid; }

private:
    bool m_bInvalid = false;
};

}  // namespace tarra
