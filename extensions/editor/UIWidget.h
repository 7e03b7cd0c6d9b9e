// The base of every editor-GUI element. A widget is a reference-counted object, not a node: it owns
// one render node through which it is drawn, transformed and animated, and keeps its own tree of
// child widgets beside the node tree, ordered by widget z order. The widget tree carries what nodes
// lack: enabled, bright and focus states, touch handling with one listener, sizes and positions
// given as fractions of the parent widget, layout parameters, a name, a tag and an action tag.
#pragma once

#include <string>

#include "base/CCGeometry.h"
#include "base/CCObject.h"
#include "renderer/ccTypes.h"

namespace tarra {
class CCAction;
class CCActionManager;
class CCArray;
class CCDictionary;
class CCNode;
class CCScheduler;
}  // namespace tarra

namespace tarra::extension {

class UILayoutParameter;

enum TouchEventType {
    TOUCH_EVENT_BEGAN = 0,
    TOUCH_EVENT_MOVED = 1,
    TOUCH_EVENT_ENDED = 2,
    TOUCH_EVENT_CANCELED = 3,
};

enum SizeType {
    SIZE_ABSOLUTE = 0,
    SIZE_PERCENT = 1,
};

enum PositionType {
    POSITION_ABSOLUTE = 0,
    POSITION_PERCENT = 1,
};

enum BrightStyle {
    BRIGHT_NONE = -1,
    BRIGHT_NORMAL = 0,
    BRIGHT_HIGHLIGHT = 1,
};

enum WidgetType {
    WIDGET_TYPE_WIDGET = 0,
    WIDGET_TYPE_CONTAINER = 1,
};

// How a widget image name is resolved: an image file, or a sprite-frame name.
enum TextureResType {
    TEX_TYPE_LOCAL = 0,
    TEX_TYPE_PLIST = 1,
};

typedef void (CCObject::*SEL_TouchEvent)(CCObject*, TouchEventType);
#define toucheventselector(_SELECTOR) static_cast<::tarra::extension::SEL_TouchEvent>(&_SELECTOR)

class UIWidget : public CCObject {
public:
    static UIWidget* create();

    UIWidget();
    ~UIWidget() override;

    // Enabling reaches every descendant; a disabled widget is not drawn and takes no touches.
    virtual void setEnabled(bool enabled);
    virtual void setTouchEnabled(bool enabled);

    // False for null, a widget already among the children, or one that still has another parent.
    virtual bool addChild(UIWidget* child);
    // False for null or a widget that is not a child. The child is released (and may die).
    virtual bool removeChild(UIWidget* child);
    virtual void removeFromParent();
    virtual void removeAllChildren();
    // Files the child again by its widget z order (the render node's order is set by setZOrder).
    virtual void reorderChild(UIWidget* child);
    virtual CCArray* getChildren();

    virtual void setAnchorPoint(const CCPoint& pt);
    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    virtual void setFlipX(bool flipX);
    virtual bool isFlipX();
    virtual void setFlipY(bool flipY);
    virtual bool isFlipY();
    // Colour and opacity live on the render node when it has the colour protocol; without it the
    // setters do nothing and the getters answer white and 255.
    virtual void setColor(const ccColor3B& color);
    virtual ccColor3B getColor();
    virtual void setOpacity(GLubyte opacity);
    virtual GLubyte getOpacity();
    virtual bool isCascadeOpacityEnabled();
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual bool isCascadeColorEnabled();
    virtual void setCascadeColorEnabled(bool enabled);
    virtual void setActionManager(CCActionManager* actionManager);
    virtual CCActionManager* getActionManager();

    // A descendant's touch passed upward; state 0 began, 1 moved, 2 ended. Scrolling containers
    // override it to take a dragged touch over.
    virtual void handleChildTouch(int state, UIWidget* sender, const CCPoint& touchPoint);

    virtual void setSize(const CCSize& size);
    virtual void setSizePercent(const CCPoint& percent);
    // Whether the world point lies in the widget's rectangle, edges included.
    virtual bool hitTest(const CCPoint& pt);

    // Touch operations driven by the input manager with world points.
    virtual bool onTouchBegan(const CCPoint& touchPoint);
    virtual void onTouchMoved(const CCPoint& touchPoint);
    virtual void onTouchEnded(const CCPoint& touchPoint);
    virtual void onTouchCancelled(const CCPoint& touchPoint);
    virtual void onTouchLongClicked(const CCPoint& touchPoint);

    virtual void setIgnoreSize(bool ignore);
    // The node that shows the widget's content: the render node, or a kind's image or label.
    virtual CCNode* getRenderer();
    // The natural size that ignore-size adopts.
    virtual CCSize getContentSize();
    // The kind's name as widget files spell it.
    virtual const char* getDescription() const;

    virtual void onEnter();
    virtual void onExit();

    virtual CCObject* getUserObject();
    virtual void setUserObject(CCObject* userObject);

    // Builds the widget: children, parameters, render node; create() runs it.
    virtual bool init();

    void setBright(bool bright);
    bool isBright() const { return m_bBright; }
    void setFocused(bool focused);
    bool isFocused() const { return m_bFocused; }
    void setBrightStyle(BrightStyle style);
    void setVisible(bool visible);
    bool isVisible() const { return m_bVisible; }
    bool isEnabled() const { return m_bEnabled; }
    bool isTouchEnabled() const { return m_bTouchEnabled; }
    void setZOrder(int z);
    int getZOrder() const { return m_nWidgetZOrder; }
    void setUpdateEnabled(bool enabled);
    bool isUpdateEnabled() const { return m_bUpdateEnabled; }
    void setParent(UIWidget* parent) { m_pWidgetParent = parent; }
    UIWidget* getParent() const { return m_pWidgetParent; }
    // The render node itself: parents hang child render nodes on it and timelines run on it.
    CCNode* getContainerNode() const { return m_pRenderer; }
    // Depth-first, this widget first; null when nothing matches.
    UIWidget* getChildByTag(int tag);
    UIWidget* getChildByName(const char* name);

