#pragma once

#include <chipmunk/chipmunk.h>

#include "base/CCAffineTransform.h"
#include "base/CCArray.h"
#include "base/CCObject.h"

namespace tarra {
namespace extension {

class CCBone;
class CCContourData;

// Collision type and group given to the shapes of a collider.
class CCColliderFilter {
public:
    explicit CCColliderFilter(unsigned long collisionType = 0, unsigned long group = 0)
        : m_collisionType(collisionType), m_group(group) {}
    virtual ~CCColliderFilter() = default;
    CCColliderFilter(const CCColliderFilter&) = default;
    CCColliderFilter& operator=(const CCColliderFilter&) = default;

    void applyToShape(cpShape* shape) const;

    virtual unsigned long getCollisionType() const { return m_collisionType; }
    virtual void setCollisionType(unsigned long type) { m_collisionType = type; }
    virtual unsigned long getGroup() const { return m_group; }
    virtual void setGroup(unsigned long group) { m_group = group; }

private:
    unsigned long m_collisionType;
    unsigned long m_group;
};

// One contour and the sensor polygon made from it. The shape belongs to the collider body: it is
// taken out of its space and freed with the body or when a new shape replaces it.
class ColliderBody : public CCObject {
public:
    explicit ColliderBody(CCContourData* contourData);
    ~ColliderBody() override;

    CCContourData* getContourData() const { return m_contourData; }
    virtual cpShape* getShape() const { return m_shape; }
    virtual void setShape(cpShape* shape);
    const CCColliderFilter& getColliderFilter() const { return m_filter; }
    void setColliderFilter(const CCColliderFilter& filter) { m_filter = filter; }

private:
    cpShape* m_shape = nullptr;
    CCContourData* m_contourData;
    CCColliderFilter m_filter;
};

// Turns a display's contours into sensor polygons on one Chipmunk body and keeps them in step with
// the bone. The shapes are in the body's space only while the detector is active.
class CCColliderDetector : public CCObject {
public:
    static CCColliderDetector* create();
    static CCColliderDetector* create(CCBone* bone);
    CCColliderDetector();
    ~CCColliderDetector() override;

    virtual bool init();
    virtual bool init(CCBone* bone);

    void addContour(CCContourData* contourData);
    void addContours(CCArray* contourDataList);
    void removeContour(CCContourData* contourData);
    void removeAllContours();

    void setActive(bool active);
    bool isActive() const { return m_active; }

    void updateTransform(const CCAffineTransform& transform);

    CCArray* getColliderBodyList() { return m_colliderBodyList; }

    virtual void setColliderFilter(const CCColliderFilter& filter);
    virtual const CCColliderFilter& getColliderFilter() { return m_filter; }
    virtual CCBone* getBone() { return m_bone; }
    virtual void setBone(CCBone* bone) { m_bone = bone; }
    virtual cpBody* getBody() { return m_body; }
    virtual void setBody(cpBody* body);

    // The contour's vertices in reverse order, as they are handed to the polygon constructor;
    // answers the count written (at most `capacity`).
    static int reversedContourVertices(CCContourData* contourData, cpVect* out, int capacity);

private:
    CCArray* m_colliderBodyList = nullptr;
    CCColliderFilter m_filter;
    CCBone* m_bone = nullptr;
    cpBody* m_body = nullptr;
    bool m_active = false;
};

}  // namespace extension
}  // namespace tarra
