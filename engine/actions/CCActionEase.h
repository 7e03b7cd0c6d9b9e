// Base of the ease actions: runs an inner interval action over the same duration with its progress
// remapped by a curve. The base itself passes the progress through unchanged.
#pragma once

#include "actions/CCActionInterval.h"
#include "scene/ccCreate.h"

namespace tarra {

class CCActionEase : public CCActionInterval {
public:
    CCActionEase() = default;
    ~CCActionEase() override;

    static CCActionEase* create(CCActionInterval* action);
    // False for a null action, so that the reverse of an ease whose inner action has none is null.
    bool initWithAction(CCActionInterval* action);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;
    void stop() override;
    void update(float t) override;
    CCActionInterval* reverse() override;

    virtual CCActionInterval* getInnerAction() { return m_pInner; }

protected:
    template <typename, typename>
    friend class CCEaseCurve;

    // Initialises `copy` like `original` around `inner`; each base with a setting has its own.
    static bool initLike(CCActionEase* copy, const CCActionEase& original, CCActionInterval* inner) {
        (void)original;
        return copy->initWithAction(inner);
    }
    // A copy of the inner action that only the caller's new ease will hold.
    CCActionInterval* autoreleasedInnerCopy() const;

    CCActionInterval* m_pInner = nullptr;

private:
    CCActionEase(const CCActionEase&) = delete;
    CCActionEase& operator=(const CCActionEase&) = delete;
};

// The creation and copy shared by every ease below CCActionEase: T derives from CCEaseCurve<T, Base>,
// T's initWithAction takes the action and T's settings, and T's nearest initLike copies them. These
// copies start with a fresh tag, unlike CCActionEase's own copy.
template <typename T, typename Base>
class CCEaseCurve : public Base {
public:
    template <typename... Settings>
    static T* create(CCActionInterval* action, Settings... settings) {
        return ccAutoreleaseIfInitialised(new T(),
                                          [&](T* ease) { return ease->initWithAction(action, settings...); });
    }

    CCObject* copyWithZone(CCZone* zone) override {
        CCZone ownedZone;
        T* copy = ccCopyTarget<T>(zone, ownedZone);
        T::initLike(copy, static_cast<const T&>(*this), this->autoreleasedInnerCopy());
        return copy;
    }
};

}  // namespace tarra
