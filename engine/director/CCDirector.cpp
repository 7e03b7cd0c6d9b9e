/*
 * Runs the engine's frames and its stack of scenes. sharedDirector makes one CCDisplayLinkDirector
 * on first use, initialises it and then calls each registered listener; init creates the
 * scheduler, action manager, dispatchers and accelerometer, and pushes an autorelease pool. Each
 * mainLoop call either purges the director, as end() asked, or draws one frame. In drawScene a
 * frame times itself, steps the scheduler, applies any scene change queued by the push, replace
 * and pop methods, visits the running scene and notification node, and swaps buffers. Frame times
 * come from one clock, which calculateMPF shares and tests can replace.
 */
#include "director/CCDirector.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <typeinfo>
#include <vector>

#include "actions/CCActionManager.h"
#include "base/CCArray.h"
#include "base/CCPoolManager.h"
#include "director/CCAccelerometer.h"
#include "director/CCConfiguration.h"
#include "director/CCDisplayLinkDirector.h"
#include "director/CCKeypadDispatcher.h"
#include "director/CCNotificationCenter.h"
#include "director/CCScheduler.h"
#include "director/CCTouchDispatcher.h"
#include "labels/CCLabelAtlas.h"
#include "labels/CCLabelBMFont.h"
#include "math/GL/matrix.h"
#include "math/mat4.h"
#include "math/vec3.h"
#include "platform/CCApplication.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/CCUserDefault.h"
#include "platform/linux/CCEGLView.h"
#include "renderer/CCDrawingPrimitives.h"
#include "renderer/CCGL.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureCache.h"
#include "renderer/ccGLStateCache.h"
#include "scene/CCScene.h"
#include "sprites/CCAnimationCache.h"
#include "sprites/CCSpriteFrameCache.h"
#include "sprites/ccReplaceRetained.h"
#include "transitions/CCTransition.h"

