// Shows part of a sprite that grows with a percentage: a pie-shaped sector swept around a
// midpoint (radial) or a rectangle growing from a midpoint (bar). The sprite lends its texture,
// quad, colour and blend function; it is not a child and is never visited.
#pragma once

#include "renderer/ccTypes.h"
#include "scene/CCNodeRGBA.h"

namespace tarra {

class CCSprite;

enum CCProgressTimerType {
    kCCProgressTimerTypeRadial = 0,
    kCCProgressTimerTypeBar = 1,
};

class CCProgressTimer : public CCNodeRGBA {
public:
    static CCProgressTimer* create(CCSprite* sprite);

    CCProgressTimer() = default;
    ~CCProgressTimer() override;

    bool initWithSprite(CCSprite* sprite);

    CCProgressTimerType getType() const { return m_eType; }
    void setType(CCProgressTimerType type);
    float getPercentage() const { return m_fPercentage; }
    // Clamped to 0..100; the visible part is rebuilt only when the value changes.
    void setPercentage(float percentage);
    CCSprite* getSprite() const { return m_pSprite; }
    void setSprite(CCSprite* sprite);
    bool isReverseDirection() const { return m_bReverseDirection; }
    void setReverseDirection(bool reverse);

    // The node's own colour and opacity stay untouched; these tint the sprite's vertex colour.
    void setColor(const ccColor3B& color) override;
    void setOpacity(GLubyte opacity) override;
    using CCNodeRGBA::getColor;
    using CCNodeRGBA::getOpacity;
    // Read-only forms answering the sprite's values.
    virtual const ccColor3B& getColor() const;
    virtual GLubyte getOpacity() const;

    // In the sprite's unit square; clamped to it.
    virtual CCPoint getMidpoint() const { return m_tMidpoint; }
    virtual void setMidpoint(const CCPoint& midpoint);
    // Per axis, how much of the bar grows with the percentage (0: always full, 1: grows fully).
    virtual CCPoint getBarChangeRate() const { return m_tBarChangeRate; }
    virtual void setBarChangeRate(const CCPoint& barChangeRate) { m_tBarChangeRate = barChangeRate; }

    void draw() override;

protected:
    ccTex2F textureCoordFromAlphaPoint(CCPoint alpha);
    ccVertex2F vertexFromAlphaPoint(CCPoint alpha);
    CCPoint boundaryTexCoord(char index) const;
    void updateProgress();
    void updateBar();
    void updateRadial();
    void updateColor();
    void freeVertexData();
    // Allocates count vertices when there are none; false when the memory is not there.
    bool allocateVertexData(int count);

    CCProgressTimerType m_eType = kCCProgressTimerTypeRadial;
    float m_fPercentage = 0.0f;
    CCSprite* m_pSprite = nullptr;
    int m_nVertexDataCount = 0;
    ccV2F_C4B_T2F* m_pVertexData = nullptr;
    CCPoint m_tMidpoint;
    CCPoint m_tBarChangeRate;
    bool m_bReverseDirection = false;
};

}  // namespace tarra
