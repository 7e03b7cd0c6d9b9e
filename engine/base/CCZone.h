// The record that carries a copy target down a class hierarchy during copyWithZone.
#pragma once

namespace tarra {

class CCObject;

// Names the object a copy is written into. A class that copies without a zone creates the target
// itself and wraps it in a temporary zone for its base classes; the zone lives only for that copy.
class CCZone {
public:
    explicit CCZone(CCObject* pObject = nullptr) : m_pCopyObject(pObject) {}

    CCObject* m_pCopyObject;
};

}  // namespace tarra
