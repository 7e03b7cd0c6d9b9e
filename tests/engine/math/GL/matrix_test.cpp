// The GL matrix stacks: lazy set-up, mode selection, push/pop, growth and release.
#include <gtest/gtest.h>

#include <cmath>

#include "AssertDeath.h"
#include "MatrixAssertions.h"
#include "math/GL/mat4stack.h"
#include "math/GL/matrix.h"

using namespace tarra;
using tarra_test::matrixNear;

namespace {

class MatrixStackTest : public ::testing::Test {
protected:
    // Releasing before each test means the first kmGL call in every test rebuilds the stacks from
    // scratch, so no test sees matrices left by another.
    void SetUp() override { kmGLFreeAll(); }
    // Releasing again after each test leaves no stacks allocated once the last test has run.
    void TearDown() override { kmGLFreeAll(); }

    // The top of a mode's stack, or a scaling by 9 when nothing was copied.
    static kmMat4 top(kmGLEnum mode) {
        kmMat4 m;
        // A scale of 9 puts 9 in mat[0], which neither an identity nor a translation has, so a
        // call that writes nothing is easy to tell apart.
        kmMat4Scaling(&m, 9, 9, 9);
        kmGLGetMatrix(mode, &m);
        return m;
    }
    static kmMat4 translation(float x, float y, float z) {
        kmMat4 m;
        // kmMat4Translation returns its output pointer, so dereferencing it returns a copy of the
        // filled matrix.
        return *kmMat4Translation(&m, x, y, z);
    }
};

// The first kmGLGetMatrix call alone must build all three stacks with identity tops, and a later
// translate with no mode chosen lands only on the model-view stack.
TEST_F(MatrixStackTest, FirstCallBuildsIdentitiesAndSelectsModelView) {
    const kmMat4 projection = top(KM_GL_PROJECTION);
    EXPECT_TRUE(kmMat4IsIdentity(&projection));

    kmGLTranslatef(1, 2, 3);
    // A tolerance of 0 works because translating an identity only writes the three translation
    // entries.
    EXPECT_TRUE(matrixNear(top(KM_GL_MODELVIEW), translation(1, 2, 3), 0));
    const kmMat4 stillIdentity = top(KM_GL_PROJECTION);
    EXPECT_TRUE(kmMat4IsIdentity(&stillIdentity));
    const kmMat4 texture = top(KM_GL_TEXTURE);
    EXPECT_TRUE(kmMat4IsIdentity(&texture));
}

TEST_F(MatrixStackTest, GetMatrixOfUnknownModeLeavesOutput) {
    // A mode equal to none of the three constants copies nothing, so mat[0] keeps the 9 set by
    // top().
    const kmMat4 m = top(0x1703);
    EXPECT_EQ(m.mat[0], 9);
}

// Each command acts only on the stack picked by the last kmGLMatrixMode call, and each of the
// three stacks keeps its own top.
TEST_F(MatrixStackTest, ModesSelectTheirOwnStack) {
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLScalef(2, 3, 4);
    kmGLMatrixMode(KM_GL_TEXTURE);
    const kmMat4 loaded = translation(5, 6, 7);
    kmGLLoadMatrix(&loaded);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    // Multiplying the identity by translation(5, 6, 7) twice adds the offsets, giving
    // translation(10, 12, 14).
    kmGLMultMatrix(&loaded);
    kmGLMultMatrix(&loaded);

    kmMat4 scaling;
    EXPECT_TRUE(matrixNear(top(KM_GL_PROJECTION), *kmMat4Scaling(&scaling, 2, 3, 4), 0));
    EXPECT_TRUE(matrixNear(top(KM_GL_TEXTURE), loaded, 0));
    EXPECT_TRUE(matrixNear(top(KM_GL_MODELVIEW), translation(10, 12, 14), 0));

    // LoadIdentity replaces only the current (model-view) top; the projection and texture tops
    // checked above keep their values.
    kmGLLoadIdentity();
    const kmMat4 modelview = top(KM_GL_MODELVIEW);
    EXPECT_TRUE(kmMat4IsIdentity(&modelview));

    // Unlike kmGLGetMatrix, selecting an unknown mode asserts with this message.
    EXPECT_CC_ASSERT(kmGLMatrixMode(0x1703), "Invalid matrix mode specified");
}

TEST_F(MatrixStackTest, PushTranslatePopRestoresTheTop) {
    // The rotation first makes the saved top something other than an identity, so the restore
    // below is a real check.
    kmGLRotatef(30, 0, 1, 0);
    const kmMat4 before = top(KM_GL_MODELVIEW);
    // Push copies the current top, so the translate changes only the copy and pop brings the
    // rotated matrix back unchanged.
    kmGLPushMatrix();
    kmGLTranslatef(1, 2, 3);
    EXPECT_FALSE(matrixNear(top(KM_GL_MODELVIEW), before, 0));
    kmGLPopMatrix();
    EXPECT_TRUE(matrixNear(top(KM_GL_MODELVIEW), before, 0));
}

TEST_F(MatrixStackTest, RotateTakesDegreesWithTheShortFactorAndAnyAxisLength) {
    // The axis (0, 0, 2) has length 2, yet the result matches a unit z rotation, so the axis is
    // normalised; 90 degrees becomes 90 * 0.017453 = 1.57077 radians.
    kmGLRotatef(90, 0, 0, 2);
    kmMat4 expected;
    kmMat4RotationZ(&expected, 90 * 0.017453f);
    EXPECT_TRUE(matrixNear(top(KM_GL_MODELVIEW), expected, 1e-7f));
    // 1.57077 falls about 2.6e-5 short of pi/2, so its cosine is about 2.6e-5, above the bound,
    // while the float cosine of pi/2 is near zero.
    EXPECT_GT(top(KM_GL_MODELVIEW).mat[0], 2e-5f);  // cos of 1.57077, not of pi/2
}

TEST_F(MatrixStackTest, DeepPushesKeepEveryLevel) {
    // Far past the initial 30 slots and the first growth to 80.
    const int depth = 150;
    // Level i is pushed and then moved by 1 along x, so its top holds the translation i in
    // mat[12].
    for (int i = 1; i <= depth; ++i) {
        kmGLPushMatrix();
        kmGLTranslatef(1, 0, 0);
    }
    for (int i = depth; i >= 1; --i) {
        // ASSERT stops at the first wrong level instead of popping further with a broken stack.
        ASSERT_EQ(top(KM_GL_MODELVIEW).mat[12], (float)i);
        kmGLPopMatrix();
    }
    // After 150 pops only the base level from set-up is left, and it is still an identity.
    const kmMat4 base = top(KM_GL_MODELVIEW);
    EXPECT_TRUE(kmMat4IsIdentity(&base));
}

TEST_F(MatrixStackTest, FreeAllRebuildsOnNextUse) {
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLTranslatef(4, 5, 6);
    kmGLPushMatrix();
    // Releasing drops the translated projection top and the pushed level together.
    kmGLFreeAll();

    kmGLMatrixMode(KM_GL_PROJECTION);
    const kmMat4 projection = top(KM_GL_PROJECTION);
    // The rebuilt projection stack starts again from a single identity.
    EXPECT_TRUE(kmMat4IsIdentity(&projection));

    // After a release the model-view stack is current again, whatever was selected before.
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLFreeAll();
    kmGLTranslatef(1, 1, 1);
    EXPECT_TRUE(matrixNear(top(KM_GL_MODELVIEW), translation(1, 1, 1), 0));
    const kmMat4 untouched = top(KM_GL_PROJECTION);
    EXPECT_TRUE(kmMat4IsIdentity(&untouched));
}

TEST_F(MatrixStackTest, PopBeforeAnyOtherCallAsserts) {
    // A pop with nothing pushed, as the first call after the fixture's release, must assert with
    // this message.
    EXPECT_CC_ASSERT(kmGLPopMatrix(), "Cannot Pop empty matrix stack");
}

// The stack starts with room for 30 and grows by 50 whenever a push makes item_count equal to
// capacity.
TEST(Mat4StackTest, GrowsByFiftyWhenAPushFillsIt) {
    km_mat4_stack stack;
    km_mat4_stack_initialize(&stack);
    EXPECT_EQ(stack.capacity, 30);
    EXPECT_EQ(stack.item_count, 0);
    EXPECT_EQ(stack.top, nullptr);

    kmMat4 m;
    // The 29 pushes leave one free slot, so the capacity stays 30 until the 30th push fills it.
    for (int i = 0; i < 29; ++i) km_mat4_stack_push(&stack, kmMat4Translation(&m, (float)i, 0, 0));
    EXPECT_EQ(stack.capacity, 30);
    km_mat4_stack_push(&stack, kmMat4Translation(&m, 29, 0, 0));
    EXPECT_EQ(stack.item_count, 30);
    EXPECT_EQ(stack.capacity, 80);
    // top always points at the last stored element, stack[item_count - 1].
    EXPECT_EQ(stack.top, &stack.stack[29]);
    // Growing keeps every earlier element, in order.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(stack.stack[i].mat[12], (float)i);

    // The pushes for 30 to 78 bring the count to 79; the 80th push fills 80 slots and grows the
    // capacity to 130.
    for (int i = 30; i < 79; ++i) km_mat4_stack_push(&stack, kmMat4Translation(&m, (float)i, 0, 0));
    EXPECT_EQ(stack.capacity, 80);
    km_mat4_stack_push(&stack, kmMat4Translation(&m, 79, 0, 0));
    EXPECT_EQ(stack.capacity, 130);
    for (int i = 0; i < 80; ++i) EXPECT_EQ(stack.stack[i].mat[12], (float)i);

    // Pop lowers the count and moves top back one element but keeps the storage.
    km_mat4_stack_pop(&stack);
    EXPECT_EQ(stack.item_count, 79);
    EXPECT_EQ(stack.top->mat[12], 78);
    EXPECT_EQ(stack.capacity, 130);  // never shrinks

    // Release frees the storage and sets all four fields to null or zero.
    km_mat4_stack_release(&stack);
    EXPECT_EQ(stack.stack, nullptr);
    EXPECT_EQ(stack.top, nullptr);
    EXPECT_EQ(stack.item_count, 0);
    EXPECT_EQ(stack.capacity, 0);
}

TEST(Mat4StackTest, PopOfEmptyStackAssertsAndLastPopLeavesNoTop) {
    km_mat4_stack stack;
    km_mat4_stack_initialize(&stack);
    kmMat4 m;
    km_mat4_stack_push(&stack, kmMat4Identity(&m));
    // Popping the only element leaves top null rather than pointing before the array.
    km_mat4_stack_pop(&stack);
    EXPECT_EQ(stack.item_count, 0);
    EXPECT_EQ(stack.top, nullptr);
    // A second pop, on the now empty stack, asserts.
    EXPECT_CC_ASSERT(km_mat4_stack_pop(&stack), "Cannot pop an empty stack");
    km_mat4_stack_release(&stack);
}

}  // namespace
