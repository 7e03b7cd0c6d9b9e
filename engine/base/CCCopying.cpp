/*
 * Default copy protocol: a class without its own copyWithZone copies to null.
 */
#include "base/CCCopying.h"

namespace tarra {

CCObject* CCCopying::copyWithZone(CCZone* pZone) {
    (void)pZone;
    return nullptr;
}

}  // namespace tarra