namespace tarra {

namespace {

// The director that sharedDirector hands out. The destructor clears it when that director dies, so
// the next sharedDirector call makes a fresh one.
CCDirector* s_SharedDirector = nullptr;

// A function-local static, so the list exists before any listener is added, whatever order static
// objects in other files are initialised in.
std::vector<CCDirector::DirectorMadeListener>& directorMadeListeners() {
    static std::vector<CCDirector::DirectorMadeListener> listeners;
    return listeners;
}

}  // namespace

CCDirector::CCDirector() = default;

CCDirector* CCDirector::sharedDirector() {
    if (!s_SharedDirector) {
        // Always the display-link subclass, which supplies the animation and main-loop methods
        // that the base class leaves pure virtual.
        s_SharedDirector = new CCDisplayLinkDirector();
        s_SharedDirector->init();
        // Listeners run only here, after init, so each one is handed a director that is already
        // set up.
        for (DirectorMadeListener listener : directorMadeListeners()) listener(s_SharedDirector);
    }
    return s_SharedDirector;
}

void CCDirector::addDirectorMadeListener(DirectorMadeListener listener) {
    auto& listeners = directorMadeListeners();
    // A function pointer that is already in the list is not added again, so each listener runs
    // once per director.
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

bool CCDirector::init() {
    // Reads the frame rate, the statistics flag, the projection and the texture format from the
    // configuration before the remaining fields are reset.
    setDefaultValues();

    m_pRunningScene = nullptr;
    m_pNextScene = nullptr;
    m_pNotificationNode = nullptr;
    // The scene stack. Its last entry is the scene that pushScene, replaceScene and popScene make
    // the next scene.
    m_pobScenesStack = new CCArray();
    m_pobScenesStack->init();

    m_pProjectionDelegate = nullptr;
    m_fAccumDt = 0.0f;
    m_fFrameRate = 0.0f;
    m_pFPSLabel = m_pSPFLabel = m_pDrawsLabel = nullptr;
    m_uTotalFrames = m_uFrames = 0;
    // A zero-filled buffer of kStatsTextSize bytes. statsText writes each statistics string into
    // it.
    m_pszFPS = new char[kStatsTextSize]();
    // The start time of the current frame. Both calculateDeltaTime and calculateMPF measure from
    // it.
    m_pLastUpdate = new struct timeval();
    m_bPaused = false;
    m_bPurgeDirectorInNextLoop = false;

    m_obWinSizeInPoints = CCSizeZero;
    m_pobOpenGLView = nullptr;
    m_fContentScaleFactor = 1.0f;

    m_pScheduler = new CCScheduler();
    // Actions step before every other per-frame update.
    m_pActionManager = new CCActionManager();
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);

    m_pTouchDispatcher = new CCTouchDispatcher();
    m_pTouchDispatcher->init();
    m_pKeypadDispatcher = new CCKeypadDispatcher();
    m_pAccelerometer = new CCAccelerometer();

    // Paired with the pop in the destructor.
    CCPoolManager::sharedPoolManager()->push();
    return true;
}

CCDirector::~CCDirector() {
    CC_SAFE_RELEASE_NULL(m_pFPSLabel);
    CC_SAFE_RELEASE_NULL(m_pSPFLabel);
    CC_SAFE_RELEASE_NULL(m_pDrawsLabel);
    CC_SAFE_RELEASE(m_pRunningScene);
    CC_SAFE_RELEASE(m_pNotificationNode);
    CC_SAFE_RELEASE(m_pobScenesStack);
    CC_SAFE_RELEASE(m_pScheduler);
    CC_SAFE_RELEASE(m_pActionManager);
    CC_SAFE_RELEASE(m_pTouchDispatcher);
    CC_SAFE_RELEASE(m_pKeypadDispatcher);
    // The accelerometer is deleted rather than released: the director owns it outright.
    CC_SAFE_DELETE(m_pAccelerometer);

    // Pops the pool that init pushed, then discards the pool manager.
    CCPoolManager::sharedPoolManager()->pop();
    CCPoolManager::purgePoolManager();

    delete m_pLastUpdate;
    delete[] m_pszFPS;

    // Clears the shared pointer only when this is the shared director.
    if (s_SharedDirector == this) s_SharedDirector = nullptr;
}

long CCDirector::getClassTypeInfo() {
    // Computed once from the type name and kept in a function-local static.
    static const long id = ccHashTypeName(typeid(CCDirector).name());
    return id;
}

void CCDirector::setDefaultValues() {
    CCConfiguration* conf = CCConfiguration::sharedConfiguration();

    double fps = conf->getNumberValue("tarra.fps", 60);
    // A configured fps of 60 gives an interval of 1/60, about 0.0167 s. Both intervals start
    // equal.
    m_dOldAnimationInterval = m_dAnimationInterval = 1.0 / fps;

    m_bDisplayStats = conf->getBoolValue("tarra.display_fps", false);

    const char* projection = conf->getStringValue("tarra.gl.projection", "3d");
    // An unrecognised name leaves m_eProjection as it was, which is 3D on a new director.
    if (strcmp(projection, "3d") == 0) {
        m_eProjection = kCCDirectorProjection3D;
    } else if (strcmp(projection, "2d") == 0) {
        m_eProjection = kCCDirectorProjection2D;
    } else if (strcmp(projection, "custom") == 0) {
        m_eProjection = kCCDirectorProjectionCustom;
    }

    const char* pixelFormat = conf->getStringValue("tarra.texture.pixel_format_for_png", "rgba8888");
    // An unrecognised format name leaves the texture default format unchanged.
    if (strcmp(pixelFormat, "rgba8888") == 0) {
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA8888);
    } else if (strcmp(pixelFormat, "rgba4444") == 0) {
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
    } else if (strcmp(pixelFormat, "rgba5551") == 0) {
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGB5A1);
    }

    CCTexture2D::PVRImagesHavePremultipliedAlpha(
        conf->getBoolValue("tarra.texture.pvrv2_has_alpha_premultiplied", false));
}

