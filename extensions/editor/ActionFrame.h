// Key frames of an editor action timeline: each kind knows the value one widget property must have
// at a frame index and builds the engine "to" action that reaches it.
#pragma once

#include "base/CCGeometry.h"
#include "base/CCObject.h"
#include "renderer/ccTypes.h"

namespace tarra {
class CCActionInterval;
}

namespace tarra::extension {

// The values double as indices into ActionNode's per-type frame lists. FRAME_TYPE_MAX (5) is
// therefore both the number of kinds and the number of lists, and a new kind must go before it.
enum ActionFrameType {
    FRAME_TYPE_MOVE = 0,
    FRAME_TYPE_SCALE,
    FRAME_TYPE_ROTATE,
    FRAME_TYPE_TINT,
    FRAME_TYPE_FADE,
    FRAME_TYPE_MAX
};

// Base key frame. Its frame index counts timeline units: ActionNode multiplies the difference
// between two indices by its unit time to get the duration passed to getAction.
class ActionFrame : public CCObject {
public:
    ActionFrame() = default;

    void setFrameIndex(int index) { m_frameIndex = index; }
    int getFrameIndex() const { return m_frameIndex; }
    void setFrameType(int type) { m_frameType = type; }
    int getFrameType() const { return m_frameType; }
    void setEasingType(int type) { m_easingType = type; }
    int getEasingType() const { return m_easingType; }
    void setFrameTime(float time) { m_frameTime = time; }
    float getFrameTime() const { return m_frameTime; }

    // An autoreleased action reaching this frame's value in `duration` seconds.
    virtual CCActionInterval* getAction(float duration);

protected:
    // Each subclass constructor sets this. ActionNode files a frame in the list of this type, so
    // changing it after the frame is added leaves the frame in a list of another kind.
    int m_frameType = 0;
    int m_easingType = 0;
    int m_frameIndex = 0;
    float m_frameTime = 0.0f;
};

class ActionMoveFrame : public ActionFrame {
public:
    ActionMoveFrame() { m_frameType = FRAME_TYPE_MOVE; }
    void setPosition(const CCPoint& position) { m_position = position; }
    CCPoint getPosition() const { return m_position; }
    CCActionInterval* getAction(float duration) override;

private:
    // The absolute position the move frame reaches.
    CCPoint m_position;
};

class ActionScaleFrame : public ActionFrame {
public:
    ActionScaleFrame() { m_frameType = FRAME_TYPE_SCALE; }
    void setScaleX(float scale) { m_scaleX = scale; }
    float getScaleX() const { return m_scaleX; }
    void setScaleY(float scale) { m_scaleY = scale; }
    float getScaleY() const { return m_scaleY; }
    CCActionInterval* getAction(float duration) override;

private:
    // The defaults describe an unchanged widget: full scale here, a white tint and full opacity
    // below.
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
};

class ActionRotationFrame : public ActionFrame {
public:
    ActionRotationFrame() { m_frameType = FRAME_TYPE_ROTATE; }
    void setRotation(float rotation) { m_rotation = rotation; }
    float getRotation() const { return m_rotation; }
    CCActionInterval* getAction(float duration) override;

private:
    float m_rotation = 0.0f;
};

class ActionTintFrame : public ActionFrame {
public:
    ActionTintFrame() { m_frameType = FRAME_TYPE_TINT; }
    void setColor(const ccColor3B& color) { m_color = color; }
    ccColor3B getColor() const { return m_color; }
    CCActionInterval* getAction(float duration) override;

private:
    ccColor3B m_color = {255, 255, 255};
};

class ActionFadeFrame : public ActionFrame {
public:
    ActionFadeFrame() { m_frameType = FRAME_TYPE_FADE; }
    // Stored as a float but read back truncated toward zero, so setOpacity(128) gives getOpacity()
    // 128 and no rounding ever happens.
    void setOpacity(int opacity) { m_opacity = static_cast<float>(opacity); }
    int getOpacity() const { return static_cast<int>(m_opacity); }
    CCActionInterval* getAction(float duration) override;

private:
    float m_opacity = 255.0f;
};

}  // namespace tarra::extension
