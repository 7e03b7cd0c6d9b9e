// A sprite carried by a Chipmunk body. The body is the source of truth: reading the position or
// rotation reads the body, setting them moves or turns it, and the transform is rebuilt from the
// body every time it is asked for. The body belongs to the caller and must outlive the sprite's
// use of it. Without a body the sprite behaves as a plain sprite.
#pragma once

#include <chipmunk/chipmunk.h>

#include "sprites/CCSprite.h"

namespace tarra {
namespace extension {

class CCPhysicsSprite : public CCSprite {
public:
    static CCPhysicsSprite* create();
    static CCPhysicsSprite* create(const char* fileName);
    static CCPhysicsSprite* create(const char* fileName, const CCRect& rect);
    static CCPhysicsSprite* createWithTexture(CCTexture2D* texture);
    static CCPhysicsSprite* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    static CCPhysicsSprite* createWithSpriteFrame(CCSpriteFrame* spriteFrame);
    static CCPhysicsSprite* createWithSpriteFrameName(const char* spriteFrameName);

    // Neither retained nor copied; setting it does not move the sprite.
    cpBody* getCPBody() const { return m_pBody; }
    void setCPBody(cpBody* body);

    // With the flag the sprite keeps its own rotation and takes only the body's position.
    bool isIgnoreBodyRotation() const { return m_bIgnoreBodyRotation; }
    void setIgnoreBodyRotation(bool ignore) { m_bIgnoreBodyRotation = ignore; }

    // Copies the body position into the node's stored position.
    void updatePosFromPhysics();

    using CCSprite::setPosition;
    void setPosition(const CCPoint& position) override;
    const CCPoint& getPosition() override;
    void getPosition(float* x, float* y) override;
    // One coordinate alone keeps the other where the body is, not where the node last read it.
    void setPositionX(float x) override;
    float getPositionX() override;
    void setPositionY(float y) override;
    float getPositionY() override;
    // Degrees, clockwise positive; the body's angle is in radians, counter-clockwise.
    void setRotation(float rotation) override;
    float getRotation() override;

    CCAffineTransform nodeToParentTransform() override;
    // Always dirty: a batched physics sprite rewrites its quad on every update.
    bool isDirty() override { return true; }

private:
    bool m_bIgnoreBodyRotation = false;
    cpBody* m_pBody = nullptr;
};

}  // namespace extension
}  // namespace tarra