void CCDirector::setOpenGLView(CCEGLView* openGLView) {
    // Setting the same view again does nothing, so GPU info is gathered and the labels are rebuilt
    // only when the view changes.
    if (openGLView == m_pobOpenGLView) return;
    if (!openGLView) {
        CCLog("CCDirector::setOpenGLView: no view");
        return;
    }

    CCConfiguration* conf = CCConfiguration::sharedConfiguration();
    conf->gatherGPUInfo();
    conf->dumpInfo();

    // The director owns its view: the previous view is deleted before the new one is taken.
    delete m_pobOpenGLView;
    m_pobOpenGLView = openGLView;
    // createStatsLabel and setGLDefaultValues below depend on this size.
    m_obWinSizeInPoints = m_pobOpenGLView->getDesignResolutionSize();

    createStatsLabel();
    setGLDefaultValues();

    // From here on, touches from the view reach the dispatcher.
    m_pobOpenGLView->setTouchDelegate(m_pTouchDispatcher);
    m_pTouchDispatcher->setDispatchEvents(true);
}

void CCDirector::viewDesignResolutionChanged(const CCSize& designResolutionSize) {
    m_obWinSizeInPoints = designResolutionSize;
    createStatsLabel();
    setGLDefaultValues();
}

void CCDirector::drawScene() {
    // The delta time is computed even while paused, so the statistics keep counting. Only the
    // scheduler step is skipped.
    calculateDeltaTime();

    if (!m_bPaused) m_pScheduler->update(m_fDeltaTime);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // A change requested before this point, including one made during the scheduler step, takes
    // effect before anything is drawn. The new scene is visited in this same frame.
    if (m_pNextScene) setNextScene();

    // Push and pop bracket the visits, so whatever the visits leave on the current matrix is
    // discarded.
    kmGLPushMatrix();
    if (m_pRunningScene) m_pRunningScene->visit();
    // Visited after the scene, so the notification node is drawn above it.
    if (m_pNotificationNode) m_pNotificationNode->visit();
    if (m_bDisplayStats) showStats();
    kmGLPopMatrix();

    m_uTotalFrames++;

    if (m_pobOpenGLView) m_pobOpenGLView->swapBuffers();
    // Runs after the swap, so the seconds-per-frame figure includes the swap. showStats shows it
    // in a later frame.
    if (m_bDisplayStats) calculateMPF();
}

namespace {
// Null means the monotonic clock is used.
CCDirector::FrameClock s_frameClock = nullptr;

// Frame times come from the monotonic clock, so that a step of the wall clock (a time sync, a
// manual change) never turns into one huge or negative frame.
int readFrameClock(struct timeval* now) {
    // A clock set through setFrameClockForTesting replaces the system clock entirely.
    if (s_frameClock) return s_frameClock(now);
    timespec ts;
    // A failed read returns -1 and leaves now untouched.
    if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) return -1;
    now->tv_sec = ts.tv_sec;
    // Nanoseconds to microseconds: 1,500,000 ns becomes 1,500 us.
    now->tv_usec = static_cast<decltype(now->tv_usec)>(ts.tv_nsec / 1000);
    return 0;
}

float secondsBetween(const struct timeval& from, const struct timeval& to) {
    // Seconds and microseconds are subtracted separately. From 5 s 900000 us to 6 s 100000 us
    // gives 1 + (-800000)/1e6 = 0.2 s.
    return static_cast<float>(to.tv_sec - from.tv_sec) +
           static_cast<float>(to.tv_usec - from.tv_usec) / 1000000.0f;
}
}  // namespace

void CCDirector::setFrameClockForTesting(FrameClock clock) { s_frameClock = clock; }

