// Receiver of the back and menu keys of a keypad. A keypad delegate must also be a CCObject: the
// dispatcher retains it through that side.
#pragma once

namespace tarra {

class CCKeypadDelegate {
public:
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    virtual ~CCKeypadDelegate() = default;
};

}  // namespace tarra
