// The single object that runs the engine: owns the scheduler, the action manager, the touch and
// keypad dispatchers and the accelerometer, and holds the window size and content scale.
#pragma once

#include "base/CCGeometry.h"
#include "base/CCObject.h"
#include "base/TypeInfo.h"

namespace tarra {

class CCArray;
class CCScheduler;
class CCActionManager;
class CCTouchDispatcher;
class CCKeypadDispatcher;
class CCAccelerometer;
class CCScene;
class CCEGLView;

enum ccDirectorProjection {
    kCCDirectorProjection2D = 0,
    kCCDirectorProjection3D = 1,
    kCCDirectorProjectionCustom = 2,
    kCCDirectorProjectionDefault = kCCDirectorProjection3D,
};

class CCDirector : public CCObject, public TypeInfo {
public:
    CCDirector();
    ~CCDirector() override;

    static CCDirector* sharedDirector();

    virtual bool init();
    long getClassTypeInfo() override;

    // Re-reads the director's settings from the engine configuration.
    void setDefaultValues();

    CCScene* getRunningScene() const { return m_pRunningScene; }

    double getAnimationInterval() const { return m_dAnimationInterval; }

    bool isDisplayStats() const { return m_bDisplayStats; }
    void setDisplayStats(bool displayStats) { m_bDisplayStats = displayStats; }
    bool isPaused() const { return m_bPaused; }
    unsigned int getTotalFrames() const { return m_uTotalFrames; }
    ccDirectorProjection getProjection() const { return m_eProjection; }
    CCEGLView* getOpenGLView() const { return m_pobOpenGLView; }

    // Window size in points and in pixels (points times the content scale factor).
    CCSize getWinSize() const { return m_obWinSizeInPoints; }
    CCSize getWinSizeInPixels() const;
    float getContentScaleFactor() const { return m_fContentScaleFactor; }

    // View (UI, origin top-left) <-> GL (origin bottom-left) coordinates through the current
    // projection and model-view matrices, over the view's design size (the window size in
    // points). Without a GL view there is nothing to convert through: the point comes back as is.
    CCPoint convertToGL(const CCPoint& point);
    CCPoint convertToUI(const CCPoint& point);

    virtual CCScheduler* getScheduler() { return m_pScheduler; }
    virtual void setScheduler(CCScheduler* scheduler);
    virtual CCActionManager* getActionManager() { return m_pActionManager; }
    virtual void setActionManager(CCActionManager* actionManager);
    virtual CCTouchDispatcher* getTouchDispatcher() { return m_pTouchDispatcher; }
    virtual void setTouchDispatcher(CCTouchDispatcher* touchDispatcher);
    virtual CCKeypadDispatcher* getKeypadDispatcher() { return m_pKeypadDispatcher; }
    virtual void setKeypadDispatcher(CCKeypadDispatcher* keypadDispatcher);
    virtual CCAccelerometer* getAccelerometer() { return m_pAccelerometer; }
    virtual void setAccelerometer(CCAccelerometer* accelerometer);
    virtual float getDeltaTime() const { return m_fDeltaTime; }

protected:
    bool hasViewSize(const char* caller) const;

    CCScheduler* m_pScheduler = nullptr;
    CCActionManager* m_pActionManager = nullptr;
    CCTouchDispatcher* m_pTouchDispatcher = nullptr;
    CCKeypadDispatcher* m_pKeypadDispatcher = nullptr;
    CCAccelerometer* m_pAccelerometer = nullptr;
    float m_fDeltaTime = 0.0f;
    bool m_bPurgeDirectorInNextLoop = false;
    CCEGLView* m_pobOpenGLView = nullptr;
    double m_dAnimationInterval = 0.0;
    double m_dOldAnimationInterval = 0.0;
    bool m_bDisplayStats = false;
    bool m_bPaused = false;
    unsigned int m_uTotalFrames = 0;
    unsigned int m_uFrames = 0;
    CCScene* m_pRunningScene = nullptr;
    CCArray* m_pobScenesStack = nullptr;
    ccDirectorProjection m_eProjection = kCCDirectorProjectionDefault;
    CCSize m_obWinSizeInPoints;
    float m_fContentScaleFactor = 1.0f;
};

}  // namespace tarra