void CCDirector::calculateDeltaTime() {
    struct timeval now;
    // On a failed read the step is 0 and m_pLastUpdate is kept, so the next good frame measures
    // from the last good time.
    if (readFrameClock(&now) != 0) {
        m_fDeltaTime = 0;
        return;
    }

    // A one-shot flag, cleared as it is used.
    if (m_bNextDeltaTimeZero) {
        m_fDeltaTime = 0;
        m_bNextDeltaTimeZero = false;
    } else {
        m_fDeltaTime = secondsBetween(*m_pLastUpdate, now);
        // Negative, zero or NaN. A long stall still gives one large step.
        if (!(m_fDeltaTime > 0.0f)) m_fDeltaTime = 0.0f;
    }
    *m_pLastUpdate = now;
}

// The frame's own work: from its start (taken by calculateDeltaTime) to now, on the same clock.
void CCDirector::calculateMPF() {
    struct timeval now;
    // A failed read leaves the previous seconds-per-frame value in place.
    if (readFrameClock(&now) != 0) return;
    // calculateDeltaTime already set m_pLastUpdate to this frame's start, so this spans the whole
    // frame up to after the swap.
    m_fSecondsPerFrame = secondsBetween(*m_pLastUpdate, now);
}

void CCDirector::setNextScene() {
    // Another scene change while a transition runs would leave that transition never exited (and
    // touches off); the transition first ends and hands over to its incoming scene.
    auto* transition = dynamic_cast<CCTransitionScene*>(m_pRunningScene);
    // The hand-over happens only when the request is neither the transition itself nor its
    // incoming scene. Those two requests go on normally.
    if (transition && transition->getInScene() && m_pNextScene != transition &&
        m_pNextScene != transition->getInScene()) {
        handOverRunningTransition(transition);
    }

    // Computed after any hand-over, which may have replaced the running scene.
    bool runningIsTransition = dynamic_cast<CCTransitionScene*>(m_pRunningScene) != nullptr;
    bool newIsTransition = dynamic_cast<CCTransitionScene*>(m_pNextScene) != nullptr;

    // A transition takes over the exit and enter calls of the scenes it connects.
    if (!newIsTransition && m_pRunningScene) {
        // Cleanup is sent for replace and pop but not for push, which keeps the covered scene for
        // a later pop.
        m_pRunningScene->onExitTransitionDidStart();
        m_pRunningScene->onExit();
        if (m_bSendCleanupToScene) m_pRunningScene->cleanup();
    }

    // Retained first: the old running scene may be all that holds the next one (a transition and
    // its incoming scene).
    m_pNextScene->retain();
    // Drops the retain that the previous call here took on the old running scene.
    CC_SAFE_RELEASE(m_pRunningScene);
    m_pRunningScene = m_pNextScene;
    m_pNextScene = nullptr;

    // When the outgoing scene was a transition, the enter calls are left to it.
    if (!runningIsTransition && m_pRunningScene) {
        m_pRunningScene->onEnter();
        m_pRunningScene->onEnterTransitionDidFinish();
    }
}

void CCDirector::handOverRunningTransition(CCTransitionScene* transition) {
    // Saves the pending request and its cleanup flag, runs a nested setNextScene with the incoming
    // scene as next, then restores both. The caller's setNextScene then goes on with the original
    // request. The nested call does not recurse, because its next scene is the incoming scene.
    CCScene* requested = m_pNextScene;
    const bool requestedCleanup = m_bSendCleanupToScene;
    unsigned int index = m_pobScenesStack->indexOfObject(transition);
    // The transition's stack slot becomes its incoming scene, so later pops find that scene rather
    // than the finished transition.
    if (index != CC_INVALID_INDEX) m_pobScenesStack->replaceObjectAtIndex(index, transition->getInScene());
    transition->finishNow();
    m_pNextScene = transition->getInScene();
    // On, so the finished transition is cleaned up as it leaves.
    m_bSendCleanupToScene = true;
    setNextScene();
    m_pNextScene = requested;
    m_bSendCleanupToScene = requestedCleanup;
}

