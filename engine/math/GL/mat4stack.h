// A growable stack of 4x4 matrices: the storage behind each of the GL matrix stacks.
#pragma once

#include "math/mat4.h"

namespace tarra {

struct km_mat4_stack {
    int capacity;    // matrix slots allocated
    int item_count;  // matrices on the stack
    kmMat4* top;     // the slot at item_count - 1, null when empty
    kmMat4* stack;   // owned storage
};

// Capacity 30, empty.
void km_mat4_stack_initialize(km_mat4_stack* stack);
// Copies pIn onto the stack. Storage grows by 50 slots whenever a push fills it, so pushes and pops
// allocate nothing once the stack is deep enough.
void km_mat4_stack_push(km_mat4_stack* stack, const kmMat4* pIn);
// Asserts "Cannot pop an empty stack" on an empty stack.
void km_mat4_stack_pop(km_mat4_stack* stack);
// Frees the storage; the stack is left empty with capacity 0.
void km_mat4_stack_release(km_mat4_stack* stack);

}  // namespace tarra
