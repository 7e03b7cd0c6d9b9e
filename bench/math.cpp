// The matrix operations every node visit and every draw call go through.
#include <benchmark/benchmark.h>

#include "base/CCAffineTransform.h"
#include "math/GL/matrix.h"
#include "math/mat4.h"

using namespace tarra;

namespace {

// The node matrix is a translation to (x, y) scaled by 1.5 and 0.75, then rotated by angle, and
// finally widened to a 4x4 matrix.
kmMat4 nodeTransform(float angle, float x, float y) {
    const CCAffineTransform t = CCAffineTransformRotate(
        CCAffineTransformScale(CCAffineTransformMake(1, 0, 0, 1, x, y), 1.5f, 0.75f), angle);
    kmMat4 m;
    ccAffineToGLMatrix(t, &m);
    return m;
}

void BM_kmMat4Multiply(benchmark::State& state) {
    kmMat4 a = nodeTransform(0.3f, 10, 20), b = nodeTransform(-1.1f, 5, -7), out;
    // The projection overwrites a, so the product timed below is projection times node transform.
    kmMat4PerspectiveProjection(&a, 60, 1136.0f / 640.0f, 0.1f, 1500);
    for (auto _ : state) {
        // Marking the inputs as used stops the compiler from hoisting the multiply out of the
        // loop.
        benchmark::DoNotOptimize(&a);
        benchmark::DoNotOptimize(&b);
        kmMat4Multiply(&out, &a, &b);
        benchmark::DoNotOptimize(&out);
    }
}
BENCHMARK(BM_kmMat4Multiply);

void BM_kmMat4Inverse(benchmark::State& state) {
    kmMat4 m, out;
    const float values[16] = {2, 1, 0, 0, -1, 3, 0.5f, 0, 0.25f, 0, 4, 0, 5, -6, 7, 1};
    kmMat4Fill(&m, values);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&m);
        // Consuming the return value keeps the inversion from being dropped.
        benchmark::DoNotOptimize(kmMat4Inverse(&out, &m));
        benchmark::DoNotOptimize(&out);
    }
}
BENCHMARK(BM_kmMat4Inverse);

// One node visit's worth of stack work: push, multiply in the node's transform, read the top, pop.
void BM_kmGLNodeVisit(benchmark::State& state) {
    const kmMat4 transform = nodeTransform(0.3f, 10, 20);
    kmMat4 top;
    // The mode is set once, so the push, multiply, get and pop below all act on the modelview
    // stack.
    kmGLMatrixMode(KM_GL_MODELVIEW);
    for (auto _ : state) {
        kmGLPushMatrix();
        kmGLMultMatrix(&transform);
        kmGLGetMatrix(KM_GL_MODELVIEW, &top);
        benchmark::DoNotOptimize(&top);
        // Popping each iteration keeps the stack at a constant depth.
        kmGLPopMatrix();
    }
    // This frees the matrix stacks used above.
    kmGLFreeAll();
}
BENCHMARK(BM_kmGLNodeVisit);

}  // namespace
