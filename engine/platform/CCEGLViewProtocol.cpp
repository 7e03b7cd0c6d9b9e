/*
 * Maps between the window frame and the game's design resolution, and turns platform touch reports
 * into CCTouch objects. setDesignResolutionSize derives the two scales and a centred viewport from
 * the frame size and policy, and the visible-area getters, pointsToFrame, getScissorRect and
 * toViewCoordinates convert with those values. Touches live in five file-wide slots: begin claims
 * a slot for a platform identifier, move and end find it by identifier, and end or cancel frees
 * it. The slot number becomes the touch's id.
 */
#include "platform/CCEGLViewProtocol.h"

#include <cmath>
#include <cstring>

#include "base/CCSet.h"
#include "director/CCDirector.h"
#include "director/CCTouch.h"
#include "director/EGLTouchDelegate.h"
#include "renderer/CCGL.h"

namespace tarra {

namespace {

// Touch bookkeeping shared by every view (there is one): the live touch of each slot, the mask of
// slots in use and the platform identifier that holds each slot. Five entries are scanned in place
// of an identifier dictionary, so a touch report allocates nothing but its touch.
CCTouch* s_pTouches[kCCMaxTouches] = {};
unsigned int s_indexBitsUsed = 0;
int s_touchIds[kCCMaxTouches] = {};

// Claims and returns the lowest free slot, or -1 when all five are taken; for example a mask of
// 0b01011 yields 2 and becomes 0b01111.
int getUnUsedIndex() {
    for (int i = 0; i < kCCMaxTouches; ++i) {
        if (!(s_indexBitsUsed & (1u << i))) {
            s_indexBitsUsed |= 1u << i;
            return i;
        }
    }
    return -1;
}

void removeUsedIndexBit(int index) {
    if (index < 0 || index >= kCCMaxTouches) return;
    s_indexBitsUsed &= ~(1u << index);
}

// The slot that the platform identifier holds, or -1.
int slotOfId(int id) {
    for (int i = 0; i < kCCMaxTouches; ++i) {
        // Only slots in use are matched, so an identifier left behind in a freed slot never
        // matches.
        if ((s_indexBitsUsed & (1u << i)) && s_touchIds[i] == id) return i;
    }
    return -1;
}

}  // namespace

CCEGLViewProtocol::CCEGLViewProtocol() = default;

CCEGLViewProtocol::~CCEGLViewProtocol() = default;

const CCSize& CCEGLViewProtocol::getFrameSize() const { return m_obScreenSize; }

void CCEGLViewProtocol::setFrameSize(float width, float height) {
    m_obScreenSize = CCSize(width, height);
    m_obDesignResolutionSize = m_obScreenSize;
}

const CCSize& CCEGLViewProtocol::getDesignResolutionSize() const { return m_obDesignResolutionSize; }

CCSize CCEGLViewProtocol::getVisibleSize() const {
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        // With NoBorder the frame shows only part of the design area: a 1024x768 frame at scale
        // 2.4 shows 426.67x320 points.
        return CCSize(m_obScreenSize.width / m_fScaleX, m_obScreenSize.height / m_fScaleY);
    }
    return m_obDesignResolutionSize;
}

CCPoint CCEGLViewProtocol::getVisibleOrigin() const {
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        return CCPoint((m_obDesignResolutionSize.width - m_obScreenSize.width / m_fScaleX) / 2,
                       (m_obDesignResolutionSize.height - m_obScreenSize.height / m_fScaleY) / 2);
    }
    return CCPointZero;
}

void CCEGLViewProtocol::setDesignResolutionSize(float width, float height, int resolutionPolicy) {
    // A zero dimension leaves sizes, scales, viewport and policy as they were, and the director is
    // not told.
    if (width == 0.0f || height == 0.0f) return;

    m_obDesignResolutionSize = CCSize(width, height);
    m_fScaleX = m_obScreenSize.width / m_obDesignResolutionSize.width;
    m_fScaleY = m_obScreenSize.height / m_obDesignResolutionSize.height;

    // Any other policy, ExactFit included, keeps the two scales apart so the design area stretches
    // over the whole frame.
    if (resolutionPolicy == kResolutionNoBorder) {
        // Example: frame 1024x768 and design 480x320 give scales 2.133 and 2.4; NoBorder takes 2.4
        // for both, ShowAll 2.133.
        m_fScaleX = m_fScaleY = m_fScaleY > m_fScaleX ? m_fScaleY : m_fScaleX;
    } else if (resolutionPolicy == kResolutionShowAll) {
        m_fScaleX = m_fScaleY = m_fScaleX > m_fScaleY ? m_fScaleY : m_fScaleX;
    } else if (resolutionPolicy == kResolutionFixedHeight) {
        m_fScaleX = m_fScaleY;
        // At scale 2.4 the design width becomes ceil(1024 / 2.4) = 427 points.
        m_obDesignResolutionSize.width = std::ceil(m_obScreenSize.width / m_fScaleX);
    } else if (resolutionPolicy == kResolutionFixedWidth) {
        m_fScaleY = m_fScaleX;
        m_obDesignResolutionSize.height = std::ceil(m_obScreenSize.height / m_fScaleY);
    }

    float viewPortW = m_obDesignResolutionSize.width * m_fScaleX;
    float viewPortH = m_obDesignResolutionSize.height * m_fScaleY;
    // The viewport is centred in the frame and may start at a negative offset: the NoBorder
    // example gives 1152x768 at (-64, 0).
    m_obViewPortRect = CCRect((m_obScreenSize.width - viewPortW) / 2, (m_obScreenSize.height - viewPortH) / 2,
                              viewPortW, viewPortH);
    m_eResolutionPolicy = resolutionPolicy;

    // The director is told only after every value, the policy included, is in place.
    CCDirector::sharedDirector()->viewDesignResolutionChanged(getDesignResolutionSize());
}

