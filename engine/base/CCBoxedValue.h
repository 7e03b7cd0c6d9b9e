// The shape shared by the boxed numbers: a value that travels in the containers.
#pragma once

#include "base/CCDataVisitor.h"
#include "base/CCObject.h"

namespace tarra {

// Derived is the boxed class itself, so that create and the visitor see its own type.
template <typename T, typename Derived>
class CCBoxedValue : public CCObject {
public:
    explicit CCBoxedValue(T v) : m_value(v) {}

    // A new box, autoreleased.
    static Derived* create(T v) {
        Derived* pRet = new Derived(v);
        pRet->autorelease();
        return pRet;
    }

    T getValue() const { return m_value; }

    void acceptVisitor(CCDataVisitor& visitor) override { visitor.visit(static_cast<const Derived*>(this)); }

private:
    T m_value;
};

}  // namespace tarra
