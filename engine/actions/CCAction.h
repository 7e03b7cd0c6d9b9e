// Base of every action: started on a node, stepped once per frame, asked whether it is done, and
// stopped. The action manager drives actions through these operations; containers drive their
// inner actions the same way.
#pragma once

#include "base/CCObject.h"
#include "base/CCZone.h"

namespace tarra {

class CCNode;

// The tag of an action that has none.
constexpr int kCCActionTagInvalid = -1;

class CCAction : public CCObject {
public:
    CCAction() = default;
    ~CCAction() override = default;

    static CCAction* create();

    // "<CCAction | Tag = %d>", in an autoreleased string.
    const char* description();

    CCObject* copyWithZone(CCZone* zone) override;

    virtual bool isDone();
    virtual void start(CCNode* target);
    virtual void stop();
    virtual void step(float dt);
    // Apply progress t (0..1); nothing in the base.
    void update(float t) override;

    CCNode* getTarget() const { return m_pTarget; }
    // Only containers and the manager should set it directly.
    void setTarget(CCNode* target) { m_pTarget = target; }
    CCNode* getOriginalTarget() const { return m_pOriginalTarget; }
    void setOriginalTarget(CCNode* originalTarget) { m_pOriginalTarget = originalTarget; }
    int getTag() const { return m_nTag; }
    void setTag(int tag) { m_nTag = tag; }

protected:
    CCNode* m_pOriginalTarget = nullptr;
    CCNode* m_pTarget = nullptr;
    int m_nTag = kCCActionTagInvalid;
};

// The copy protocol's first step in a class T: the zone's target when one is given, otherwise a new
// T that the caller owns, named by a temporary zone (held in `ownedZone`) for the base classes.
template <typename T>
T* ccCopyTarget(CCZone*& zone, CCZone& ownedZone) {
    if (zone && zone->m_pCopyObject) return static_cast<T*>(zone->m_pCopyObject);
    T* copy = new T();
    ownedZone.m_pCopyObject = copy;
    zone = &ownedZone;
    return copy;
}

// The start of copyWithZone in a class T whose base class is Base: the copy target, with Base's
// part (tag, duration, ...) already copied into it. T then initialises its own fields.
template <typename T, typename Base>
T* ccCopyWithBase(Base* self, CCZone* zone) {
    CCZone ownedZone;
    T* copy = ccCopyTarget<T>(zone, ownedZone);
    self->Base::copyWithZone(zone);
    return copy;
}

// A copy handed straight to an initialiser that retains it.
template <typename T>
T* ccAutoreleasedCopy(T* action) {
    return static_cast<T*>(action->copy()->autorelease());
}

}  // namespace tarra
