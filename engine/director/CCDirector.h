// The single object that runs the engine: owns the scheduler, the action manager, the touch and
// keypad dispatchers and the accelerometer, holds the GL view and the stack of scenes, and runs one
// frame each time the frame timer calls its main loop.
#pragma once

#include <sys/time.h>

#include <cstddef>

#include "base/CCGeometry.h"
#include "base/CCObject.h"
#include "base/TypeInfo.h"

namespace tarra {

class CCTransitionScene;

class CCArray;
class CCScheduler;
class CCActionManager;
class CCTouchDispatcher;
class CCKeypadDispatcher;
class CCAccelerometer;
class CCScene;
class CCEGLView;
class CCEGLViewProtocol;
class CCNode;
class CCLabelAtlas;
class CCTexture2D;

enum ccDirectorProjection {
    kCCDirectorProjection2D = 0,
    kCCDirectorProjection3D = 1,
    kCCDirectorProjectionCustom = 2,
    kCCDirectorProjectionDefault = kCCDirectorProjection3D,
};

// Called for the custom projection.
class CCProjectionDelegate {
public:
    virtual ~CCProjectionDelegate() = default;
    virtual void applyProjection() = 0;
};

// The values the statistics show.
enum ccStatsValue {
    kCCStatsSecondsPerFrame = 0,
    kCCStatsFrameRate = 1,
    kCCStatsDraws = 2,
};

class CCDirector : public CCObject, public TypeInfo {
public:
    CCDirector();
    ~CCDirector() override;

    static CCDirector* sharedDirector();
    // Services that outlive a director follow it to the next one (CCServiceSchedule): each
    // listener is called, on the main thread, with every director sharedDirector makes, once it is
    // initialised. Added once; never removed.
    using DirectorMadeListener = void (*)(CCDirector* director);
    static void addDirectorMadeListener(DirectorMadeListener listener);

    virtual bool init();
    long getClassTypeInfo() override;

    // Re-reads the director's settings from the engine configuration.
    void setDefaultValues();

    // Animation control: implemented by CCDisplayLinkDirector.
    virtual void setAnimationInterval(double interval) = 0;
    virtual void stopAnimation() = 0;
    virtual void startAnimation() = 0;
    // One frame, or the purge that end() asked for.
    virtual void mainLoop() = 0;

    // Attaches the GL view (not null): window size, statistics labels, GL defaults, touches.
    void setOpenGLView(CCEGLView* openGLView);
    CCEGLView* getOpenGLView() const { return m_pobOpenGLView; }

    // One frame: time step, scheduler, clear, scene switch, visit, statistics, swap.
    void drawScene();

    CCScene* getRunningScene() const { return m_pRunningScene; }
    double getAnimationInterval() const { return m_dAnimationInterval; }

    bool isDisplayStats() const { return m_bDisplayStats; }
    // Stores the flag; the labels exist whether or not it is set.
    void setDisplayStats(bool displayStats) { m_bDisplayStats = displayStats; }
    bool isPaused() const { return m_bPaused; }
    bool isSendCleanupToScene() const { return m_bSendCleanupToScene; }
    unsigned int getTotalFrames() const { return m_uTotalFrames; }
    // Makes exactly the next frame's delta time 0.
    void setNextDeltaTimeZero(bool nextDeltaTimeZero) { m_bNextDeltaTimeZero = nextDeltaTimeZero; }

    // Scene stack. Changes take effect at the start of the next frame, after the scheduler.
    void runWithScene(CCScene* scene);
    void pushScene(CCScene* scene);
    void replaceScene(CCScene* scene);
    void popScene();
    void popToRootScene();
    void popToSceneStackLevel(int level);
    // Purges the director at the next main loop, never in the middle of a frame.
    void end();

    // Paused: the scene is drawn at four frames per second and nothing advances.
    void pause();
    void resume();

    CCNode* getNotificationNode() const { return m_pNotificationNode; }
    void setNotificationNode(CCNode* node);
    CCProjectionDelegate* getDelegate() const { return m_pProjectionDelegate; }
    void setDelegate(CCProjectionDelegate* delegate) { m_pProjectionDelegate = delegate; }

    void purgeCachedData();

    // Projection, GL defaults and coordinates.
    void setProjection(ccDirectorProjection projection);
    ccDirectorProjection getProjection() const { return m_eProjection; }
    float getZEye() const;
    void setViewport();
    void setGLDefaultValues();
    void setAlphaBlending(bool on);
    void setDepthTest(bool on);
    void reshapeProjection(const CCSize& newWindowSize);
    CCSize getVisibleSize();
    CCPoint getVisibleOrigin();
    void setContentScaleFactor(float scaleFactor);

    // Statistics.
    void createStatsLabel();
    void showStats();
    void calculateMPF();
    // Formats one statistics value into the 10-byte statistics buffer and returns it: seconds
    // per frame "%.3f", frame rate "%.1f", draw calls "%4lu"; longer texts are cut to 9
    // characters.
    const char* statsText(ccStatsValue which, double value);
    CCLabelAtlas* getFPSLabel() const { return m_pFPSLabel; }
    CCLabelAtlas* getSPFLabel() const { return m_pSPFLabel; }
    CCLabelAtlas* getDrawsLabel() const { return m_pDrawsLabel; }
    // The built-in digits image (PNG) of the statistics labels.
    static void getFPSImageData(const unsigned char** data, unsigned int* length);
    // Replaces the clock that frame times and seconds per frame are read from (null restores the
    // monotonic clock), so that tests can drive time. The clock fills in the time and returns 0,
    // or returns -1.
    using FrameClock = int (*)(struct timeval* now);
    static void setFrameClockForTesting(FrameClock clock);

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
    friend class CCEGLViewProtocol;

    bool hasViewSize(const char* caller) const;
    void purgeDirector();
    void setNextScene();
    // Ends the running transition at once and makes its incoming scene the running scene.
    void handOverRunningTransition(CCTransitionScene* transition);
    void calculateDeltaTime();
    // The GL view changed its design resolution: take it as the window size, rebuild the
    // statistics labels and re-apply the GL defaults.
    void viewDesignResolutionChanged(const CCSize& designResolutionSize);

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
    float m_fAccumDt = 0.0f;
    float m_fFrameRate = 0.0f;
    float m_fSecondsPerFrame = 0.0f;
    CCLabelAtlas* m_pFPSLabel = nullptr;
    CCLabelAtlas* m_pSPFLabel = nullptr;
    CCLabelAtlas* m_pDrawsLabel = nullptr;
    CCScene* m_pRunningScene = nullptr;
    CCScene* m_pNextScene = nullptr;
    bool m_bSendCleanupToScene = false;
    CCArray* m_pobScenesStack = nullptr;
    struct timeval* m_pLastUpdate = nullptr;
    bool m_bNextDeltaTimeZero = false;
    ccDirectorProjection m_eProjection = kCCDirectorProjectionDefault;
    CCSize m_obWinSizeInPoints;
    float m_fContentScaleFactor = 1.0f;
    static constexpr size_t kStatsTextSize = 10;
    char* m_pszFPS = nullptr;
    CCNode* m_pNotificationNode = nullptr;
    CCProjectionDelegate* m_pProjectionDelegate = nullptr;
};

}  // namespace tarra