void CCDirector::runWithScene(CCScene* scene) {
    if (!scene) {
        CCLog("CCDirector::runWithScene: no scene to run");
        return;
    }
    // The scene becomes the next scene and is shown in the first frame after startAnimation.
    pushScene(scene);
    startAnimation();
}

void CCDirector::pushScene(CCScene* scene) {
    if (!scene) {
        CCLog("CCDirector::pushScene: no scene to push");
        return;
    }
    // No cleanup: the covered scene must survive for a later pop.
    m_bSendCleanupToScene = false;
    m_pobScenesStack->addObject(scene);
    m_pNextScene = scene;
}

void CCDirector::replaceScene(CCScene* scene) {
    unsigned int index = m_pobScenesStack->count();
    // Needs a scene already on the stack. An empty stack means runWithScene was never called.
    if (!scene || index == 0) {
        CCLog("CCDirector::replaceScene: %s", scene ? "no scene to replace; use runWithScene" : "no scene");
        return;
    }
    m_bSendCleanupToScene = true;
    // Only the top entry is replaced: with three scenes, index 2.
    m_pobScenesStack->replaceObjectAtIndex(index - 1, scene);
    m_pNextScene = scene;
}

void CCDirector::popScene() {
    if (m_pobScenesStack->count() == 0) {
        CCLog("CCDirector::popScene: the scene stack is empty");
        return;
    }
    // Popping the last scene ends the director rather than leaving nothing to run. end takes
    // effect at the next main loop.
    m_pobScenesStack->removeLastObject();
    unsigned int count = m_pobScenesStack->count();
    if (count == 0) {
        end();
    } else {
        m_bSendCleanupToScene = true;
        // With two scenes left after the pop, index 1, the new top, becomes the next scene.
        m_pNextScene = static_cast<CCScene*>(m_pobScenesStack->objectAtIndex(count - 1));
    }
}

void CCDirector::popToRootScene() { popToSceneStackLevel(1); }

// The level counts the scenes kept from the bottom: 1 keeps only the root, and 0 ends the
// director.
void CCDirector::popToSceneStackLevel(int level) {
    if (level < 0) {
        CCLog("CCDirector::popToSceneStackLevel: negative level %d", level);
        return;
    }
    if (level == 0) {
        end();
        return;
    }
    int count = static_cast<int>(m_pobScenesStack->count());
    // Nothing is popped when the stack already holds level scenes or fewer.
    if (level >= count) return;

    while (count > level) {
        CCScene* current = static_cast<CCScene*>(m_pobScenesStack->lastObject());
        // Only running scenes get exit calls. Every popped scene is cleaned up.
        if (current->isRunning()) {
            current->onExitTransitionDidStart();
            current->onExit();
        }
        current->cleanup();
        m_pobScenesStack->removeLastObject();
        --count;
    }
    // Cleanup is off because each popped scene was already cleaned up in the loop.
    m_pNextScene = static_cast<CCScene*>(m_pobScenesStack->lastObject());
    m_bSendCleanupToScene = false;
}

// Only sets a flag, which mainLoop checks before drawing.
void CCDirector::end() { m_bPurgeDirectorInNextLoop = true; }

