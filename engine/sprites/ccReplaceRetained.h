// Setter body for a retained member: the new object is retained before the old one is released,
// so setting the held object again (or one only the old object keeps alive) is safe.
#pragma once

#include "base/ccMacros.h"

namespace tarra {

template <typename T>
void ccReplaceRetained(T*& member, T* value) {
    if (member == value) return;
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(member);
    member = value;
}

}  // namespace tarra
