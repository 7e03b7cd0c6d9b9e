// The scene-graph node: children ordered by z-order and arrival, the cached 2D transform, the
// enter/exit lifecycle, and the node's doors to the scheduler and the action manager.
#pragma once

#include "base/CCAffineTransform.h"
#include "base/CCArray.h"
#include "base/CCGeometry.h"
#include "base/CCObject.h"
#include "director/CCTimer.h"

namespace tarra {

// Forward declarations are enough because the class refers to each of these types only through
// pointers, so this header does not need their definitions.
class CCAction;
class CCActionManager;
class CCCamera;
class CCComponent;
class CCComponentContainer;
class CCGLProgram;
class CCGridBase;
class CCScheduler;
class CCString;
class CCTouch;

// Tag of a node that has none.
constexpr int kCCNodeTagInvalid = -1;

// The destructor and update are marked override, which by the language rules means CCObject
// declares both as virtual, so deleting a node through a CCObject pointer runs the right
// destructor.
class CCNode : public CCObject {
public:
    static CCNode* create();

    CCNode();
    ~CCNode() override;

    // Returns false on failure; derived overrides such as CCNodeRGBA::init call it first and give
    // up when it returns false.
    virtual bool init();

    CCString* description();

    // Ordering.
    virtual void setZOrder(int zOrder);
    virtual void storeZOrder(int zOrder);
    virtual int getZOrder();
    // The vertex Z is a float kept in its own field, apart from the integer m_zOrder that orders
    // siblings.
    virtual void setVertexZ(float vertexZ);
    virtual float getVertexZ();

    // Transform inputs; every setter that changes the transform marks both caches dirty.
    virtual void setScaleX(float scaleX);
    virtual float getScaleX();
    virtual void setScaleY(float scaleY);
    virtual float getScaleY();
    virtual void setScale(float scale);
    virtual float getScale();
    virtual void setScale(float scaleX, float scaleY);
    virtual void setPosition(const CCPoint& position);
    virtual const CCPoint& getPosition();
    virtual void setPosition(float x, float y);
    // Writes the two coordinates through the out-pointers instead of returning the stored CCPoint
    // by reference as the other overload does.
    virtual void getPosition(float* x, float* y);
    virtual void setPositionX(float x);
    virtual float getPositionX();
    virtual void setPositionY(float y);
    virtual float getPositionY();
    virtual void setSkewX(float skewX);
    virtual float getSkewX();
    virtual void setSkewY(float skewY);
    virtual float getSkewY();
    virtual void setAnchorPoint(const CCPoint& anchorPoint);
    virtual const CCPoint& getAnchorPoint();
    // Returns a const reference, so the value must live in a stored field, m_anchorPointInPoints,
    // rather than being computed on each call.
    virtual const CCPoint& getAnchorPointInPoints();
    virtual void setContentSize(const CCSize& contentSize);
    virtual const CCSize& getContentSize();
    virtual void setVisible(bool visible);
    virtual bool isVisible();
    virtual void setRotation(float rotation);
    virtual float getRotation();
    virtual void setRotationX(float rotationX);
    virtual float getRotationX();
    virtual void setRotationY(float rotationY);
    virtual float getRotationY();
    // Arrival order is the second ordering key among children, after z-order.
    virtual void setOrderOfArrival(unsigned int orderOfArrival);
    virtual unsigned int getOrderOfArrival();
    // Kept as a plain int; CCProgressTimer::draw casts it to ccGLServerState and passes it to
    // ccGLEnable.
    virtual void setGLServerState(int glServerState);
    virtual int getGLServerState();
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition();

