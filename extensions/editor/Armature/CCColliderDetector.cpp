/*
 * Turns a display's contour outlines into Chipmunk sensor polygons attached to one body, and keeps
 * those polygons following the bone. Each contour gets a reference-counted ColliderBody in the
 * detector's array. setBody creates one polygon per contour with at least three vertices, and each
 * later setBody call frees and rebuilds all of them. updateTransform rewrites the polygon vertices
 * from a transform once per frame. setActive adds the shapes to the body's space or takes them out
 * of it. All contours share one static scratch vertex buffer that is used only within a single
 * call.
 */
#include "editor/Armature/CCColliderDetector.h"

#include <chipmunk/chipmunk_unsafe.h>

#include <vector>

#include "editor/Armature/CCDatas.h"
#include "scene/ccCreate.h"

namespace tarra {
namespace extension {

namespace {

// Scratch vertices for the per-frame shape rewrite; grows to the largest contour once.
std::vector<cpVect>& scratchVertices(size_t count) {
    static std::vector<cpVect> vertices;
    // The buffer only grows, so a later, smaller contour reuses the larger allocation.
    if (vertices.size() < count) vertices.resize(count);
    return vertices;
}

}  // namespace

void CCColliderFilter::applyToShape(cpShape* shape) const {
    cpShapeSetCollisionType(shape, static_cast<cpCollisionType>(m_collisionType));
    // All categories and masks are set, so only the collision type and the group filter contacts.
    // In Chipmunk, group 0 means no group, and shapes sharing a nonzero group do not collide with
    // each other.
    cpShapeSetFilter(shape,
                     cpShapeFilterNew(static_cast<cpGroup>(m_group), CP_ALL_CATEGORIES, CP_ALL_CATEGORIES));
}

ColliderBody::ColliderBody(CCContourData* contourData) : m_contourData(contourData) {
    // The contour is retained for the body's lifetime because updateTransform reads its vertices
    // every frame.
    CC_SAFE_RETAIN(m_contourData);
}

ColliderBody::~ColliderBody() {
    // Passing null removes the current shape from its space and frees it.
    setShape(nullptr);
    CC_SAFE_RELEASE(m_contourData);
}

void ColliderBody::setShape(cpShape* shape) {
    // Without this check, setting the current shape again would free the shape that is then kept.
    if (shape == m_shape) return;
    if (m_shape != nullptr) {
        // A shape left in its space would keep a pointer to a bone that may be gone.
        cpSpace* space = cpShapeGetSpace(m_shape);
        if (space != nullptr) cpSpaceRemoveShape(space, m_shape);
        cpShapeFree(m_shape);
    }
    m_shape = shape;
}

CCColliderDetector* CCColliderDetector::create() {
    return ccAutoreleaseIfInitialised(new CCColliderDetector(),
                                      [](CCColliderDetector* d) { return d->init(); });
}

CCColliderDetector* CCColliderDetector::create(CCBone* bone) {
    return ccAutoreleaseIfInitialised(new CCColliderDetector(),
                                      [bone](CCColliderDetector* d) { return d->init(bone); });
}

CCColliderDetector::CCColliderDetector() = default;

CCColliderDetector::~CCColliderDetector() {
    // The bodies are removed before the list is released, so each one drops its shape now.
    if (m_colliderBodyList != nullptr) m_colliderBodyList->removeAllObjects();
    CC_SAFE_RELEASE(m_colliderBodyList);
}

bool CCColliderDetector::init() {
    // Calling init again discards the old list, its bodies and their shapes.
    CC_SAFE_RELEASE(m_colliderBodyList);
    m_colliderBodyList = new CCArray();
    m_colliderBodyList->init();
    m_filter = CCColliderFilter();
    return true;
}

bool CCColliderDetector::init(CCBone* bone) {
    init();
    setBone(bone);
    return true;
}

void CCColliderDetector::addContour(CCContourData* contourData) {
    // new gives one reference and the array takes another, so after release the array is the
    // body's only owner. No shape is made here; it is created at the next setBody.
    ColliderBody* body = new ColliderBody(contourData);
    m_colliderBodyList->addObject(body);
    body->release();
}

void CCColliderDetector::addContours(CCArray* contourDataList) {
    if (contourDataList == nullptr) return;
    for (unsigned int i = 0; i < contourDataList->count(); ++i) {
        addContour(static_cast<CCContourData*>(contourDataList->objectAtIndex(i)));
    }
}

void CCColliderDetector::removeContour(CCContourData* contourData) {
    // The loop runs backwards so that removing an entry does not skip the one after it. Every body
    // that refers to the contour is removed.
    for (unsigned int i = m_colliderBodyList->count(); i-- > 0;) {
        auto* body = static_cast<ColliderBody*>(m_colliderBodyList->objectAtIndex(i));
        if (body->getContourData() == contourData) m_colliderBodyList->removeObjectAtIndex(i);
    }
}

void CCColliderDetector::removeAllContours() { m_colliderBodyList->removeAllObjects(); }

void CCColliderDetector::setActive(bool active) {
    if (m_active == active) return;
    m_active = active;
    // Without a body only the flag changes. setBody then adds the shapes to the space only if the
    // detector is active.
    if (m_body == nullptr) return;
    cpSpace* space = cpBodyGetSpace(m_body);
    for (unsigned int i = 0; i < m_colliderBodyList->count(); ++i) {
        cpShape* shape = static_cast<ColliderBody*>(m_colliderBodyList->objectAtIndex(i))->getShape();
        if (shape == nullptr) continue;
        if (active) {
            // A body outside any space has nowhere to put its shapes.
            if (space != nullptr && cpShapeGetSpace(shape) == nullptr) cpSpaceAddShape(space, shape);
        } else if (cpShapeGetSpace(shape) != nullptr) {
            cpSpaceRemoveShape(cpShapeGetSpace(shape), shape);
        }
    }
}

void CCColliderDetector::setColliderFilter(const CCColliderFilter& filter) {
    // The detector's copy is kept so getColliderFilter returns it. The filter is also pushed to
    // each body and applied at once to any existing shape.
    m_filter = filter;
    for (unsigned int i = 0; i < m_colliderBodyList->count(); ++i) {
        auto* body = static_cast<ColliderBody*>(m_colliderBodyList->objectAtIndex(i));
        body->setColliderFilter(filter);
        if (body->getShape() != nullptr) filter.applyToShape(body->getShape());
    }
}

int CCColliderDetector::reversedContourVertices(CCContourData* contourData, cpVect* out, int capacity) {
    CCArray& vertices = contourData->vertexList;
    const int n = static_cast<int>(vertices.count());
    // A contour larger than the buffer writes nothing and returns 0.
    if (n > capacity) return 0;
    for (int i = 0; i < n; ++i) {
        auto* v = static_cast<CCContourVertex2*>(vertices.objectAtIndex(static_cast<unsigned int>(i)));
        // The order is reversed: for n = 3, vertices v0, v1, v2 are written as v2, v1, v0.
        out[n - 1 - i] = cpv(static_cast<cpFloat>(v->x), static_cast<cpFloat>(v->y));
    }
    return n;
}

void CCColliderDetector::setBody(cpBody* body) {
    m_body = body;
    for (unsigned int i = 0; i < m_colliderBodyList->count(); ++i) {
        auto* colliderBody = static_cast<ColliderBody*>(m_colliderBodyList->objectAtIndex(i));
        // The shapes of the previous body go with it.
        colliderBody->setShape(nullptr);
        if (body == nullptr) continue;

        const int n = static_cast<int>(colliderBody->getContourData()->vertexList.count());
        // Contours with fewer than three vertices get no shape, and updateTransform skips them.
        if (n < 3) continue;  // not a polygon
        std::vector<cpVect>& verts = scratchVertices(static_cast<size_t>(n));
        reversedContourVertices(colliderBody->getContourData(), verts.data(), n);

        cpShape* shape = cpPolyShapeNew(body, n, verts.data(), cpTransformIdentity, 0.0);
        // Sensor shapes report contacts without pushing bodies apart.
        cpShapeSetSensor(shape, cpTrue);
        // The bone is stored as the shape's user data, so collision callbacks can find it.
        cpShapeSetUserData(shape, m_bone);
        cpSpace* space = cpBodyGetSpace(body);
        // A shape made while inactive stays outside the space until setActive(true).
        if (m_active && space != nullptr) cpSpaceAddShape(space, shape);
        colliderBody->setShape(shape);
        colliderBody->getColliderFilter().applyToShape(shape);
    }
}

void CCColliderDetector::updateTransform(const CCAffineTransform& transform) {
    // While inactive the shapes keep their last vertices.
    if (!m_active) return;
    for (unsigned int i = 0; i < m_colliderBodyList->count(); ++i) {
        auto* colliderBody = static_cast<ColliderBody*>(m_colliderBodyList->objectAtIndex(i));
        cpShape* shape = colliderBody->getShape();
        if (shape == nullptr) continue;

        CCArray& vertices = colliderBody->getContourData()->vertexList;
        const int n = static_cast<int>(vertices.count());
        std::vector<cpVect>& verts = scratchVertices(static_cast<size_t>(n));
        for (int j = 0; j < n; ++j) {
            auto* v = static_cast<CCContourVertex2*>(vertices.objectAtIndex(static_cast<unsigned int>(j)));
            // Each contour vertex is mapped through the transform into the body's space and
            // written into the shared scratch buffer.
            const CCPoint p = CCPointApplyAffineTransform(CCPoint(v->x, v->y), transform);
            verts[static_cast<size_t>(j)] = cpv(p.x, p.y);
        }
        // Chipmunk wants a convex polygon wound its way; the hull gives both.
        const int count = cpConvexHull(n, verts.data(), verts.data(), nullptr, 0.0);
        if (count < 3) continue;  // a degenerate transform leaves the previous polygon
        // The raw setter takes the hull vertices as given, and the shape's bounds are then
        // recomputed by reindexing.
        cpPolyShapeSetVertsRaw(shape, count, verts.data());
        cpSpace* space = cpShapeGetSpace(shape);
        if (space != nullptr) cpSpaceReindexShape(space, shape);
    }
}

}  // namespace extension
}  // namespace tarra
