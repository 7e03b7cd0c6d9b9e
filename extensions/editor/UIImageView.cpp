/*
 * Implements the image widget. initRenderer puts a plain sprite into the container node.
 * loadTexture records the file and type, loads them through the shared uiimage helpers and refits
 * the picture. setScale9Enabled swaps the renderer for the other kind and replays the recorded
 * file into it. While nine-slice mode is on, the sprite-only calls (texture rect, flips) are
 * skipped. Separately, a double-click state machine is fed by the touch overrides and advanced
 * only when the owner calls checkDoubleClick each step.
 */
#include "editor/UIImageView.h"

#include "controls/CCScale9Sprite.h"
#include "editor/UIImageRenderer.h"
#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"

namespace tarra::extension {

namespace {
// Time, in the unit of the steps given to checkDoubleClick, after which a second touch no longer
// counts as a double click.
constexpr float kDoubleClickWindow = 200.0f;
}  // namespace

UIImageView::UIImageView() = default;
UIImageView::~UIImageView() = default;

UIImageView* UIImageView::create() { return ccCreateInitialised<UIImageView>(); }

void UIImageView::initRenderer() {
    UIWidget::initRenderer();
    // Starts as a plain sprite to match the false default of m_bScale9Enabled; setScale9Enabled
    // replaces it when the mode changes.
    m_pImageRenderer = CCSprite::create();
    getContainerNode()->addChild(m_pImageRenderer);
}

void UIImageView::loadTexture(const char* fileName, TextureResType texType) {
    if (uiimage::isEmptyName(fileName)) {
        return;
    }
    // File and type are stored before loading so that setScale9Enabled and cloning can replay them
    // into a fresh renderer.
    m_textureFile = fileName;
    m_imageTexType = texType;
    uiimage::load(m_pImageRenderer, m_bScale9Enabled, fileName, texType, getColor(), getOpacity(),
                  m_capInsets);
    // The natural size after loading is what ignore-size gives the widget and what getContentSize
    // answers.
    m_imageTextureSize = m_pImageRenderer->getContentSize();
    updateAnchorPoint();
    fitImageToSize();
}

void UIImageView::setTextureRect(const CCRect& rect) {
    // Only a plain sprite has a texture rect; in nine-slice mode the call does nothing.
    if (!m_bScale9Enabled) {
        static_cast<CCSprite*>(m_pImageRenderer)->setTextureRect(rect);
    }
}

void UIImageView::setScale9Enabled(bool able) {
    if (m_bScale9Enabled == able) {
        return;
    }
    m_bScale9Enabled = able;
    // The old renderer is removed with cleanup. The new one is loaded before it is added; an empty
    // recorded name makes loadTexture return early, so the new renderer stays empty.
    getContainerNode()->removeChild(m_pImageRenderer, true);
    m_pImageRenderer = uiimage::createRenderer(able);
    loadTexture(m_textureFile.c_str(), m_imageTexType);
    getContainerNode()->addChild(m_pImageRenderer);
    // Entering nine-slice mode forces ignore-size off. The earlier setting is read first because
    // setIgnoreSize(false) overwrites m_bPrevIgnoreSize. Leaving the mode restores it: with ignore
    // on, enabling nine-slice makes the picture follow the widget size, and disabling turns ignore
    // back on.
    if (able) {
        bool ignoreBefore = isIgnoreSize();
        setIgnoreSize(false);
        m_bPrevIgnoreSize = ignoreBefore;
    } else {
        setIgnoreSize(m_bPrevIgnoreSize);
    }
    // Reapplies the stored insets to the new renderer; for a plain sprite they are only kept in
    // m_capInsets.
    setCapInsets(m_capInsets);
}

void UIImageView::setCapInsets(const CCRect& capInsets) {
    m_capInsets = capInsets;
    if (m_bScale9Enabled) {
        static_cast<CCScale9Sprite*>(m_pImageRenderer)->setCapInsets(capInsets);
    }
}

void UIImageView::setIgnoreSize(bool ignore) {
    // A nine-slice picture is always stretched to the widget size.
    if (m_bScale9Enabled && ignore) {
        return;
    }
    UIWidget::setIgnoreSize(ignore);
    // Records the last accepted setting so that leaving nine-slice mode can restore it.
    m_bPrevIgnoreSize = ignore;
}

void UIImageView::setAnchorPoint(const CCPoint& pt) {
    UIWidget::setAnchorPoint(pt);
    m_pImageRenderer->setAnchorPoint(pt);
}

void UIImageView::setFlipX(bool flipX) {
    if (!m_bScale9Enabled) {
        static_cast<CCSprite*>(m_pImageRenderer)->setFlipX(flipX);
    }
}

void UIImageView::setFlipY(bool flipY) {
    if (!m_bScale9Enabled) {
        static_cast<CCSprite*>(m_pImageRenderer)->setFlipY(flipY);
    }
}

bool UIImageView::isFlipX() {
    // A nine-slice renderer always reports no flip.
    return !m_bScale9Enabled && static_cast<CCSprite*>(m_pImageRenderer)->isFlipX();
}

bool UIImageView::isFlipY() {
    return !m_bScale9Enabled && static_cast<CCSprite*>(m_pImageRenderer)->isFlipY();
}

bool UIImageView::onTouchBegan(const CCPoint& touchPoint) {
    bool result = UIWidget::onTouchBegan(touchPoint);
    // Each touch begin reopens the window and counts one more click. A single release is not
    // reported here but later, by checkDoubleClick.
    if (m_bDoubleClickEnabled) {
        m_fClickTimeInterval = 0.0f;
        m_bStartCheckDoubleClick = true;
        ++m_nClickCount;
        m_bTouchRelease = false;
    }
    return result;
}

void UIImageView::onTouchEnded(const CCPoint& touchPoint) {
    if (!m_bDoubleClickEnabled) {
        UIWidget::onTouchEnded(touchPoint);
        return;
    }
    // A second touch inside the window fires doubleClickEvent at once. A first touch only marks
    // the release for checkDoubleClick. In this mode the base touch-ended handling is skipped.
    if (m_nClickCount >= 2) {
        doubleClickEvent();
        m_nClickCount = 0;
        m_bStartCheckDoubleClick = false;
    } else {
        m_bTouchRelease = true;
    }
}

void UIImageView::checkDoubleClick(float dt) {
    if (m_bStartCheckDoubleClick) {
        m_fClickTimeInterval += dt;
        // Once the window reaches kDoubleClickWindow, one pending click is dropped and the window
        // closes. For example, steps of 16 close it on the 13th step, at 208.
        if (m_fClickTimeInterval >= kDoubleClickWindow && m_nClickCount > 0) {
            m_fClickTimeInterval = 0.0f;
            --m_nClickCount;
            m_bStartCheckDoubleClick = false;
        }
    } else if (m_nClickCount <= 1 && m_bTouchRelease) {
        // Runs on a step after the window closed with a release pending. So a single click is
        // reported only after no second touch came within the window.
        releaseUpEvent();
        m_fClickTimeInterval = 0.0f;
        m_nClickCount = 0;
        m_bTouchRelease = false;
    }
}

void UIImageView::onSizeChanged() { fitImageToSize(); }

void UIImageView::fitImageToSize() {
    // Under ignore-size a plain sprite goes back to scale 1 and gives the widget its natural size.
    // A nine-slice renderer is left alone, since setIgnoreSize refuses ignore-size in that mode.
    if (isIgnoreSize()) {
        if (!m_bScale9Enabled) {
            m_pImageRenderer->setScale(1.0f);
            m_size = m_imageTextureSize;
        }
        return;
    }
    if (m_bScale9Enabled) {
        // A nine-slice picture is resized through its preferred size instead of being scaled.
        static_cast<CCScale9Sprite*>(m_pImageRenderer)->setPreferredSize(m_size);
        return;
    }
    // A plain sprite is scaled on each axis by widget size over natural size.
    uiimage::stretch(m_pImageRenderer, m_pImageRenderer->getContentSize(), m_size);
}

CCNode* UIImageView::getRenderer() { return m_pImageRenderer; }

// Answers the picture's natural size, not the widget size.
CCSize UIImageView::getContentSize() { return m_imageTextureSize; }

const char* UIImageView::getDescription() const { return "ImageView"; }

UIWidget* UIImageView::newCloneInstance() { return UIImageView::create(); }

void UIImageView::copyKindProperties(UIWidget* model) {
    auto* source = dynamic_cast<UIImageView*>(model);
    if (source == nullptr) {
        return;
    }
    // Copied first so that setScale9Enabled, when it leaves nine-slice mode, restores the model's
    // saved ignore-size.
    m_bPrevIgnoreSize = source->m_bPrevIgnoreSize;
    // setScale9Enabled reloads only this widget's own recorded file, which a fresh clone lacks, so
    // the model's file is loaded explicitly on the next line.
    setScale9Enabled(source->m_bScale9Enabled);
    loadTexture(source->m_textureFile.c_str(), source->m_imageTexType);
    setCapInsets(source->m_capInsets);
}

}  // namespace tarra::extension