    // Children.
    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    // This form sets the z-order and the tag in one call.
    virtual void addChild(CCNode* child, int zOrder, int tag);
    // Not virtual, so a subclass cannot change how a tagged child is looked up.
    CCNode* getChildByTag(int tag);
    virtual CCArray* getChildren();
    unsigned int getChildrenCount() const;
    virtual void setParent(CCNode* parent);
    virtual CCNode* getParent();
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(CCNode* child);
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeChildByTag(int tag);
    virtual void removeChildByTag(int tag, bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(CCNode* child, int zOrder);
    virtual void sortAllChildren();

    // Attachments.
    virtual CCGridBase* getGrid();
    virtual void setGrid(CCGridBase* grid);
    virtual int getTag() const;
    virtual void setTag(int tag);
    virtual void* getUserData();
    virtual void setUserData(void* userData);
    virtual CCObject* getUserObject();
    virtual void setUserObject(CCObject* userObject);
    virtual CCGLProgram* getShaderProgram();
    virtual void setShaderProgram(CCGLProgram* shaderProgram);
    virtual CCCamera* getCamera();
    // Backed by m_running, which starts false; per the scheduling note, callbacks registered while
    // it is false start paused.
    virtual bool isRunning();

    // Script hooks (no script engine is installed by default; the handlers stay 0).
    virtual void registerScriptHandler(int handler);
    virtual void unregisterScriptHandler();

    // Lifecycle.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    virtual void cleanup();

    // Drawing: draw is empty here; visit orders the children and applies the transform.
    virtual void draw();
    virtual void visit();

    // Actions.
    virtual void setActionManager(CCActionManager* actionManager);
    virtual CCActionManager* getActionManager();
    CCAction* runAction(CCAction* action);
    void stopAllActions();
    void stopAction(CCAction* action);
    void stopActionByTag(int tag);
    CCAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions();

    // Scheduling; callbacks registered while the node is not running start paused.
    virtual void setScheduler(CCScheduler* scheduler);
    virtual CCScheduler* getScheduler();
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void scheduleScriptUpdateWithPriority(int handler, int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    void resumeSchedulerAndActions();
    void pauseSchedulerAndActions();
    // Overrides a virtual that CCObject declares, so the node can be called back through the base
    // type.
    void update(float delta) override;

    // Transforms and coordinate conversion.
    virtual void updateTransform();
    // Transforms are returned by value; the cached results live in m_transform and m_inverse,
    // guarded by m_transformDirty and m_inverseDirty.
    virtual CCAffineTransform nodeToParentTransform();
    virtual CCAffineTransform parentToNodeTransform();
    virtual CCAffineTransform nodeToWorldTransform();
    virtual CCAffineTransform worldToNodeTransform();
    void transform();
    void transformAncestors();
    CCRect boundingBox();
    CCPoint convertToNodeSpace(const CCPoint& worldPoint);
    CCPoint convertToWorldSpace(const CCPoint& nodePoint);
    CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint);
    CCPoint convertToWorldSpaceAR(const CCPoint& nodePoint);
    CCPoint convertToWindowSpace(const CCPoint& nodePoint);
    CCPoint convertTouchToNodeSpace(CCTouch* touch);
    CCPoint convertTouchToNodeSpaceAR(CCTouch* touch);
    // The only declared way to set m_additionalTransform; its dirty flag starts false, so a node
    // has no additional transform until this is called.
    void setAdditionalTransform(const CCAffineTransform& additionalTransform);

    // Components.
    CCComponent* getComponent(const char* name) const;
    virtual bool addComponent(CCComponent* component);
    virtual bool removeComponent(const char* name);
    virtual void removeAllComponents();

protected:
    // Exit notifications, optional cleanup and the parent cleared; the array is left alone.
    void leaveTree(CCNode* child, bool doCleanup);
    void detachChild(CCNode* child, bool doCleanup);
    CCNode* childAt(unsigned int index) const;
    void executeScriptNodeEvent(int event);

    // What every visit reads comes first, so that a clean visit touches as few cache lines as
    // possible.
    bool m_visible = true;
    // Starts true so that the first transform request builds m_transform instead of reading an
    // identity never computed.
    bool m_transformDirty = true;
    bool m_reorderChildDirty = false;
    int m_zOrder = 0;
    // Breaks ties between children that share the same m_zOrder.
    unsigned int m_orderOfArrival = 0;
    float m_vertexZ = 0.0f;
    // Null at construction, so a new node holds no child array at all.
    CCArray* m_children = nullptr;
    CCGridBase* m_grid = nullptr;
    CCCamera* m_camera = nullptr;
    CCAffineTransform m_transform;

    float m_rotationX = 0.0f;
    float m_rotationY = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    CCPoint m_position;
    float m_skewX = 0.0f;
    float m_skewY = 0.0f;
    CCPoint m_anchorPointInPoints;
    CCPoint m_anchorPoint;
    CCSize m_contentSize;
    CCAffineTransform m_additionalTransform;
    // Cached inverse of the node transform; m_inverseDirty starts true, so the first request
    // computes it.
    CCAffineTransform m_inverse;
    CCNode* m_parent = nullptr;
    // Starts at kCCNodeTagInvalid (-1), so a node that was never tagged reports that value.
    int m_tag = kCCNodeTagInvalid;
    // An untyped raw pointer that the node only stores.
    void* m_userData = nullptr;
    CCObject* m_userObject = nullptr;
    CCGLProgram* m_shaderProgram = nullptr;
    int m_glServerState = 0;
    CCScheduler* m_scheduler = nullptr;
    CCActionManager* m_actionManager = nullptr;
    // False until the node is running; it is the state isRunning reports.
    bool m_running = false;
    bool m_inverseDirty = true;
    bool m_additionalTransformDirty = false;
    bool m_ignoreAnchorPointForPosition = false;
    int m_scriptHandler = 0;
    int m_updateScriptHandler = 0;
    int m_scriptType = 0;
    CCComponentContainer* m_componentContainer = nullptr;
};

}  // namespace tarra
