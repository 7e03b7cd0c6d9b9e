// The copy protocol every CCObject carries.
#pragma once

namespace tarra {

class CCObject;
class CCZone;

class CCCopying {
public:
    virtual ~CCCopying() = default;

    // Returns a new object owned by the caller (count 1, not autoreleased), or null when the class
    // cannot be copied. A non-null zone with a copy target asks to fill that target instead.
    virtual CCObject* copyWithZone(CCZone* pZone);
};

}  // namespace tarra