    const CCSize& getSize() const { return m_size; }
    const CCSize& getCustomSize() const { return m_customSize; }
    const CCPoint& getSizePercent() const { return m_sizePercent; }
    void setSizeType(SizeType type) { m_eSizeType = type; }
    SizeType getSizeType() const { return m_eSizeType; }
    bool isIgnoreSize() const { return m_bIgnoreSize; }

    void setPosition(const CCPoint& pos);
    const CCPoint& getPosition();
    void setPositionPercent(const CCPoint& percent);
    const CCPoint& getPositionPercent() const { return m_positionPercent; }
    void setPositionType(PositionType type) { m_ePositionType = type; }
    PositionType getPositionType() const { return m_ePositionType; }

    const CCPoint& getAnchorPoint() const { return m_anchorPoint; }
    // Re-applies the anchor so freshly made content renderers take it.
    void updateAnchorPoint();
    float getScale();
    float getScaleX();
    float getScaleY();
    void setRotation(float rotation);
    float getRotation();
    void setRotationX(float rotationX);
    float getRotationX();
    void setRotationY(float rotationY);
    float getRotationY();

    // Edges in the parent's space, from the render node's position, the anchor and the size.
    float getLeftInParent();
    float getBottomInParent();
    float getRightInParent();
    float getTopInParent();

    CCPoint getWorldPosition();
    CCPoint convertToWorldSpace(const CCPoint& pt);

    CCAction* runAction(CCAction* action);
    void stopAllActions();
    void stopAction(CCAction* action);
    void stopActionByTag(int tag);
    CCAction* getActionByTag(int tag);

    void setBlendFunc(const ccBlendFunc& blendFunc);
    void addRenderer(CCNode* renderer, int zOrder);
    void removeRenderer(CCNode* renderer, bool cleanup);

    const CCPoint& getTouchStartPos() const { return m_touchStartPos; }
    const CCPoint& getTouchMovePos() const { return m_touchMovePos; }
    const CCPoint& getTouchEndPos() const { return m_touchEndPos; }

    void setTag(int tag) { m_nWidgetTag = tag; }
    int getTag() const { return m_nWidgetTag; }
    // Null is taken as the empty name.
    void setName(const char* name) { m_strName = name ? name : ""; }
    const char* getName() const { return m_strName.c_str(); }
    void setActionTag(int tag) { m_nActionTag = tag; }
    int getActionTag() const { return m_nActionTag; }
    WidgetType getWidgetType() const { return m_eWidgetType; }

    // Null is ignored; replaces (and releases) a parameter of the same kind.
    void setLayoutParameter(UILayoutParameter* parameter);
    UILayoutParameter* getLayoutParameter(int type);

    // The target is not retained; a second call replaces the first.
    void addTouchEventListener(CCObject* target, SEL_TouchEvent selector);

    // An autoreleased copy of this widget and its subtree, each widget made by its own kind.
    UIWidget* clone();
    // True unless some clipping layout above this widget misses the world point.
    bool clippingAncestorsContainPoint(const CCPoint& pt);
    // Recomputes size and position from the size and position types; on enter and from layouts.
    void updateSizeAndPosition();

    // Hooks of the widget kinds.
    virtual void onSizeChanged();
    virtual void initRenderer();
    virtual void onStateNormal();
    virtual void onStatePressed();
    virtual void onStateDisabled();
    virtual UIWidget* newCloneInstance();
    virtual void copyKindProperties(UIWidget* model);
    virtual void cloneChildrenFrom(UIWidget* model);

protected:
    void copyPropertiesFrom(UIWidget* model);
    void pushDownEvent();
    void moveEvent();
    void releaseUpEvent();
    void cancelUpEvent();
    void longClickEvent();
    // Inserts by widget z order, after the children of equal order.
    void insertChildByZOrder(UIWidget* child);
    // The parent's size, zero without a parent.
    CCSize parentSize() const;

    bool m_bEnabled = true;
    bool m_bVisible = true;
    bool m_bBright = true;
    bool m_bTouchEnabled = false;
    bool m_bFocused = false;
    int m_nWidgetZOrder = 0;
    CCPoint m_anchorPoint{0.5f, 0.5f};
    UIWidget* m_pWidgetParent = nullptr;
    BrightStyle m_eBrightStyle = BRIGHT_NONE;
    bool m_bUpdateEnabled = false;
    CCNode* m_pRenderer = nullptr;
    CCPoint m_touchStartPos;
    CCPoint m_touchMovePos;
    CCPoint m_touchEndPos;
    CCObject* m_pTouchEventListener = nullptr;
    SEL_TouchEvent m_pfnTouchEventSelector = nullptr;
    int m_nWidgetTag = -1;
    std::string m_strName = "default";
    WidgetType m_eWidgetType = WIDGET_TYPE_WIDGET;
    int m_nActionTag = 0;
    CCSize m_size;
    CCSize m_customSize;
    CCDictionary* m_pLayoutParameterDictionary = nullptr;
    bool m_bIgnoreSize = false;
    CCArray* m_children = nullptr;
    bool m_bAffectByClipping = false;
    CCScheduler* m_pScheduler = nullptr;
    SizeType m_eSizeType = SIZE_ABSOLUTE;
    CCPoint m_sizePercent;
    PositionType m_ePositionType = POSITION_ABSOLUTE;
    CCPoint m_positionPercent;
    bool m_bIsRunning = false;
    CCObject* m_pUserObject = nullptr;
};

}  // namespace tarra::extension
