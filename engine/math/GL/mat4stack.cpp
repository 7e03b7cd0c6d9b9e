#include "math/GL/mat4stack.h"

#include <cstdlib>
#include <cstring>

#include "base/ccMacros.h"

namespace tarra {

namespace {

constexpr int kInitialStackSize = 30;
constexpr int kStackGrowth = 50;

bool grow(km_mat4_stack* stack) {
    const int newCapacity = stack->capacity + kStackGrowth;
    kmMat4* storage = static_cast<kmMat4*>(malloc(sizeof(kmMat4) * (size_t)newCapacity));
    if (!storage) {
        CCLog("km_mat4_stack: out of memory growing to %d matrices", newCapacity);
        return false;
    }
    if (stack->stack) memcpy(storage, stack->stack, sizeof(kmMat4) * (size_t)stack->capacity);
    free(stack->stack);
    stack->stack = storage;
    stack->capacity = newCapacity;
    stack->top = stack->item_count > 0 ? &storage[stack->item_count - 1] : nullptr;
    return true;
}

}  // namespace

void km_mat4_stack_initialize(km_mat4_stack* stack) {
    stack->stack = static_cast<kmMat4*>(malloc(sizeof(kmMat4) * kInitialStackSize));
    stack->capacity = stack->stack ? kInitialStackSize : 0;
    stack->item_count = 0;
    stack->top = nullptr;
    if (!stack->stack) CCLog("km_mat4_stack: out of memory allocating %d matrices", kInitialStackSize);
}

void km_mat4_stack_push(km_mat4_stack* stack, const kmMat4* pIn) {
    // Normally a push never finds the stack full: it grows as soon as the last slot is taken. A
    // full stack here means that growth ran out of memory, so try again and drop the push if it
    // still fails rather than write past the storage.
    if (stack->item_count >= stack->capacity && !grow(stack)) return;

    stack->top = &stack->stack[stack->item_count];
    *stack->top = *pIn;
    stack->item_count++;
    if (stack->item_count >= stack->capacity) grow(stack);
}

void km_mat4_stack_pop(km_mat4_stack* stack) {
    if (stack->item_count <= 0) {
        CCAssert(false, "Cannot pop an empty stack");
        return;
    }
    stack->item_count--;
    stack->top = stack->item_count > 0 ? &stack->stack[stack->item_count - 1] : nullptr;
}

void km_mat4_stack_release(km_mat4_stack* stack) {
    free(stack->stack);
    stack->stack = nullptr;
    stack->top = nullptr;
    stack->item_count = 0;
    stack->capacity = 0;
}

}  // namespace tarra