void CCDirector::purgeDirector() {
    // Scheduled callbacks and touch delegates go first, so nothing reaches the scenes while they
    // are torn down.
    m_pScheduler->unscheduleAll();
    m_pTouchDispatcher->removeAllDelegates();

    // A transition still running hands over first, so both its scenes are exited and cleaned up.
    auto* transition = dynamic_cast<CCTransitionScene*>(m_pRunningScene);
    if (transition && transition->getInScene()) handOverRunningTransition(transition);
    if (m_pRunningScene) {
        m_pRunningScene->onExitTransitionDidStart();
        m_pRunningScene->onExit();
        m_pRunningScene->cleanup();
        // Drops the retain taken in setNextScene.
        m_pRunningScene->release();
    }
    m_pRunningScene = nullptr;
    m_pNextScene = nullptr;

    m_pobScenesStack->removeAllObjects();

    // mainLoop draws no further frames after this.
    stopAnimation();

    CC_SAFE_RELEASE_NULL(m_pFPSLabel);
    CC_SAFE_RELEASE_NULL(m_pSPFLabel);
    CC_SAFE_RELEASE_NULL(m_pDrawsLabel);

    // The shared engine caches and singletons are purged here.
    CCLabelBMFont::purgeCachedData();
    CCAnimationCache::purgeSharedAnimationCache();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    ccDrawFree();
    CCTextureCache::purgeSharedTextureCache();
    CCShaderCache::purgeSharedShaderCache();
    CCFileUtils::purgeFileUtils();
    CCConfiguration::purgeConfiguration();
    CCUserDefault::purgeSharedUserDefault();
    CCNotificationCenter::purgeNotificationCenter();
    ccGLInvalidateStateCache();

    if (m_pobOpenGLView) {
        m_pobOpenGLView->end();
        m_pobOpenGLView = nullptr;
    }

    // Drops the director's own reference. If that was the last one, the destructor clears the
    // shared pointer and sharedDirector makes a new director.
    release();
}

void CCDirector::pause() {
    if (m_bPaused) return;
    // A second pause is ignored, so the saved interval is never overwritten with 1/4.
    m_dOldAnimationInterval = m_dAnimationInterval;
    // Four frames per second while paused.
    setAnimationInterval(1 / 4.0);
    m_bPaused = true;
}

void CCDirector::resume() {
    if (!m_bPaused) return;
    setAnimationInterval(m_dOldAnimationInterval);
    // Restarts the frame clock, so the first frame after resume does not measure the whole pause.
    readFrameClock(m_pLastUpdate);
    m_bPaused = false;
    m_fDeltaTime = 0;
}

void CCDirector::setNotificationNode(CCNode* node) { ccReplaceRetained(m_pNotificationNode, node); }

