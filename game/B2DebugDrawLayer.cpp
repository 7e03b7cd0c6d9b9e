#include "B2DebugDrawLayer.h"

#include "GLESDebugDraw.h"
#include "math/GL/matrix.h"
#include "renderer/ccGLStateCache.h"
#include "scene/ccCreate.h"

using namespace tarra;

namespace tarravel {

B2DebugDrawLayer* B2DebugDrawLayer::create(b2World* world, float ratio) {
    return ccAutoreleaseIfInitialised(new B2DebugDrawLayer(world, ratio),
                                      [](B2DebugDrawLayer* layer) { return layer->init(); });
}

B2DebugDrawLayer::B2DebugDrawLayer(b2World* world, float ratio) : world(world), ratio(ratio) {}

// The world is not touched here: it may already be gone. Only this layer asks it to draw.
B2DebugDrawLayer::~B2DebugDrawLayer() { delete debugDraw; }

bool B2DebugDrawLayer::init() {
    if (!CCLayer::init()) return false;
    if (!debugDraw) debugDraw = new GLESDebugDraw(ratio);
    if (world) world->SetDebugDraw(debugDraw);
    debugDraw->SetFlags(kAllFlags);
    return true;
}

void B2DebugDrawLayer::draw() {
    if (!world) return;
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
    kmGLPushMatrix();
    world->DebugDraw();
    kmGLPopMatrix();
}

}  // namespace tarravel
