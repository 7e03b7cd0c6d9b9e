// Small helpers shared by the whole engine: safe release/retain/delete and assertions.
#pragma once

#include <cassert>

#include "platform/CCCommon.h"

// Each macro is wrapped in do/while(0) so it acts as one statement after an unbraced if. Each one
// names p several times, so p must be an lvalue without side effects.
#define CC_SAFE_DELETE(p) \
    do {                  \
        delete (p);       \
        (p) = nullptr;    \
    } while (0)
// Only for memory from new[]; mixing the array and plain forms of new and delete is undefined.
#define CC_SAFE_DELETE_ARRAY(p) \
    do {                        \
        delete[](p);            \
        (p) = nullptr;          \
    } while (0)
// Expands to plain free, so the C allocation header must be in scope wherever it is used.
#define CC_SAFE_FREE(p)    \
    do {                   \
        if (p) {           \
            free(p);       \
            (p) = nullptr; \
        }                  \
    } while (0)
// Leaves p pointing at an object that may already be freed; the _NULL form below also clears p.
#define CC_SAFE_RELEASE(p)     \
    do {                       \
        if (p) (p)->release(); \
    } while (0)
#define CC_SAFE_RELEASE_NULL(p) \
    do {                        \
        if (p) {                \
            (p)->release();     \
            (p) = nullptr;      \
        }                       \
    } while (0)
#define CC_SAFE_RETAIN(p)     \
    do {                      \
        if (p) (p)->retain(); \
    } while (0)

// Debug-only check with a logged reason; compiled out in release builds like assert().
#ifndef NDEBUG
#define CCAssert(cond, msg)                                                         \
    do {                                                                            \
        if (!(cond)) {                                                              \
            ::tarra::CCLog("Assert failed: %s (%s:%d)", (msg), __FILE__, __LINE__); \
            assert(cond);                                                           \
        }                                                                           \
    } while (0)
#else
// In release builds the condition is not evaluated, so any side effect it has is lost.
#define CCAssert(cond, msg) ((void)0)
#endif

#define CC_UNUSED_PARAM(x) (void)(x)
