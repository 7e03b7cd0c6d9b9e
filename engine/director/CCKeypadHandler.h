// The keypad dispatcher's record of one registered delegate; holds the delegate's object side.
#pragma once

#include "base/CCObject.h"

namespace tarra {

class CCKeypadDelegate;

class CCKeypadHandler : public CCObject {
public:
    ~CCKeypadHandler() override;

    static CCKeypadHandler* create(CCKeypadDelegate* delegate);
    virtual bool initWithDelegate(CCKeypadDelegate* delegate);

    CCKeypadDelegate* getDelegate() const { return m_pDelegate; }
    void setDelegate(CCKeypadDelegate* delegate);

private:
    CCKeypadDelegate* m_pDelegate = nullptr;
};

}  // namespace tarra
