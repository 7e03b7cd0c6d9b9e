// Physics node costs per frame: a debug node painting a space of 100 circles, 100 boxes and 50
// pin joints (buffer fill, upload, one draw call, clear), and a physics sprite's transform rebuilt
// from its moving body.
#include <benchmark/benchmark.h>

#include <chipmunk/chipmunk.h>

#include <vector>

#include "HeadlessGL.h"
#include "base/CCPoolManager.h"
#include "director/CCConfiguration.h"
#include "physics_nodes/CCPhysicsDebugNode.h"
#include "physics_nodes/CCPhysicsSprite.h"
#include "renderer/ccGLStateCache.h"

namespace {

using namespace tarra;
using tarra::extension::CCPhysicsDebugNode;
using tarra::extension::CCPhysicsSprite;

// The headless context made current, the GPU limits read and an autorelease pool pushed; the
// benchmark pops the pool when it ends.
bool beginGL(benchmark::State& state) {
    if (!tarra_test::HeadlessGL::shared()) {
        state.SkipWithError("no headless GL context");
        return false;
    }
    CCPoolManager::sharedPoolManager()->push();
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    return true;
}

void BM_DebugDrawSpace(benchmark::State& state) {
    if (!beginGL(state)) return;
    cpSpace* space = cpSpaceNew();
    std::vector<cpBody*> bodies;
    std::vector<cpShape*> shapes;
    std::vector<cpConstraint*> joints;
    for (int i = 0; i < 200; ++i) {
        cpBody* body = cpSpaceAddBody(space, cpBodyNew(1, 1));
        cpBodySetPosition(body, cpv(20 + (i % 20) * 50, 20 + (i / 20) * 60));
        cpBodySetAngle(body, i * 0.1);
        bodies.push_back(body);
        cpShape* shape = i % 2 ? cpBoxShapeNew(body, 30, 20, 0) : cpCircleShapeNew(body, 12, cpvzero);
        shapes.push_back(cpSpaceAddShape(space, shape));
        if (i % 4 == 3) {
            joints.push_back(
                cpSpaceAddConstraint(space, cpPinJointNew(bodies[i - 1], body, cpvzero, cpvzero)));
        }
    }
    CCPhysicsDebugNode* node = CCPhysicsDebugNode::create(space);
    node->retain();

    for (auto _ : state) node->draw();

    node->release();
    for (cpConstraint* joint : joints) cpSpaceRemoveConstraint(space, joint), cpConstraintFree(joint);
    for (cpShape* shape : shapes) cpSpaceRemoveShape(space, shape), cpShapeFree(shape);
    for (cpBody* body : bodies) cpSpaceRemoveBody(space, body), cpBodyFree(body);
    cpSpaceFree(space);
    ccGLBindVAO(0);
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_DebugDrawSpace)->Unit(benchmark::kMicrosecond);

void BM_PhysicsSpriteTransform(benchmark::State& state) {
    if (!beginGL(state)) return;
    cpBody* body = cpBodyNew(1, 1);
    CCPhysicsSprite* sprite = CCPhysicsSprite::create();
    sprite->setTextureRect(CCRect(0, 0, 20, 10));
    sprite->setCPBody(body);

    double x = 0;
    for (auto _ : state) {
        x += 0.5;
        cpBodySetPosition(body, cpv(x, 10));
        cpBodySetAngle(body, x * 0.01);
        benchmark::DoNotOptimize(sprite->nodeToParentTransform());
    }

    sprite->setCPBody(nullptr);
    cpBodyFree(body);
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_PhysicsSpriteTransform);

}  // namespace
