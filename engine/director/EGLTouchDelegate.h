// What the GL view feeds with the set of touches of each phase; the touch dispatcher implements it.
#pragma once

namespace tarra {

class CCSet;
class CCEvent;

class EGLTouchDelegate {
public:
    virtual void touchesBegan(CCSet* touches, CCEvent* event) = 0;
    virtual void touchesMoved(CCSet* touches, CCEvent* event) = 0;
    virtual void touchesEnded(CCSet* touches, CCEvent* event) = 0;
    virtual void touchesCancelled(CCSet* touches, CCEvent* event) = 0;
    virtual ~EGLTouchDelegate() = default;
};

}  // namespace tarra