void CCEGLViewProtocol::setTouchDelegate(EGLTouchDelegate* delegate) { m_pDelegate = delegate; }

CCEGLViewProtocol::IntRect CCEGLViewProtocol::pointsToFrame(float x, float y, float w, float h,
                                                            float zoom) const {
    // Zoom scales both the point values and the viewport origin; the casts truncate toward zero,
    // so 10.9 becomes 10.
    return IntRect{static_cast<int>(x * m_fScaleX * zoom + m_obViewPortRect.origin.x * zoom),
                   static_cast<int>(y * m_fScaleY * zoom + m_obViewPortRect.origin.y * zoom),
                   static_cast<int>(w * m_fScaleX * zoom), static_cast<int>(h * m_fScaleY * zoom)};
}

void CCEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h) {
    IntRect r = pointsToFrame(x, y, w, h, 1.0f);
    glViewport(r.x, r.y, r.w, r.h);
}

void CCEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h) {
    IntRect r = pointsToFrame(x, y, w, h, 1.0f);
    glScissor(r.x, r.y, r.w, r.h);
}

bool CCEGLViewProtocol::isScissorEnabled() { return glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE; }

CCRect CCEGLViewProtocol::getScissorRect() {
    GLfloat params[4] = {};
    glGetFloatv(GL_SCISSOR_BOX, params);
    // Reverses pointsToFrame at zoom 1 on the box GL reports, so the result is in design points.
    return CCRect((params[0] - m_obViewPortRect.origin.x) / m_fScaleX,
                  (params[1] - m_obViewPortRect.origin.y) / m_fScaleY, params[2] / m_fScaleX,
                  params[3] / m_fScaleY);
}

void CCEGLViewProtocol::setViewName(const char* viewName) {
    // A null or empty name keeps the previous one; longer names are cut to 49 characters.
    if (viewName && viewName[0] != '\0') {
        strncpy(m_szViewName, viewName, sizeof(m_szViewName) - 1);
        m_szViewName[sizeof(m_szViewName) - 1] = '\0';
    }
}

CCPoint CCEGLViewProtocol::toViewCoordinates(float x, float y) const {
    // Example: with the viewport at (-64, 0) and scale 2.4, frame x 512 becomes (512 + 64) / 2.4 =
    // 240.
    return CCPoint((x - m_obViewPortRect.origin.x) / m_fScaleX, (y - m_obViewPortRect.origin.y) / m_fScaleY);
}

void CCEGLViewProtocol::handleTouchesBegin(int count, int ids[], float xs[], float ys[]) {
    // Nobody to tell yet: the report is dropped rather than leaving slots taken by touches that
    // no handler ever saw begin.
    if (!m_pDelegate) return;

    CCSet set;
    for (int i = 0; i < count; ++i) {
        // An identifier repeated within one report is caught here too, because its first
        // occurrence has already taken a slot.
        if (slotOfId(ids[i]) >= 0) continue;  // already down: it does not begin again
        int slot = getUnUsedIndex();
        if (slot < 0) continue;  // a sixth simultaneous touch is ignored

        // The slot holds this reference until end or cancel releases it.
        CCTouch* touch = new CCTouch();
        s_pTouches[slot] = touch;
        s_touchIds[slot] = ids[i];
        CCPoint p = toViewCoordinates(xs[i], ys[i]);
        touch->setTouchInfo(slot, p.x, p.y);
        set.addObject(touch);
    }
    if (set.count() == 0) return;
    m_pDelegate->touchesBegan(&set, nullptr);
}

void CCEGLViewProtocol::handleTouchesMove(int count, int ids[], float xs[], float ys[]) {
    CCSet set;
    for (int i = 0; i < count; ++i) {
        int slot = slotOfId(ids[i]);
        if (slot < 0) continue;
        CCPoint p = toViewCoordinates(xs[i], ys[i]);
        s_pTouches[slot]->setTouchInfo(slot, p.x, p.y);
        set.addObject(s_pTouches[slot]);
    }
    if (set.count() == 0 || !m_pDelegate) return;
    m_pDelegate->touchesMoved(&set, nullptr);
}

void CCEGLViewProtocol::collectEndedTouches(int count, int ids[], float xs[], float ys[], CCSet& set) {
    for (int i = 0; i < count; ++i) {
        int slot = slotOfId(ids[i]);
        if (slot < 0) continue;
        CCTouch* touch = s_pTouches[slot];
        CCPoint p = toViewCoordinates(xs[i], ys[i]);
        touch->setTouchInfo(slot, p.x, p.y);
        set.addObject(touch);
        // The touch goes into the set before the slot drops its reference.
        touch->release();
        s_pTouches[slot] = nullptr;
        removeUsedIndexBit(slot);
    }
}

void CCEGLViewProtocol::handleTouchesEnd(int count, int ids[], float xs[], float ys[]) {
    CCSet set;
    collectEndedTouches(count, ids, xs, ys, set);
    // The slots are freed whether or not a delegate is set.
    if (set.count() == 0 || !m_pDelegate) return;
    m_pDelegate->touchesEnded(&set, nullptr);
}

void CCEGLViewProtocol::handleTouchesCancel(int count, int ids[], float xs[], float ys[]) {
    CCSet set;
    collectEndedTouches(count, ids, xs, ys, set);
    if (set.count() == 0 || !m_pDelegate) return;
    m_pDelegate->touchesCancelled(&set, nullptr);
}

}  // namespace tarra
