#include "director/CCDirector.h"

#include <cstring>
#include <typeinfo>

#include "actions/CCActionManager.h"
#include "base/CCArray.h"
#include "base/CCPoolManager.h"
#include "director/CCAccelerometer.h"
#include "director/CCConfiguration.h"
#include "director/CCDisplayLinkDirector.h"
#include "director/CCKeypadDispatcher.h"
#include "director/CCScheduler.h"
#include "director/CCTouchDispatcher.h"
#include "math/GL/matrix.h"
#include "math/mat4.h"
#include "math/vec3.h"

namespace tarra {

namespace {

CCDirector* s_SharedDirector = nullptr;

// Replaces a retained member: the new object is retained before the old one is released, so
// setting the current object again keeps it alive.
template <typename T>
void replaceRetained(T*& member, T* value) {
    if (member == value) return;
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(member);
    member = value;
}

}  // namespace

CCDirector::CCDirector() = default;

CCDirector* CCDirector::sharedDirector() {
    if (!s_SharedDirector) {
        s_SharedDirector = new CCDisplayLinkDirector();
        s_SharedDirector->init();
    }
    return s_SharedDirector;
}

bool CCDirector::init() {
    setDefaultValues();

    m_pRunningScene = nullptr;
    m_pobScenesStack = new CCArray();
    m_pobScenesStack->init();

    m_uTotalFrames = m_uFrames = 0;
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

    CCPoolManager::sharedPoolManager()->push();
    return true;
}

CCDirector::~CCDirector() {
    CC_SAFE_RELEASE(m_pobScenesStack);
    CC_SAFE_RELEASE(m_pScheduler);
    CC_SAFE_RELEASE(m_pActionManager);
    CC_SAFE_RELEASE(m_pTouchDispatcher);
    CC_SAFE_RELEASE(m_pKeypadDispatcher);
    CC_SAFE_DELETE(m_pAccelerometer);

    CCPoolManager::sharedPoolManager()->pop();
    CCPoolManager::purgePoolManager();

    if (s_SharedDirector == this) s_SharedDirector = nullptr;
}

long CCDirector::getClassTypeInfo() {
    static const long id = ccHashTypeName(typeid(CCDirector).name());
    return id;
}

void CCDirector::setDefaultValues() {
    CCConfiguration* conf = CCConfiguration::sharedConfiguration();

    double fps = conf->getNumberValue("tarra.fps", 60);
    m_dOldAnimationInterval = m_dAnimationInterval = 1.0 / fps;

    m_bDisplayStats = conf->getBoolValue("tarra.display_fps", false);

    const char* projection = conf->getStringValue("tarra.gl.projection", "3d");
    if (strcmp(projection, "3d") == 0) {
        m_eProjection = kCCDirectorProjection3D;
    } else if (strcmp(projection, "2d") == 0) {
        m_eProjection = kCCDirectorProjection2D;
    } else if (strcmp(projection, "custom") == 0) {
        m_eProjection = kCCDirectorProjectionCustom;
    }
}

CCSize CCDirector::getWinSizeInPixels() const {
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
    if (m_obWinSizeInPoints.width > 0.0f && m_obWinSizeInPoints.height > 0.0f) return true;
    CCLog("%s: no GL view to convert through; the point is left unchanged", caller);
    return false;
}

CCPoint CCDirector::convertToGL(const CCPoint& uiPoint) {
    if (!hasViewSize("convertToGL")) return uiPoint;
    kmMat4 transform = currentTransform();
    kmMat4 inverse;
    if (!kmMat4Inverse(&inverse, &transform)) return uiPoint;

    // The clip-space depth of the plane z = 0.
    float zClip = transform.mat[14] / transform.mat[15];
    const CCSize& size = m_obWinSizeInPoints;
    kmVec3 clipCoord = {2.0f * uiPoint.x / size.width - 1.0f, 1.0f - 2.0f * uiPoint.y / size.height, zClip};
    kmVec3 glCoord;
    kmVec3TransformCoord(&glCoord, &clipCoord, &inverse);
    return CCPoint(glCoord.x, glCoord.y);
}

CCPoint CCDirector::convertToUI(const CCPoint& glPoint) {
    if (!hasViewSize("convertToUI")) return glPoint;
    kmMat4 transform = currentTransform();
    kmVec3 glCoord = {glPoint.x, glPoint.y, 0.0f};
    kmVec3 clipCoord;
    kmVec3TransformCoord(&clipCoord, &glCoord, &transform);

    const CCSize& size = m_obWinSizeInPoints;
    return CCPoint(static_cast<float>(size.width * (clipCoord.x * 0.5 + 0.5)),
                   static_cast<float>(size.height * (-clipCoord.y * 0.5 + 0.5)));
}

void CCDirector::setScheduler(CCScheduler* scheduler) { replaceRetained(m_pScheduler, scheduler); }

void CCDirector::setActionManager(CCActionManager* actionManager) {
    replaceRetained(m_pActionManager, actionManager);
}

void CCDirector::setTouchDispatcher(CCTouchDispatcher* touchDispatcher) {
    replaceRetained(m_pTouchDispatcher, touchDispatcher);
}

void CCDirector::setKeypadDispatcher(CCKeypadDispatcher* keypadDispatcher) {
    replaceRetained(m_pKeypadDispatcher, keypadDispatcher);
}

void CCDirector::setAccelerometer(CCAccelerometer* accelerometer) {
    if (m_pAccelerometer == accelerometer) return;
    delete m_pAccelerometer;
    m_pAccelerometer = accelerometer;
}

}  // namespace tarra
