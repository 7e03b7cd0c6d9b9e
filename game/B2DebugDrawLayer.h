// A layer that shows a Box2D world as outlines: it installs a GLESDebugDraw on the world and asks
// the world to draw itself each time the layer is drawn. The world is not owned; it keeps a plain
// pointer to the layer's renderer, so only the layer should ask it to draw debug data.
#pragma once

#include <box2d/box2d.h>

#include "scene/CCLayer.h"

namespace tarravel {

class GLESDebugDraw;

class B2DebugDrawLayer : public tarra::CCLayer {
public:
    // Shapes, joints, bounding boxes, broad-phase pairs and centres of mass.
    static constexpr uint32 kAllFlags = b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_aabbBit |
                                        b2Draw::e_pairBit | b2Draw::e_centerOfMassBit;

    static B2DebugDrawLayer* create(b2World* world, float ratio);

    B2DebugDrawLayer(b2World* world, float ratio);
    ~B2DebugDrawLayer() override;

    bool init() override;
    void draw() override;

    // The installed renderer (its flags choose what is drawn); null before init.
    GLESDebugDraw* getDebugDraw() const { return debugDraw; }

private:
    b2World* world;
    GLESDebugDraw* debugDraw = nullptr;
    float ratio;
};

}  // namespace tarravel