void CCDirector::purgeCachedData() {
    CCLabelBMFont::purgeCachedData();
    // Unused textures are dropped only when the shared director, not necessarily this one, has a
    // view.
    if (s_SharedDirector && s_SharedDirector->getOpenGLView()) {
        CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    }
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

void CCDisplayLinkDirector::mainLoop() {
    // The purge runs at the start of a loop, outside drawScene, so no frame is cut short.
    if (m_bPurgeDirectorInNextLoop) {
        m_bPurgeDirectorInNextLoop = false;
        purgeDirector();
    } else if (!m_bInvalid) {
        drawScene();
        // Runs after each drawn frame, but not after a purge or while animation is stopped.
        CCPoolManager::sharedPoolManager()->pop();
    }
}

void CCDisplayLinkDirector::startAnimation() {
    // Resets the frame start, so the first step after starting does not include the stopped time.
    readFrameClock(m_pLastUpdate);
    m_bInvalid = false;
    if (CCApplication* application = CCApplication::sharedApplication()) {
        // The application's timer sets how often mainLoop is called.
        application->setAnimationInterval(m_dAnimationInterval);
    }
}

// While invalid, mainLoop draws nothing, though it still honours the purge flag.
void CCDisplayLinkDirector::stopAnimation() { m_bInvalid = true; }

void CCDisplayLinkDirector::setAnimationInterval(double interval) {
    m_dAnimationInterval = interval;
    // Only a running animation is restarted to apply the new interval. A stopped one keeps the
    // value for its next start.
    if (!m_bInvalid) {
        stopAnimation();
        startAnimation();
    }
}

CCSize CCDirector::getWinSizeInPixels() const {
    // Points times the scale: 480 x 320 points at a factor of 2 gives 960 x 640 pixels.
    return CCSize(m_obWinSizeInPoints.width * m_fContentScaleFactor,
                  m_obWinSizeInPoints.height * m_fContentScaleFactor);
}

namespace {

// Projection times model-view: the tops of the two GL matrix stacks.
kmMat4 currentTransform() {
    kmMat4 projection;
    kmMat4 modelview;
    kmMat4 transform;
    kmGLGetMatrix(KM_GL_PROJECTION, &projection);
    kmGLGetMatrix(KM_GL_MODELVIEW, &modelview);
    kmMat4Multiply(&transform, &projection, &modelview);
    return transform;
}

}  // namespace

bool CCDirector::hasViewSize(const char* caller) const {
    // A zero width or height would divide by zero in convertToGL.
    if (m_obWinSizeInPoints.width > 0.0f && m_obWinSizeInPoints.height > 0.0f) return true;
    CCLog("%s: no GL view to convert through; the point is left unchanged", caller);
    return false;
}

CCPoint CCDirector::convertToGL(const CCPoint& uiPoint) {
    if (!hasViewSize("convertToGL")) return uiPoint;
    kmMat4 transform = currentTransform();
    kmMat4 inverse;
    // A singular transform cannot be inverted, so the point comes back unchanged.
    if (!kmMat4Inverse(&inverse, &transform)) return uiPoint;

    // The clip-space depth of the plane z = 0.
    float zClip = transform.mat[14] / transform.mat[15];
    const CCSize& size = m_obWinSizeInPoints;
    // UI to normalised device coordinates, with y flipped. On a 480 x 320 view, (240, 80) gives x
    // = 0, y = 0.5.
    kmVec3 clipCoord = {2.0f * uiPoint.x / size.width - 1.0f, 1.0f - 2.0f * uiPoint.y / size.height, zClip};
    kmVec3 glCoord;
    // The inverse transform, with its divide by w, takes the clip point back to GL coordinates.
    // The depth is dropped.
    kmVec3TransformCoord(&glCoord, &clipCoord, &inverse);
    return CCPoint(glCoord.x, glCoord.y);
}

CCPoint CCDirector::convertToUI(const CCPoint& glPoint) {
    if (!hasViewSize("convertToUI")) return glPoint;
    kmMat4 transform = currentTransform();
    kmVec3 glCoord = {glPoint.x, glPoint.y, 0.0f};
    kmVec3 clipCoord;
    // Takes the GL point on z = 0 to normalised device coordinates.
    kmVec3TransformCoord(&clipCoord, &glCoord, &transform);

    const CCSize& size = m_obWinSizeInPoints;
    // Back to the view with y flipped: x = 0, y = 0.5 on 480 x 320 gives (240, 80), the reverse of
    // convertToGL.
    return CCPoint(static_cast<float>(size.width * (clipCoord.x * 0.5 + 0.5)),
                   static_cast<float>(size.height * (-clipCoord.y * 0.5 + 0.5)));
}

void CCDirector::setScheduler(CCScheduler* scheduler) { ccReplaceRetained(m_pScheduler, scheduler); }

void CCDirector::setActionManager(CCActionManager* actionManager) {
    ccReplaceRetained(m_pActionManager, actionManager);
}

void CCDirector::setTouchDispatcher(CCTouchDispatcher* touchDispatcher) {
    ccReplaceRetained(m_pTouchDispatcher, touchDispatcher);
}

void CCDirector::setKeypadDispatcher(CCKeypadDispatcher* keypadDispatcher) {
    ccReplaceRetained(m_pKeypadDispatcher, keypadDispatcher);
}

void CCDirector::setAccelerometer(CCAccelerometer* accelerometer) {
    // The director owns its accelerometer: the old one is deleted, and the new one is deleted by
    // the destructor or by the next call.
    if (m_pAccelerometer == accelerometer) return;
    delete m_pAccelerometer;
    m_pAccelerometer = accelerometer;
}

}  // namespace tarra
