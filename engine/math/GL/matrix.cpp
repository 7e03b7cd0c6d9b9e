/*
 * Keeps the three matrix stacks and the current-stack pointer as file-level state, built on first
 * use by kmGLLazyInitialize. Mode calls switch current_stack. Load, multiply, translate, rotate
 * and scale all act on the top of the current stack through currentTop, so they do nothing once
 * that stack has been popped empty. kmGLFreeAll clears the initialized flag, so the next call
 * builds fresh stacks, each holding one identity.
 */
#include "math/GL/matrix.h"

#include "base/ccMacros.h"
#include "math/GL/mat4stack.h"

namespace tarra {

namespace {

km_mat4_stack modelview_matrix_stack;
km_mat4_stack projection_matrix_stack;
km_mat4_stack texture_matrix_stack;
// This pointer is null until the first initialisation and again after kmGLFreeAll. Every use goes
// through lazy initialisation or an initialized check first.
km_mat4_stack* current_stack = nullptr;
bool initialized = false;

void kmGLLazyInitialize() {
    if (initialized) return;
    km_mat4_stack_initialize(&modelview_matrix_stack);
    km_mat4_stack_initialize(&projection_matrix_stack);
    km_mat4_stack_initialize(&texture_matrix_stack);
    current_stack = &modelview_matrix_stack;
    // The flag is set before the pushes, although the pushes do not depend on it.
    initialized = true;

    kmMat4 identity;
    kmMat4Identity(&identity);
    km_mat4_stack_push(&modelview_matrix_stack, &identity);
    km_mat4_stack_push(&projection_matrix_stack, &identity);
    km_mat4_stack_push(&texture_matrix_stack, &identity);
}

// Any value other than the three modes yields null, which kmGLMatrixMode and kmGLGetMatrix treat
// as an invalid mode.
km_mat4_stack* stackForMode(kmGLEnum mode) {
    switch (mode) {
        case KM_GL_MODELVIEW:
            return &modelview_matrix_stack;
        case KM_GL_PROJECTION:
            return &projection_matrix_stack;
        case KM_GL_TEXTURE:
            return &texture_matrix_stack;
        default:
            return nullptr;
    }
}

// The current top after lazy initialisation; null only if a caller popped the stack empty.
kmMat4* currentTop() {
    kmGLLazyInitialize();
    return current_stack->top;
}

void multiplyTop(const kmMat4* pIn) {
    // The product is top × pIn, so with column vectors pIn acts on a vertex first. For example,
    // translate then scale draws scaled geometry that is then moved.
    if (kmMat4* top = currentTop()) kmMat4Multiply(top, top, pIn);
}

}  // namespace

void kmGLMatrixMode(kmGLEnum mode) {
    kmGLLazyInitialize();
    km_mat4_stack* stack = stackForMode(mode);
    if (!stack) {
        CCAssert(false, "Invalid matrix mode specified");
        return;
    }
    current_stack = stack;
}

void kmGLPushMatrix(void) {
    // Push a copy: growing the storage frees the slot the top points to.
    kmMat4* top = currentTop();
    // If the stack has been popped empty, there is nothing to copy and the push is dropped.
    if (!top) return;
    const kmMat4 copy = *top;
    km_mat4_stack_push(current_stack, &copy);
}

void kmGLPopMatrix(void) {
    // This does not build the stacks, because popping before any push has nothing to remove.
    if (!initialized) {
        CCAssert(false, "Cannot Pop empty matrix stack");
        return;
    }
    // Popping the last matrix leaves top null, and calls that use currentTop then do nothing until
    // something is loaded through a push of another stack's mode.
    km_mat4_stack_pop(current_stack);
}

void kmGLLoadIdentity(void) {
    if (kmMat4* top = currentTop()) kmMat4Identity(top);
}

void kmGLLoadMatrix(const kmMat4* pIn) {
    if (kmMat4* top = currentTop()) *top = *pIn;
}

void kmGLMultMatrix(const kmMat4* pIn) { multiplyTop(pIn); }

void kmGLTranslatef(float x, float y, float z) {
    kmMat4 translation;
    multiplyTop(kmMat4Translation(&translation, x, y, z));
}

void kmGLRotatef(float angle, float x, float y, float z) {
    const kmVec3 axis = {x, y, z};
    kmMat4 rotation;
    // The angle is converted here, so kmGLRotatef(90, 0, 0, 1) turns by a quarter turn about z.
    multiplyTop(kmMat4RotationAxisAngle(&rotation, &axis, kmDegreesToRadians(angle)));
}

void kmGLScalef(float x, float y, float z) {
    kmMat4 scaling;
    multiplyTop(kmMat4Scaling(&scaling, x, y, z));
}

void kmGLGetMatrix(kmGLEnum mode, kmMat4* pOut) {
    kmGLLazyInitialize();
    const km_mat4_stack* stack = stackForMode(mode);
    // A stack popped empty also leaves pOut untouched.
    if (stack && stack->top) *pOut = *stack->top;
}

void kmGLFreeAll(void) {
    km_mat4_stack_release(&modelview_matrix_stack);
    km_mat4_stack_release(&projection_matrix_stack);
    km_mat4_stack_release(&texture_matrix_stack);
    // Clearing the flag is what makes the next call rebuild the stacks.
    initialized = false;
    current_stack = nullptr;
}

}  // namespace tarra
