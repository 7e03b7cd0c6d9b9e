/*
 * Draws a progress bar through one renderer node, either a plain sprite or a nine-slice sprite
 * made by uiimage, and swaps that node whenever nine-slice mode changes. Texture loads, size
 * changes and percent changes all pass through fitBarToSize and setPercent. The renderer's natural
 * size is kept in m_barRendererTextureSize and the full bar length in m_fTotalLength. The visible
 * part is a cropped texture rect in sprite mode or a shortened preferred size in nine-slice mode.
 * Direction only sets the anchor, the flip and which end positionBar pins, so the bar grows from
 * that end.
 */
#include "editor/UILoadingBar.h"

#include "controls/CCScale9Sprite.h"
#include "editor/UIImageRenderer.h"
#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"

namespace tarra::extension {

UILoadingBar::UILoadingBar() = default;
UILoadingBar::~UILoadingBar() = default;

UILoadingBar* UILoadingBar::create() { return ccCreateInitialised<UILoadingBar>(); }

// The renderer starts as a plain sprite anchored at its left middle, which matches the default
// left direction.
void UILoadingBar::initRenderer() {
    UIWidget::initRenderer();
    m_pBarRenderer = CCSprite::create();
    getContainerNode()->addChild(m_pBarRenderer, 0);
    m_pBarRenderer->setAnchorPoint(CCPoint(0.0f, 0.5f));
}

// Any direction other than left or right leaves the anchor and flip unchanged. Only the sprite
// renderer is flipped; a nine-slice renderer gets the anchor alone.
void UILoadingBar::applyDirectionLook() {
    if (m_nBarType == LOADINGBAR_TYPE_LEFT) {
        m_pBarRenderer->setAnchorPoint(CCPoint(0.0f, 0.5f));
    } else if (m_nBarType == LOADINGBAR_TYPE_RIGHT) {
        m_pBarRenderer->setAnchorPoint(CCPoint(1.0f, 0.5f));
    } else {
        return;
    }
    if (!m_bScale9Enabled) {
        static_cast<CCSprite*>(m_pBarRenderer)->setFlipX(m_nBarType == LOADINGBAR_TYPE_RIGHT);
    }
}

// Pins the anchored end half the total length from the container origin, so a length of 200 puts a
// left bar at x -100 and a right bar at x 100. Other directions leave the position alone.
void UILoadingBar::positionBar() {
    if (m_nBarType == LOADINGBAR_TYPE_LEFT) {
        m_pBarRenderer->setPosition(CCPoint(-m_fTotalLength * 0.5f, 0.0f));
    } else if (m_nBarType == LOADINGBAR_TYPE_RIGHT) {
        m_pBarRenderer->setPosition(CCPoint(m_fTotalLength * 0.5f, 0.0f));
    }
}

// Setting the same direction does nothing. Otherwise the anchor is changed before the bar is
// moved, so positionBar places the new anchored end.
void UILoadingBar::setDirection(int direction) {
    if (m_nBarType == direction) {
        return;
    }
    m_nBarType = direction;
    applyDirectionLook();
    positionBar();
}

// An empty name keeps the current texture. The renderer's new content size becomes the reference
// size for cropping and stretching, so it must be read before fitBarToSize runs.
void UILoadingBar::loadTexture(const char* texture, TextureResType texType) {
    if (uiimage::isEmptyName(texture)) {
        return;
    }
    m_eRenderBarTexType = texType;
    m_strTextureFile = texture;
    uiimage::load(m_pBarRenderer, m_bScale9Enabled, texture, texType, getColor(), getOpacity(), m_capInsets);
    m_barRendererTextureSize = m_pBarRenderer->getContentSize();
    applyDirectionLook();
    fitBarToSize();
}

// Switching mode replaces the renderer node, reloads the remembered texture into the new node and
// adds it back. Nine-slice mode needs an explicit size, so ignore-size is forced off and its
// earlier value is kept in m_bPrevIgnoreSize. That value is restored when the mode is switched
// off.
void UILoadingBar::setScale9Enabled(bool enabled) {
    if (m_bScale9Enabled == enabled) {
        return;
    }
    m_bScale9Enabled = enabled;
    getContainerNode()->removeChild(m_pBarRenderer, true);
    m_pBarRenderer = uiimage::createRenderer(enabled);
    loadTexture(m_strTextureFile.c_str(), m_eRenderBarTexType);
    getContainerNode()->addChild(m_pBarRenderer, 0);
    if (enabled) {
        bool ignoreBefore = isIgnoreSize();
        setIgnoreSize(false);
        // setIgnoreSize(false) has just overwritten m_bPrevIgnoreSize, so the value read before
        // the call is put back.
        m_bPrevIgnoreSize = ignoreBefore;
    } else {
        setIgnoreSize(m_bPrevIgnoreSize);
    }
    // Applies the stored insets to the new renderer when it is nine-slice.
    setCapInsets(m_capInsets);
}

void UILoadingBar::setCapInsets(const CCRect& capInsets) {
    m_capInsets = capInsets;
    if (m_bScale9Enabled) {
        static_cast<CCScale9Sprite*>(m_pBarRenderer)->setCapInsets(capInsets);
    }
}

// In nine-slice mode a request to ignore the size is refused. Every accepted value is also stored
// as the value to restore later.
void UILoadingBar::setIgnoreSize(bool ignore) {
    if (m_bScale9Enabled && ignore) {
        return;
    }
    UIWidget::setIgnoreSize(ignore);
    m_bPrevIgnoreSize = ignore;
}

// A percent outside 0..100 is dropped. Any percent is also dropped while the bar has no length
// yet, and then m_nPercent keeps its old value. In sprite mode the texture rect is cut to that
// share of the reference width, so a width of 200 at 30 percent shows a rect 60 wide.
void UILoadingBar::setPercent(int percent) {
    if (percent < 0 || percent > 100) {
        return;
    }
    if (m_fTotalLength <= 0.0f) {
        return;
    }
    m_nPercent = percent;
    const float res = static_cast<float>(percent / 100.0);
    if (m_bScale9Enabled) {
        setScale9Scale();
        return;
    }
    auto* sprite = static_cast<CCSprite*>(m_pBarRenderer);
    // A frame from a sprite sheet is cropped in place, keeping its position in the sheet.
    float x = 0.0f;
    float y = 0.0f;
    // The frame origin is truncated toward zero to whole units before it is reused.
    if (m_eRenderBarTexType == TEX_TYPE_PLIST) {
        const CCRect& rect = sprite->getTextureRect();
        x = static_cast<float>(static_cast<int>(rect.origin.x));
        y = static_cast<float>(static_cast<int>(rect.origin.y));
    }
    sprite->setTextureRect(
        CCRect(x, y, m_barRendererTextureSize.width * res, m_barRendererTextureSize.height));
}

// The width is the percent of the full length: 40 percent of 250 gives a preferred width of 100,
// with the height taken from the widget.
void UILoadingBar::setScale9Scale() {
    const float width = static_cast<float>(m_nPercent) / 100.0f * m_fTotalLength;
    static_cast<CCScale9Sprite*>(m_pBarRenderer)->setPreferredSize(CCSize(width, m_size.height));
}

void UILoadingBar::onSizeChanged() { fitBarToSize(); }

// With ignore-size on, sprite mode makes the widget take the texture size at scale 1, and
// nine-slice mode returns with nothing changed. With ignore-size off, the length is the widget
// width and the renderer is sized to the widget. A texture with a zero or negative side gets scale
// 1 and is not repositioned.
void UILoadingBar::fitBarToSize() {
    if (isIgnoreSize()) {
        if (m_bScale9Enabled) {
            return;
        }
        m_fTotalLength = m_barRendererTextureSize.width;
        m_pBarRenderer->setScale(1.0f);
        m_size = m_barRendererTextureSize;
    } else {
        m_fTotalLength = m_size.width;
        if (m_bScale9Enabled) {
            setScale9Scale();
        } else {
            if (m_barRendererTextureSize.width <= 0.0f || m_barRendererTextureSize.height <= 0.0f) {
                m_pBarRenderer->setScale(1.0f);
                return;
            }
            uiimage::stretch(m_pBarRenderer, m_barRendererTextureSize, m_size);
        }
    }
    positionBar();
}

CCNode* UILoadingBar::getRenderer() { return m_pBarRenderer; }

// Reports the renderer's reference size, not the widget size.
CCSize UILoadingBar::getContentSize() { return m_barRendererTextureSize; }

const char* UILoadingBar::getDescription() const { return "LoadingBar"; }

UIWidget* UILoadingBar::newCloneInstance() { return UILoadingBar::create(); }

// The mode is switched before the texture is loaded, so the texture goes into a renderer of the
// right kind. The percent is applied last, so it is cut against the length fitted to the new
// texture.
void UILoadingBar::copyKindProperties(UIWidget* model) {
    auto* source = dynamic_cast<UILoadingBar*>(model);
    if (source == nullptr) {
        return;
    }
    m_bPrevIgnoreSize = source->m_bPrevIgnoreSize;
    setScale9Enabled(source->m_bScale9Enabled);
    loadTexture(source->m_strTextureFile.c_str(), source->m_eRenderBarTexType);
    setCapInsets(source->m_capInsets);
    setPercent(source->m_nPercent);
}

}  // namespace tarra::extension
