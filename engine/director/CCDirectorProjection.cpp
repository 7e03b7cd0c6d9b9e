// The director's view of the screen: projections, GL defaults, sizes and the statistics.
#include <cstdio>

#include "director/CCDirector.h"
#include "director/ccFPSImages.h"
#include "labels/CCLabelAtlas.h"
#include "math/GL/matrix.h"
#include "math/mat4.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "platform/linux/CCEGLView.h"
#include "renderer/CCGL.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureCache.h"
#include "renderer/ccGLStateCache.h"

namespace tarra {

namespace {

// The texture cache key for the digits texture, which lets createStatsLabel remove the old texture
// before adding a new one.
const char* const kFPSImagesKey = "cc_fps_images";

// A statistics label over the digits texture: 12 x 32 cells from '.', at the given scale,
// whatever the content scale factor. Retained by the caller; null when it cannot be made.
CCLabelAtlas* createStatsLabelAtlas(const char* text, CCTexture2D* texture, float scale) {
    CCLabelAtlas* label = new CCLabelAtlas();
    label->setIgnoreContentScaleFactor(true);
    if (!label->initWithString(text, texture, 12, 32, '.')) {
        // A failed init releases the label, so the caller gets null.
        label->release();
        return nullptr;
    }
    label->setScale(scale);
    return label;
}

}  // namespace

void CCDirector::setProjection(ccDirectorProjection projection) {
    CCSize size = m_obWinSizeInPoints;
    // The viewport is set from the window size before either matrix is built.
    setViewport();

    switch (projection) {
        case kCCDirectorProjection2D: {
            kmGLMatrixMode(KM_GL_PROJECTION);
            kmGLLoadIdentity();
            kmMat4 orthoMatrix;
            // An orthographic projection over the window in points, from (0,0) at the bottom left
            // to (width,height) at the top right, with depth from -1024 to 1024.
            kmMat4OrthographicProjection(&orthoMatrix, 0, size.width, 0, size.height, -1024, 1024);
            kmGLMultMatrix(&orthoMatrix);
            kmGLMatrixMode(KM_GL_MODELVIEW);
            kmGLLoadIdentity();
            break;
        }
        case kCCDirectorProjection3D: {
            // On a window 320 points high, the eye sits about 276.7 points from the z = 0 plane.
            float zeye = getZEye();
            kmMat4 matrixPerspective, matrixLookup;
            kmGLMatrixMode(KM_GL_PROJECTION);
            kmGLLoadIdentity();
            // A 60-degree field of view with the far plane at twice the eye distance, so the z = 0
            // plane lies inside the depth range.
            kmMat4PerspectiveProjection(&matrixPerspective, 60, size.width / size.height, 0.1f, zeye * 2);
            kmGLMultMatrix(&matrixPerspective);

            kmGLMatrixMode(KM_GL_MODELVIEW);
            kmGLLoadIdentity();
            // The eye looks straight down -z at the window centre, with y up.
            kmVec3 eye = {size.width / 2, size.height / 2, zeye};
            kmVec3 center = {size.width / 2, size.height / 2, 0.0f};
            kmVec3 up = {0.0f, 1.0f, 0.0f};
            kmMat4LookAt(&matrixLookup, &eye, &center, &up);
            kmGLMultMatrix(&matrixLookup);
            break;
        }
        case kCCDirectorProjectionCustom:
            // Without a delegate, the custom projection leaves the matrices as they were.
            if (m_pProjectionDelegate) m_pProjectionDelegate->applyProjection();
            break;
        default:
            break;
    }

    // Recorded whichever case ran, so setGLDefaultValues and reshapeProjection re-apply this
    // projection.
    m_eProjection = projection;
    ccSetProjectionMatrixDirty();
}

float CCDirector::getZEye() const { return m_obWinSizeInPoints.height / 1.1566f; }

void CCDirector::setViewport() {
    if (m_pobOpenGLView) {
        m_pobOpenGLView->setViewPortInPoints(0, 0, m_obWinSizeInPoints.width, m_obWinSizeInPoints.height);
    }
}

// Called when the view is set or its design size changes.
void CCDirector::setGLDefaultValues() {
    setAlphaBlending(true);
    setDepthTest(false);
    setProjection(m_eProjection);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void CCDirector::setAlphaBlending(bool on) {
    if (on) {
        // Premultiplied-alpha blending: the source is added as it is, and the destination is
        // scaled by one minus the source alpha.
        ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        // The source replaces the destination.
        ccGLBlendFunc(GL_ONE, GL_ZERO);
    }
}

void CCDirector::setDepthTest(bool on) {
    if (on) {
        glClearDepth(1.0f);
        glEnable(GL_DEPTH_TEST);
        // LEQUAL lets a fragment at the same depth as the stored one pass.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

void CCDirector::reshapeProjection(const CCSize& newWindowSize) {
    if (!m_pobOpenGLView) return;
    // Without a view, nothing changes here.
    m_obWinSizeInPoints =
        CCSize(newWindowSize.width * m_fContentScaleFactor, newWindowSize.height * m_fContentScaleFactor);
    setProjection(m_eProjection);
}

CCSize CCDirector::getVisibleSize() {
    // Zero size and zero origin are returned when there is no view.
    return m_pobOpenGLView ? m_pobOpenGLView->getVisibleSize() : CCSizeZero;
}

CCPoint CCDirector::getVisibleOrigin() {
    return m_pobOpenGLView ? m_pobOpenGLView->getVisibleOrigin() : CCPointZero;
}

void CCDirector::setContentScaleFactor(float scaleFactor) {
    // An unchanged factor skips rebuilding the labels.
    if (scaleFactor == m_fContentScaleFactor) return;
    m_fContentScaleFactor = scaleFactor;
    createStatsLabel();
}

void CCDirector::getFPSImageData(const unsigned char** data, unsigned int* length) {
    *data = cc_fps_images_png;
    *length = cc_fps_images_len;
}

void CCDirector::createStatsLabel() {
    // Old labels and their cached texture are dropped before rebuilding, so the digits image is
    // decoded again.
    if (m_pFPSLabel && m_pSPFLabel) {
        CC_SAFE_RELEASE_NULL(m_pFPSLabel);
        CC_SAFE_RELEASE_NULL(m_pSPFLabel);
        CC_SAFE_RELEASE_NULL(m_pDrawsLabel);
        CCTextureCache::sharedTextureCache()->removeTextureForKey(kFPSImagesKey);
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }

    CCTexture2DPixelFormat currentFormat = CCTexture2D::defaultAlphaPixelFormat();
    // The digits texture is made as RGBA4444. The previous default is restored on both paths out.
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);

    const unsigned char* data = nullptr;
    unsigned int length = 0;
    getFPSImageData(&data, &length);
    CCImage* image = new CCImage();
    if (!image->initWithImageData(data, static_cast<int>(length))) {
        CCLog("CCDirector: cannot decode the statistics digits image");
        image->release();
        CCTexture2D::setDefaultAlphaPixelFormat(currentFormat);
        return;
    }
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImageFromCCImage(image, kFPSImagesKey);
    image->release();

    // The labels scale with the design height: a height of 640 points gives a factor of 2.
    float factor = m_pobOpenGLView ? m_pobOpenGLView->getDesignResolutionSize().height / 320.0f : 1.0f;
    // If the texture cannot be added, the labels stay null and showStats skips them.
    if (texture) {
        m_pFPSLabel = createStatsLabelAtlas("00.0", texture, factor);
        m_pSPFLabel = createStatsLabelAtlas("0.000", texture, factor);
        m_pDrawsLabel = createStatsLabelAtlas("000", texture, factor);
    }
    CCTexture2D::setDefaultAlphaPixelFormat(currentFormat);

    CCPoint origin = getVisibleOrigin();
    // Stacked up from the visible origin: draw calls at 34 x factor, seconds per frame at 17 x
    // factor, and the frame rate at the bottom.
    if (m_pDrawsLabel) m_pDrawsLabel->setPosition(origin + CCPoint(0, 34 * factor));
    if (m_pSPFLabel) m_pSPFLabel->setPosition(origin + CCPoint(0, 17 * factor));
    if (m_pFPSLabel) m_pFPSLabel->setPosition(origin);
}

const char* CCDirector::statsText(ccStatsValue which, double value) {
    // Longer texts are cut to the buffer: the labels show at most 9 characters.
    int length = 0;
    switch (which) {
        case kCCStatsSecondsPerFrame:
            length = snprintf(m_pszFPS, kStatsTextSize, "%.3f", value);
            break;
        case kCCStatsFrameRate:
            length = snprintf(m_pszFPS, kStatsTextSize, "%.1f", value);
            break;
        case kCCStatsDraws:
            // The draw count is truncated to an integer and padded to four places: 7 becomes "
            // 7".
            length = snprintf(m_pszFPS, kStatsTextSize, "%4lu", static_cast<unsigned long>(value));
            break;
    }
    // A formatting error yields an empty string.
    if (length < 0) m_pszFPS[0] = '\0';
    return m_pszFPS;
}

void CCDirector::showStats() {
    m_uFrames++;
    m_fAccumDt += m_fDeltaTime;

    if (m_bDisplayStats && m_pFPSLabel && m_pSPFLabel && m_pDrawsLabel) {
        // Frames and time build up every frame, but the labels are refreshed only once more than
        // half a second has gathered.
        if (m_fAccumDt > 0.5f) {
            m_pSPFLabel->setString(statsText(kCCStatsSecondsPerFrame, m_fSecondsPerFrame));

            // The rate over that window: 31 frames in 0.52 s gives about 59.6.
            m_fFrameRate = m_uFrames / m_fAccumDt;
            m_uFrames = 0;
            m_fAccumDt = 0;

            m_pFPSLabel->setString(statsText(kCCStatsFrameRate, m_fFrameRate));
            m_pDrawsLabel->setString(statsText(kCCStatsDraws, g_uNumberOfDraws));
        }
        m_pDrawsLabel->visit();
        m_pFPSLabel->visit();
        m_pSPFLabel->visit();
    }

    // Reset whether or not the labels were drawn, so each shown count covers one frame.
    g_uNumberOfDraws = 0;
}

}  // namespace tarra
