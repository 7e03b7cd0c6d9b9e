/*
 * Implements the container widget. Its renderer is a UIRectClippingNode sized to the widget.
 * Children get a layout parameter that matches the layout type when they are added or when the
 * type changes. doLayout places them in a line, top to bottom or left to right, or relative to the
 * layout's edges or a named sibling. A size change resizes the clip area and background nodes;
 * only a widget describing itself as plain "Layout" also refreshes its children and reruns the
 * layout. The background image and colour layers are optional renderer children at z-order -1 and
 * -2.
 */
#include "editor/UILayout.h"

#include <cstring>

#include "base/CCArray.h"
#include "controls/CCScale9Sprite.h"
#include "editor/UILayoutParameter.h"
#include "editor/UIRectClippingNode.h"
#include "editor/UIWidgetFinder.h"
#include "scene/CCLayerColor.h"
#include "scene/CCLayerGradient.h"
#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"

namespace tarra::extension {

namespace {
// Unchecked cast: every entry in the children array is taken to be a widget.
UIWidget* childAt(CCArray* children, unsigned int index) {
    return static_cast<UIWidget*>(children->objectAtIndex(index));
}

UILinearLayoutParameter* linearParameterOf(UIWidget* child) {
    // Null when the child has no linear parameter or holds one of another kind.
    return dynamic_cast<UILinearLayoutParameter*>(child->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
}

UIRelativeLayoutParameter* relativeParameterOf(UIWidget* child) {
    return dynamic_cast<UIRelativeLayoutParameter*>(child->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
}

void setRGBA(CCNode* node, const ccColor3B* color, const GLubyte* opacity) {
    // A null node or one without the colour protocol is skipped. A null colour or opacity pointer
    // leaves that value unchanged.
    auto* rgba = dynamic_cast<CCRGBAProtocol*>(node);
    if (!rgba) return;
    if (color) rgba->setColor(*color);
    if (opacity) rgba->setOpacity(*opacity);
}
}  // namespace

UILayout* UILayout::create() { return ccCreateInitialised<UILayout>(); }

UILayout::UILayout() { m_eWidgetType = WIDGET_TYPE_CONTAINER; }

UILayout::~UILayout() = default;

bool UILayout::init() {
    if (!UIWidget::init()) return false;
    // A layout always uses its set size. It starts at zero size with a lower-left anchor.
    setIgnoreSize(false);
    setSize(CCSize());
    setBright(true);
    setAnchorPoint(CCPoint(0.0f, 0.0f));
    return true;
}

// Does not call UIWidget::initRenderer. m_pRenderer is the clipping node itself, and children and
// backgrounds are added to it.
void UILayout::initRenderer() { m_pRenderer = UIRectClippingNode::create(); }

const char* UILayout::getDescription() const { return "Layout"; }

UIWidget* UILayout::newCloneInstance() { return UILayout::create(); }

// ---- clipping and hit testing

void UILayout::setClippingEnabled(bool enabled) {
    m_bClippingEnabled = enabled;
    // The flag is also kept here for isClippingEnabled and for cloning.
    static_cast<UIRectClippingNode*>(m_pRenderer)->setClippingEnabled(enabled);
}

bool UILayout::isClippingEnabled() { return m_bClippingEnabled; }

// Alternate name that forwards to setClippingEnabled.
void UILayout::setClippingEnable(bool enabled) { setClippingEnabled(enabled); }

bool UILayout::hitTest(const CCPoint& pt) {
    // The hit test runs in the renderer's own space against the widget size, edges included: a 100
    // by 50 layout takes local points from (0,0) to (100,50).
    CCPoint q = m_pRenderer->convertToNodeSpace(pt);
    return q.x >= 0.0f && q.x <= m_size.width && q.y >= 0.0f && q.y <= m_size.height;
}

// Answers the renderer's content size, not m_size.
CCSize UILayout::getContentSize() { return m_pRenderer->getContentSize(); }

// ---- children and layout parameters

void UILayout::supplyMissingLayoutParameter(UIWidget* child) {
    if (!child) return;
    // Adds a parameter only when the child lacks one of the kind the current type needs. A
    // parameter of the right kind is kept, and absolute layouts add nothing.
    switch (m_eLayoutType) {
        case LAYOUT_RELATIVE:
            if (!relativeParameterOf(child)) child->setLayoutParameter(UIRelativeLayoutParameter::create());
            break;
        case LAYOUT_LINEAR_VERTICAL:
        case LAYOUT_LINEAR_HORIZONTAL:
            if (!linearParameterOf(child)) child->setLayoutParameter(UILinearLayoutParameter::create());
            break;
        default:
            break;
    }
}

bool UILayout::addChild(UIWidget* child) {
    // The parameter is supplied before the child joins, so the first layout pass already finds it.
    supplyMissingLayoutParameter(child);
    return UIWidget::addChild(child);
}

void UILayout::setLayoutType(LayoutType type) {
    m_eLayoutType = type;
    // Does not run doLayout; children move on the next size change or explicit call.
    for (unsigned int i = 0; i < m_children->count(); ++i)
        supplyMissingLayoutParameter(childAt(m_children, i));
}

LayoutType UILayout::getLayoutType() const { return m_eLayoutType; }

void UILayout::onSizeChanged() {
    // The clip area follows the widget size for every subclass.
    static_cast<UIRectClippingNode*>(m_pRenderer)->setClippingSize(m_size);
    // Only a widget whose description is exactly "Layout" gets the child refresh and relayout.
    // Subclasses with another description get only the clipping and background updates here.
    if (std::strcmp(getDescription(), "Layout") == 0) {
        // Children recompute size and position against the new size before the layout pass places
        // them.
        for (unsigned int i = 0; i < m_children->count(); ++i)
            childAt(m_children, i)->updateSizeAndPosition();
        doLayout();
    }
    if (m_pBackGroundImage) {
        // The background image stays centred. A nine-slice image is resized; a plain one keeps its
        // natural size.
        m_pBackGroundImage->setPosition(CCPoint(m_size.width / 2.0f, m_size.height / 2.0f));
        if (m_bBackGroundScale9Enabled)
            static_cast<CCScale9Sprite*>(m_pBackGroundImage)->setPreferredSize(m_size);
    }
    // The colour layers cover the whole widget.
    if (m_pColorRender) m_pColorRender->setContentSize(m_size);
    if (m_pGradientRender) m_pGradientRender->setContentSize(m_size);
}

// ---- layout passes

void UILayout::doLayout() {
    // Absolute and unknown types leave the children where they are.
    switch (m_eLayoutType) {
        case LAYOUT_LINEAR_VERTICAL:
            doLinearVerticalLayout();
            break;
        case LAYOUT_LINEAR_HORIZONTAL:
            doLinearHorizontalLayout();
            break;
        case LAYOUT_RELATIVE:
            doRelativeLayout();
            break;
        default:
            break;
    }
}

void UILayout::doLinearVerticalLayout() {
    CCArray* children = getChildren();
    const CCSize layoutSize = getSize();
    // top is the next free line; it starts at the layout's height and moves down past each child
    // and its bottom margin.
    float top = layoutSize.height;
    for (unsigned int i = 0; i < children->count(); ++i) {
        UIWidget* child = childAt(children, i);
        UILinearLayoutParameter* parameter = linearParameterOf(child);
        // A child without a linear parameter is skipped and does not move top.
        if (!parameter) continue;
        const CCPoint ap = child->getAnchorPoint();
        const CCSize cs = child->getSize();
        const UIMargin& mg = parameter->getMargin();
        // Default gravity puts the child's left edge at x 0: anchor 0.5 and width 40 give x 20.
        float x = ap.x * cs.width;
        if (parameter->getGravity() == LINEAR_GRAVITY_RIGHT) {
            // Right gravity: layout width 200, child width 40, anchor 0.5 give 200 - 20 = 180,
            // which puts the right edge at 200.
            x = layoutSize.width - (1.0f - ap.x) * cs.width;
        } else if (parameter->getGravity() == LINEAR_GRAVITY_CENTER_HORIZONTAL) {
            // Centre gravity: anchor 0.5 gives 100 in a 200 wide layout. Anchor 0 gives 100 - 20 =
            // 80, so a 40 wide child spans 80 to 120.
            x = layoutSize.width / 2.0f - cs.width * (0.5f - ap.x);
        }
        // Puts the child's top edge on top: top 300, height 60 and anchor 0.5 give 270.
        float y = top - (1.0f - ap.y) * cs.height;
        // The left margin shifts the child right and the top margin shifts it down, whatever the
        // gravity, right gravity included.
        child->setPosition(CCPoint(x + mg.left, y - mg.top));
        // The next child starts below this one's bottom edge and bottom margin: bottom 240 with
        // margin 10 gives top 230.
        top = child->getBottomInParent() - mg.bottom;
    }
}

void UILayout::doLinearHorizontalLayout() {
    CCArray* children = getChildren();
    const CCSize layoutSize = getSize();
    // left is the next free column; it moves right past each child and its right margin.
    float left = 0.0f;
    for (unsigned int i = 0; i < children->count(); ++i) {
        UIWidget* child = childAt(children, i);
        UILinearLayoutParameter* parameter = linearParameterOf(child);
        if (!parameter) continue;
        const CCPoint ap = child->getAnchorPoint();
        const CCSize cs = child->getSize();
        const UIMargin& mg = parameter->getMargin();
        float x = left + ap.x * cs.width;
        // Default gravity puts the child's top edge at the layout top; bottom and centre gravity
        // replace y below.
        float y = layoutSize.height - (1.0f - ap.y) * cs.height;
        if (parameter->getGravity() == LINEAR_GRAVITY_BOTTOM) {
            // Bottom gravity puts the bottom edge at 0, and the top margin is still subtracted
            // afterwards.
            y = ap.y * cs.height;
        } else if (parameter->getGravity() == LINEAR_GRAVITY_CENTER_VERTICAL) {
            y = layoutSize.height / 2.0f - cs.height * (0.5f - ap.y);
        }
        // Margins apply as in the vertical pass: the left margin shifts right and the top margin
        // shifts down, whatever the gravity.
        child->setPosition(CCPoint(x + mg.left, y - mg.top));
        // The next column starts at this child's right edge plus its right margin: right 120 with
        // margin 8 gives 128.
        left = child->getRightInParent() + mg.right;
    }
}

namespace {
// Linear search of align in a short list of align values.
bool alignIn(int align, std::initializer_list<int> set) {
    for (int a : set) {
        if (a == align) return true;
    }
    return false;
}

// The position of one child of a relative layout, margins applied. R is the sibling it is tied to
// (null when its name matched none), RP that sibling's relative parameter.
CCPoint relativePosition(UIWidget* child, const UIRelativeLayoutParameter* parameter,
                         const CCSize& layoutSize, UIWidget* relative,
                         const UIRelativeLayoutParameter* relativeParameter) {
    const CCPoint ap = child->getAnchorPoint();
    const CCSize cs = child->getSize();
    const UIMargin& mg = parameter->getMargin();
    const float w = layoutSize.width;
    const float h = layoutSize.height;
    // These put the child's left, right or horizontal centre and its top, centre or bottom edge on
    // the layout's edges, anchor included. Width 200, child 40 wide and anchor 0.5 give leftX 20,
    // rightX 180 and centreX 100.
    const float leftX = ap.x * cs.width;
    const float rightX = w - (1.0f - ap.x) * cs.width;
    const float centreX = w * 0.5f - cs.width * (0.5f - ap.x);
    const float topY = h - (1.0f - ap.y) * cs.height;
    const float centreY = h * 0.5f - cs.height * (0.5f - ap.y);
    const float bottomY = ap.y * cs.height;
    const int align = parameter->getAlign();
    float x = 0.0f;
    float y = 0.0f;
    switch (align) {
        // No alignment is placed like top left.
        case RELATIVE_ALIGN_NONE:
        case RELATIVE_PARENT_TOP_LEFT:
            return CCPoint(leftX + mg.left, topY - mg.top);
        case RELATIVE_PARENT_TOP_CENTER:
            // Centred positions take no margin on the centred axis.
            return CCPoint(centreX, topY - mg.top);
        case RELATIVE_PARENT_TOP_RIGHT:
            return CCPoint(rightX - mg.right, topY - mg.top);
        case RELATIVE_PARENT_LEFT_CENTER:
            return CCPoint(leftX + mg.left, centreY);
        case RELATIVE_PARENT_CENTER:
            return CCPoint(centreX, centreY);
        case RELATIVE_PARENT_RIGHT_CENTER:
            return CCPoint(rightX - mg.right, centreY);
        case RELATIVE_PARENT_BOTTOM_LEFT:
            return CCPoint(leftX + mg.left, bottomY + mg.bottom);
        case RELATIVE_PARENT_BOTTOM_CENTER:
            return CCPoint(centreX, bottomY + mg.bottom);
        case RELATIVE_PARENT_BOTTOM_RIGHT:
            return CCPoint(rightX - mg.right, bottomY + mg.bottom);
        default:
            break;
    }
    // An align that is neither a parent nor a sibling value places the child at (0,0).
    if (align < RELATIVE_ABOVE_LEFT || align > RELATIVE_BELOW_RIGHT) return CCPoint();
    // Without a sibling, x and y stay 0, and only the margins below move the child.
    if (relative) {
        const float rLeft = relative->getLeftInParent();
        const float rRight = relative->getRightInParent();
        const float rTop = relative->getTopInParent();
        const float rBottom = relative->getBottomInParent();
        const CCSize rs = relative->getSize();
        // aboveY puts the child's bottom edge on the sibling's top, and belowY puts its top edge
        // on the sibling's bottom. leftOfX puts its right edge on the sibling's left, and rightOfX
        // puts its left edge on the sibling's right.
        const float aboveY = rTop + ap.y * cs.height;
        const float belowY = rBottom - (1.0f - ap.y) * cs.height;
        const float leftOfX = rLeft - (1.0f - ap.x) * cs.width;
        const float rightOfX = rRight + ap.x * cs.width;
        // Centres the child on the sibling's middle: sibling bottom 100, height 40, child height
        // 20 and anchor 0.5 give 100 + 20 + 10 - 10 = 120.
        const float sideCentreY = rBottom + rs.height * 0.5f + ap.y * cs.height - cs.height * 0.5f;
        const float vertCentreX = rLeft + rs.width * 0.5f + ap.x * cs.width - cs.width * 0.5f;
        switch (align) {
            case RELATIVE_ABOVE_LEFT:
                x = rLeft + ap.x * cs.width;
                y = aboveY;
                break;
            case RELATIVE_ABOVE_CENTER:
                x = vertCentreX;
                y = aboveY;
                break;
            case RELATIVE_ABOVE_RIGHT:
                x = rRight - (1.0f - ap.x) * cs.width;
                y = aboveY;
                break;
            case RELATIVE_LEFT_OF_TOP:
                x = leftOfX;
                y = rTop - (1.0f - ap.y) * cs.height;
                break;
            case RELATIVE_LEFT_OF_CENTER:
                x = leftOfX;
                y = sideCentreY;
                break;
            case RELATIVE_LEFT_OF_BOTTOM:
                x = leftOfX;
                y = rBottom + ap.y * cs.height;
                break;
            case RELATIVE_RIGHT_OF_TOP:
                x = rightOfX;
                y = rTop - (1.0f - ap.y) * cs.height;
                break;
            case RELATIVE_RIGHT_OF_CENTER:
                x = rightOfX;
                y = sideCentreY;
                break;
            case RELATIVE_RIGHT_OF_BOTTOM:
                x = rightOfX;
                y = rBottom + ap.y * cs.height;
                break;
            case RELATIVE_BELOW_LEFT:
                x = rLeft + ap.x * cs.width;
                y = belowY;
                break;
            case RELATIVE_BELOW_CENTER:
                x = vertCentreX;
                y = belowY;
                break;
            default:
                // Any remaining sibling value lands here and is placed below the sibling with
                // right edges aligned.
                x = rRight - (1.0f - ap.x) * cs.width;
                y = belowY;
                break;
        }
    }
    // Own margins, plus the sibling's margin on the facing side unless the sibling sits against
    // that same side of the layout.
    const UIMargin rm = relativeParameter ? relativeParameter->getMargin() : UIMargin();
    const int ra = relativeParameter ? relativeParameter->getAlign() : -1;
    // The groups are chosen by comparison, so the sibling align values must run in the order
    // above, left-of, right-of, below.
    if (align <= RELATIVE_ABOVE_RIGHT) {
        if (align == RELATIVE_ABOVE_LEFT) x += mg.left;
        if (align == RELATIVE_ABOVE_RIGHT) x -= mg.right;
        y += mg.bottom;
        // If the sibling's own align is not in the listed set, its top margin widens the gap too.
        // A sibling top margin of 5 and an own bottom margin of 3 lift the child by 8.
        if (relativeParameter && !alignIn(ra, {0, 1, 2, 3})) y += rm.top;
    } else if (align <= RELATIVE_LEFT_OF_BOTTOM) {
        x -= mg.right;
        // Left-of: the child's right margin, plus the sibling's left margin unless the sibling's
        // align is listed, both push the child left.
        if (relativeParameter && !alignIn(ra, {0, 1, 4, 7})) x -= rm.left;
        if (align == RELATIVE_LEFT_OF_TOP) y -= mg.top;
        if (align == RELATIVE_LEFT_OF_BOTTOM) y += mg.bottom;
    } else if (align <= RELATIVE_RIGHT_OF_BOTTOM) {
        x += mg.left;
        // Right-of: the sibling's right margin is added unless its align is in the listed set.
        if (relativeParameter && !alignIn(ra, {3, 6, 9})) x += rm.right;
        if (align == RELATIVE_RIGHT_OF_TOP) y -= mg.top;
        if (align == RELATIVE_RIGHT_OF_BOTTOM) y += mg.bottom;
    } else {
        if (align == RELATIVE_BELOW_LEFT) x += mg.left;
        if (align == RELATIVE_BELOW_RIGHT) x -= mg.right;
        // Below: the child's top margin, plus the sibling's bottom margin unless its align is
        // listed, both push the child down.
        y -= mg.top;
        if (relativeParameter && !alignIn(ra, {7, 8, 9})) y -= rm.bottom;
    }
    return CCPoint(x, y);
}
}  // namespace

void UILayout::doRelativeLayout() {
    CCArray* children = getChildren();
    const CCSize layoutSize = getSize();
    // unplaced counts the children that have a relative parameter; each one is reset to unplaced
    // for this run.
    unsigned int unplaced = 0;
    for (unsigned int i = 0; i < children->count(); ++i) {
        if (UIRelativeLayoutParameter* parameter = relativeParameterOf(childAt(children, i))) {
            parameter->setPut(false);
            ++unplaced;
        }
    }
    // A child without a relative parameter is neither placed nor waited for. Names that form a
    // cycle (or name the child itself) would make the passes repeat for ever: a pass that places
    // nothing ends the layout, and the children still waiting keep their positions.
    while (unplaced > 0) {
        unsigned int placedThisPass = 0;
        for (unsigned int i = 0; i < children->count(); ++i) {
            UIWidget* child = childAt(children, i);
            UIRelativeLayoutParameter* parameter = relativeParameterOf(child);
            if (!parameter || parameter->isPut()) continue;
            const int align = parameter->getAlign();
            UIWidget* relative = nullptr;
            UIRelativeLayoutParameter* relativeParameter = nullptr;
            // An empty name means no sibling, so such a child is placed in the first pass.
            if (parameter->getRelativeToWidgetName()[0] != '\0') {
                // Searched from this layout; when nothing is found, relative stays null.
                relative =
                    UIWidgetFinder::seekWidgetByRelativeName(this, parameter->getRelativeToWidgetName());
                if (relative) relativeParameter = relativeParameterOf(relative);
            }
            const bool tiedToSibling = align >= RELATIVE_ABOVE_LEFT && align <= RELATIVE_BELOW_RIGHT;
            // The child waits only for a sibling that has a relative parameter and is not placed
            // yet. A name that matches nothing, or a sibling without a parameter, does not hold it
            // back.
            if (tiedToSibling && relative && relativeParameter && !relativeParameter->isPut()) continue;
            // Children aligned to the parent ignore any named sibling.
            child->setPosition(relativePosition(child, parameter, layoutSize,
                                                tiedToSibling ? relative : nullptr,
                                                tiedToSibling ? relativeParameter : nullptr));
            parameter->setPut(true);
            --unplaced;
            ++placedThisPass;
        }
        if (placedThisPass == 0) break;
    }
}

// ---- background image

void UILayout::addBackGroundImageNode() {
    // Created at z-order -1 under the renderer and centred on the widget; only the nine-slice kind
    // is sized to the widget.
    if (m_bBackGroundScale9Enabled) {
        CCScale9Sprite* node = CCScale9Sprite::create();
        m_pBackGroundImage = node;
        m_pRenderer->addChild(node, -1);
        node->setPreferredSize(m_size);
    } else {
        m_pBackGroundImage = CCSprite::create();
        m_pRenderer->addChild(m_pBackGroundImage, -1);
    }
    m_pBackGroundImage->setPosition(CCPoint(m_size.width / 2.0f, m_size.height / 2.0f));
}

void UILayout::setBackGroundImage(const char* fileName, TextureResType texType) {
    if (!fileName || fileName[0] == '\0') return;
    // The node is created on first use, of the kind the nine-slice flag selects.
    if (!m_pBackGroundImage) addBackGroundImageNode();
    m_strBackGroundImageFileName = fileName;
    m_eBGImageTexType = texType;
    if (m_bBackGroundScale9Enabled) {
        auto* node = static_cast<CCScale9Sprite*>(m_pBackGroundImage);
        // Types other than a local file or a sprite-frame name load nothing, but the name, colour
        // and position are still updated.
        if (texType == TEX_TYPE_LOCAL) {
            node->initWithFile(fileName);
        } else if (texType == TEX_TYPE_PLIST) {
            node->initWithSpriteFrameName(fileName);
        }
        // The preferred size is applied after loading so the nine-slice background matches the
        // widget size.
        node->setPreferredSize(m_size);
    } else {
        auto* node = static_cast<CCSprite*>(m_pBackGroundImage);
        if (texType == TEX_TYPE_LOCAL) {
            node->initWithFile(fileName);
        } else if (texType == TEX_TYPE_PLIST) {
            node->initWithSpriteFrameName(fileName);
        }
    }
    const ccColor3B color = getColor();
    const GLubyte opacity = getOpacity();
    // The background takes the layout's current colour and opacity; setColor and setOpacity keep
    // it in step afterwards.
    setRGBA(m_pBackGroundImage, &color, &opacity);
    m_backGroundImageTextureSize = m_pBackGroundImage->getContentSize();
    m_pBackGroundImage->setPosition(CCPoint(m_size.width / 2.0f, m_size.height / 2.0f));
}

void UILayout::setBackGroundImageScale9Enabled(bool enabled) {
    if (enabled == m_bBackGroundScale9Enabled) return;
    if (m_pBackGroundImage) {
        // The old node is removed with cleanup and replaced by an empty node of the new kind, even
        // when no image was set.
        m_pRenderer->removeChild(m_pBackGroundImage, true);
        m_pBackGroundImage = nullptr;
    }
    m_bBackGroundScale9Enabled = enabled;
    if (enabled) {
        m_pBackGroundImage = CCScale9Sprite::create();
    } else {
        m_pBackGroundImage = CCSprite::create();
    }
    m_pRenderer->addChild(m_pBackGroundImage, -1);
    // A copy is passed so the argument does not point into the member that setBackGroundImage
    // assigns. An empty recorded name leaves the new node empty.
    const std::string fileName = m_strBackGroundImageFileName;
    setBackGroundImage(fileName.c_str(), m_eBGImageTexType);
    // Reapplies the stored insets to the new node; a plain sprite only stores them.
    setBackGroundImageCapInsets(m_backGroundImageCapInsets);
}

void UILayout::setBackGroundImageCapInsets(const CCRect& capInsets) {
    m_backGroundImageCapInsets = capInsets;
    // Insets are stored even without a node, ready for a later switch to nine-slice.
    if (m_bBackGroundScale9Enabled && m_pBackGroundImage) {
        static_cast<CCScale9Sprite*>(m_pBackGroundImage)->setCapInsets(capInsets);
    }
}

void UILayout::removeBackGroundImage() {
    if (!m_pBackGroundImage) return;
    // The name is cleared as well, so a later nine-slice switch reloads nothing.
    m_pRenderer->removeChild(m_pBackGroundImage, true);
    m_pBackGroundImage = nullptr;
    m_strBackGroundImageFileName.clear();
    m_backGroundImageTextureSize = CCSize();
}

// ---- background colour

void UILayout::setBackGroundColorType(BackGroundColorType type) {
    // The same type does nothing, so layers are not recreated.
    if (type == m_colorType) return;
    auto removeLayer = [this](auto*& layer) {
        if (!layer) return;
        m_pRenderer->removeChild(layer, true);
        layer = nullptr;
    };
    // Removes the layers of the old type; coming from none, both pointers are checked.
    switch (m_colorType) {
        case BG_COLOR_NONE:
            removeLayer(m_pColorRender);
            removeLayer(m_pGradientRender);
            break;
        case BG_COLOR_SOLID:
            removeLayer(m_pColorRender);
            break;
        case BG_COLOR_GRADIENT:
            removeLayer(m_pGradientRender);
            break;
    }
    m_colorType = type;
    if (type == BG_COLOR_SOLID) {
        // A new layer takes the stored colour, opacity and size, so values set while another type
        // was active still apply.
        m_pColorRender = CCLayerColor::create();
        m_pColorRender->setContentSize(m_size);
        m_pColorRender->setOpacity(m_nCOpacity);
        m_pColorRender->setColor(m_cColor);
        // z-order -2 keeps the colour layer behind the background image at -1.
        m_pRenderer->addChild(m_pColorRender, -2);
    } else if (type == BG_COLOR_GRADIENT) {
        m_pGradientRender = CCLayerGradient::create();
        m_pGradientRender->setContentSize(m_size);
        m_pGradientRender->setOpacity(m_nCOpacity);
        m_pGradientRender->setStartColor(m_gStartColor);
        m_pGradientRender->setEndColor(m_gEndColor);
        m_pGradientRender->setVector(m_alongVector);
        m_pRenderer->addChild(m_pGradientRender, -2);
    }
}

void UILayout::setBackGroundColor(const ccColor3B& color) {
    // Stored even without a layer, ready for when the solid type is chosen.
    m_cColor = color;
    if (m_pColorRender) m_pColorRender->setColor(color);
}

void UILayout::setBackGroundColor(const ccColor3B& startColor, const ccColor3B& endColor) {
    m_gStartColor = startColor;
    if (m_pGradientRender) m_pGradientRender->setStartColor(startColor);
    m_gEndColor = endColor;
    if (m_pGradientRender) m_pGradientRender->setEndColor(endColor);
}

void UILayout::setBackGroundColorOpacity(GLubyte opacity) {
    m_nCOpacity = opacity;
    // Only the layer of the current type is updated; a layer created later takes the stored
    // opacity.
    if (m_colorType == BG_COLOR_SOLID && m_pColorRender) {
        m_pColorRender->setOpacity(opacity);
    } else if (m_colorType == BG_COLOR_GRADIENT && m_pGradientRender) {
        m_pGradientRender->setOpacity(opacity);
    }
}

void UILayout::setBackGroundColorVector(const CCPoint& vector) {
    m_alongVector = vector;
    if (m_pGradientRender) m_pGradientRender->setVector(vector);
}

void UILayout::setColor(const ccColor3B& color) {
    // The layout's colour also tints the background image; the colour layers keep their own
    // colours.
    UIWidget::setColor(color);
    setRGBA(m_pBackGroundImage, &color, nullptr);
}

void UILayout::setOpacity(GLubyte opacity) {
    UIWidget::setOpacity(opacity);
    setRGBA(m_pBackGroundImage, nullptr, &opacity);
}

// ---- cloning

void UILayout::cloneChildrenFrom(UIWidget* model) {
    UIWidget::cloneChildrenFrom(model);
    // Lays out the cloned children at once instead of waiting for a size change.
    doLayout();
}

void UILayout::copyKindProperties(UIWidget* model) {
    auto* layout = dynamic_cast<UILayout*>(model);
    if (!layout) return;
    // Nine-slice mode is set first so the image below loads into a node of the model's kind.
    setBackGroundImageScale9Enabled(layout->m_bBackGroundScale9Enabled);
    setBackGroundImage(layout->m_strBackGroundImageFileName.c_str(), layout->m_eBGImageTexType);
    setBackGroundImageCapInsets(layout->m_backGroundImageCapInsets);
    // The type is set before the colours so a new layer receives them; the colour setters also
    // store values when no layer exists.
    setBackGroundColorType(layout->m_colorType);
    setBackGroundColor(layout->m_cColor);
    setBackGroundColor(layout->m_gStartColor, layout->m_gEndColor);
    setBackGroundColorOpacity(layout->m_nCOpacity);
    setBackGroundColorVector(layout->m_alongVector);
    // This only supplies missing parameters and does not run a layout pass.
    setLayoutType(layout->m_eLayoutType);
    setClippingEnabled(layout->m_bClippingEnabled);
}

}  // namespace tarra::extension
