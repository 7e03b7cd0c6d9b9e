/*
 * Converts every shape and joint of a Chipmunk space into draw-node primitives once per frame.
 * draw() walks the space with the two iterator callbacks, which hand each shape to DrawShape and
 * each constraint to DrawConstraint. Those functions pick a colour from the owning body's sleep
 * state and append dots, segments or polygons to the node's buffer. The base class then renders
 * that buffer, and the buffer is cleared. Geometry comes through the cpcompat helpers, so
 * positions follow each body's current transform.
 */
#include "physics_nodes/CCPhysicsDebugNode.h"

#include <algorithm>
#include <vector>

#include "physics_nodes/cpcompat.h"
#include "scene/ccCreate.h"

namespace tarra {
namespace extension {

namespace {

// Used for shapes whose body is outside any space or asleep; all four colours are half
// transparent.
const ccColor4F kRestingColor = {0.5f, 0.5f, 0.5f, 0.5f};
const ccColor4F kIdleColor = {0.33f, 0.33f, 0.33f, 0.5f};
const ccColor4F kAwakeColor = {1.0f, 0.0f, 0.0f, 0.5f};
const ccColor4F kConstraintColor = {0.0f, 1.0f, 0.0f, 0.5f};

// Polygons up to this many vertices are converted on the stack, so a steady frame allocates nothing.
constexpr int kInlinePolygonVerts = 16;

// Narrows Chipmunk's double coordinates to the float points the draw node takes, with no scaling.
CCPoint toPoint(cpVect v) { return CCPoint(static_cast<float>(v.x), static_cast<float>(v.y)); }

// The spaceless test must run first because it guarantees a space for the threshold lookup. Then a
// body idle longer than its space's sleep threshold gets the idle grey: for example, idle 0.6 s
// against a 0.5 s threshold. Anything else is drawn awake red.
ccColor4F colorForBody(const cpBody* body) {
    if (cpBodyIsRogue(body) || cpBodyIsSleeping(body)) return kRestingColor;
    if (cpBodyGetIdleTime(body) > cpSpaceGetSleepTimeThreshold(cpBodyGetSpace(body))) return kIdleColor;
    return kAwakeColor;
}

void drawPolygonShape(cpShape* shape, CCDrawNode* node, const ccColor4F& color) {
    const int count = cpPolyShapeGetNumVerts(shape);
    // A polygon with no vertices draws nothing.
    if (count <= 0) return;

    CCPoint inlineVerts[kInlinePolygonVerts];
    std::vector<CCPoint> heapVerts;
    CCPoint* verts = inlineVerts;
    // Larger polygons, for example 20 vertices, spill into a heap vector; the pointer lets the
    // fill loop ignore which buffer it writes.
    if (count > kInlinePolygonVerts) {
        heapVerts.resize(static_cast<size_t>(count));
        verts = heapVerts.data();
    }
    for (int i = 0; i < count; ++i) verts[i] = toPoint(cpPolyShapeGetWorldVert(shape, i));

    // The outline keeps the fill's hue but moves alpha halfway to opaque: a 0.5 fill alpha gives
    // 0.75.
    const ccColor4F border = {color.r, color.g, color.b, color.a * 0.5f + 1.0f * 0.5f};
    node->drawPolygon(verts, static_cast<unsigned int>(count), color, 1.0f, border);
}

// Adapters matching Chipmunk's iterator signature; the void* is the debug node that draw() passes
// in.
void eachShape(cpShape* shape, void* node) { DrawShape(shape, static_cast<CCDrawNode*>(node)); }

void eachConstraint(cpConstraint* constraint, void* node) {
    DrawConstraint(constraint, static_cast<CCDrawNode*>(node));
}

}  // namespace

// If creation fails, no space is stored and the null result is returned.
CCPhysicsDebugNode* CCPhysicsDebugNode::create(cpSpace* space) {
    CCPhysicsDebugNode* node = ccCreateInitialised<CCPhysicsDebugNode>();
    if (node) node->m_pSpacePtr = space;
    return node;
}

void CCPhysicsDebugNode::draw() {
    if (!m_pSpacePtr) return;
    cpSpaceEachShape(m_pSpacePtr, eachShape, this);
    cpSpaceEachConstraint(m_pSpacePtr, eachConstraint, this);
    // Render the buffer just filled, then empty it; without the clear each frame would add another
    // copy of every primitive.
    CCDrawNode::draw();
    clear();
}

void DrawShape(cpShape* shape, CCDrawNode* node) {
    const cpBody* body = cpShapeGetBody(shape);
    const ccColor4F color = colorForBody(body);

    switch (cpShapeGetType(shape)) {
        case CP_CIRCLE_SHAPE: {
            const cpVect center = cpCircleShapeGetWorldCenter(shape);
            const cpFloat radius = cpCircleShapeGetRadius(shape);
            // Tiny circles still show: a radius of 0.2 is drawn as a 1-point dot, though the spoke
            // keeps the true radius.
            node->drawDot(toPoint(center), static_cast<float>(std::max(radius, 1.0)), color);
            // A spoke from the centre along the body's rotation shows the body's angle.
            node->drawSegment(toPoint(center), toPoint(cpvadd(center, cpvmult(cpBodyGetRot(body), radius))),
                              1.0f, color);
            break;
        }
        case CP_SEGMENT_SHAPE:
            // The segment's radius becomes the stroke width, floored at 2 so thin segments stay
            // visible.
            node->drawSegment(toPoint(cpSegmentShapeGetWorldA(shape)),
                              toPoint(cpSegmentShapeGetWorldB(shape)),
                              static_cast<float>(std::max(cpSegmentShapeGetRadius(shape), 2.0)), color);
            break;
        case CP_POLY_SHAPE:
            drawPolygonShape(shape, node, color);
            break;
        default:
            // Any other shape type stops the program through Chipmunk's hard assertion.
            cpAssertHard(false, "Bad assertion in DrawShape()");
    }
}

void DrawConstraint(cpConstraint* constraint, CCDrawNode* node) {
    const cpBody* bodyA = cpConstraintGetBodyA(constraint);
    const cpBody* bodyB = cpConstraintGetBodyB(constraint);

    const cpConstraintKind kind = cpConstraintGetKind(constraint);
    switch (kind) {
        case cpConstraintKind::Pin:
        case cpConstraintKind::Slide:
        case cpConstraintKind::Pivot: {
            // Each anchor is local to its own body, so each is mapped through that body's
            // transform.
            const CCPoint a = toPoint(cpBodyLocal2World(bodyA, cpConstraintGetAnchr1(constraint)));
            const CCPoint b = toPoint(cpBodyLocal2World(bodyB, cpConstraintGetAnchr2(constraint)));
            node->drawDot(a, 3.0f, kConstraintColor);
            node->drawDot(b, 3.0f, kConstraintColor);
            // A pivot's anchors coincide once solved; pin and slide joints show their length.
            if (kind != cpConstraintKind::Pivot) node->drawSegment(a, b, 1.0f, kConstraintColor);
            break;
        }
        case cpConstraintKind::Groove: {
            // Both groove ends live on body A; only the anchor on body B gets a dot.
            const CCPoint grooveA = toPoint(cpBodyLocal2World(bodyA, cpGrooveJointGetGrooveA(constraint)));
            const CCPoint grooveB = toPoint(cpBodyLocal2World(bodyA, cpGrooveJointGetGrooveB(constraint)));
            const CCPoint b = toPoint(cpBodyLocal2World(bodyB, cpConstraintGetAnchr2(constraint)));
            node->drawDot(b, 3.0f, kConstraintColor);
            node->drawSegment(grooveA, grooveB, 1.0f, kConstraintColor);
            break;
        }
        // Springs and unrecognised joints add nothing.
        case cpConstraintKind::DampedSpring:
        case cpConstraintKind::Other:
            break;
    }
}

}  // namespace extension
}  // namespace tarra
