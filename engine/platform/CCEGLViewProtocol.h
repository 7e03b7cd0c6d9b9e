// The platform-neutral half of the GL view: frame size, design resolution and the policy that maps
// one onto the other, viewport and scissor in design points, and the raw touch reports of the
// platform turned into CCTouch objects with slot numbers 0 to 4.
#pragma once

#include "base/CCGeometry.h"

namespace tarra {

class EGLTouchDelegate;
class CCSet;

enum ResolutionPolicy {
    // The design area fills the frame, stretched on one axis.
    kResolutionExactFit = 0,
    // Both scales become the larger one: the frame is filled, the design area overflows one axis.
    kResolutionNoBorder = 1,
    // Both scales become the smaller one: the whole design area shows, with bars.
    kResolutionShowAll = 2,
    // The design width is recomputed to fill the frame at the height's scale.
    kResolutionFixedHeight = 3,
    // The design height is recomputed to fill the frame at the width's scale.
    kResolutionFixedWidth = 4,
    kResolutionUnKnown = 5,
};

// At most this many touches are alive at once.
constexpr int kCCMaxTouches = 5;

class CCEGLViewProtocol {
public:
    CCEGLViewProtocol();
    virtual ~CCEGLViewProtocol();

    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual void setIMEKeyboardState(bool open) = 0;

    virtual const CCSize& getFrameSize() const;
    // Sets the frame size and the design resolution size; the scales and viewport stay.
    virtual void setFrameSize(float width, float height);
    virtual CCSize getVisibleSize() const;
    virtual CCPoint getVisibleOrigin() const;
    virtual void setDesignResolutionSize(float width, float height, int resolutionPolicy);
    virtual const CCSize& getDesignResolutionSize() const;
    // Not retained.
    virtual void setTouchDelegate(EGLTouchDelegate* delegate);
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setScissorInPoints(float x, float y, float w, float h);
    virtual bool isScissorEnabled();
    virtual CCRect getScissorRect();
    virtual void setViewName(const char* viewName);

    // Parallel arrays of `count` platform identifiers and points in frame units, origin top-left.
    virtual void handleTouchesBegin(int count, int ids[], float xs[], float ys[]);
    virtual void handleTouchesMove(int count, int ids[], float xs[], float ys[]);
    virtual void handleTouchesEnd(int count, int ids[], float xs[], float ys[]);
    virtual void handleTouchesCancel(int count, int ids[], float xs[], float ys[]);

    const CCRect& getViewPortRect() const { return m_obViewPortRect; }
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    const char* getViewName() const { return m_szViewName; }
    int getResolutionPolicy() const { return m_eResolutionPolicy; }
    EGLTouchDelegate* getTouchDelegate() const { return m_pDelegate; }

protected:
    // The GL-free halves of setViewPortInPoints / setScissorInPoints: the rectangle in frame
    // units, truncated toward zero.
    struct IntRect {
        int x, y, w, h;
    };
    IntRect pointsToFrame(float x, float y, float w, float h, float zoom) const;

private:
    // Updates the touches of the known identifiers, frees their slots and adds them to the set.
    void collectEndedTouches(int count, int ids[], float xs[], float ys[], CCSet& set);
    CCPoint toViewCoordinates(float x, float y) const;

    EGLTouchDelegate* m_pDelegate = nullptr;
    CCSize m_obScreenSize;
    CCSize m_obDesignResolutionSize;
    CCRect m_obViewPortRect;
    char m_szViewName[50] = {};
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    int m_eResolutionPolicy = kResolutionUnKnown;
};

}  // namespace tarra
