/*
 * Factory functions for the three layout-parameter kinds: each builds the object with new and
 * hands it to the autorelease pool, so a caller that keeps a parameter past the current pool must
 * retain it.
 */
#include "editor/UILayoutParameter.h"

namespace tarra::extension {

namespace {
template <typename T>
T* createAutoreleased() {
    T* parameter = new T();
    parameter->autorelease();
    return parameter;
}
}  // namespace

UILayoutParameter* UILayoutParameter::create() { return createAutoreleased<UILayoutParameter>(); }

UILinearLayoutParameter* UILinearLayoutParameter::create() {
    return createAutoreleased<UILinearLayoutParameter>();
}

UIRelativeLayoutParameter* UIRelativeLayoutParameter::create() {
    return createAutoreleased<UIRelativeLayoutParameter>();
}

}  // namespace tarra::extension
