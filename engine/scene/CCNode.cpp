/*
 * Implements the scene-graph node: transform inputs, the child list, the lifecycle, drawing,
 * actions, scheduling, components and script hooks. Setters of position, scale, rotation, skew,
 * anchor and size only mark the transform dirty; nodeToParentTransform rebuilds it lazily, and
 * parentToNodeTransform inverts it on demand. Children live in a retained CCArray that is sorted
 * lazily by z-order and order of arrival before each visit. visit draws negative-z children first,
 * then the node, then the rest. onEnter, onExit and cleanup recurse through the children and
 * pause, resume or stop the node's work through the action manager and scheduler taken from the
 * director at construction.
 */
#include "scene/CCNode.h"

#include <cmath>

#include "actions/CCActionManager.h"
#include "base/CCString.h"
#include "base/ccMacros.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "director/CCScriptSupport.h"
#include "director/CCTouch.h"
#include "effects/CCGrid.h"
#include "math/GL/matrix.h"
#include "renderer/CCGLProgram.h"
#include "scene/CCCamera.h"
#include "scene/CCComponent.h"
#include "scene/CCComponentContainer.h"
#include "scene/ccCreate.h"

namespace tarra {

namespace {

// Shared by every node: ties siblings of equal z-order in the order they were added or reordered.
unsigned int s_globalOrderOfArrival = 1;

// Calls fn on every child in array order; the count is taken when the walk begins. A callback may
// take children out (a node leaving can remove a sibling), so the walk also stops at the end of
// what is left instead of reading slots past it.
template <typename Fn>
void forEachChild(CCArray* children, Fn fn) {
    if (!children) return;
    const unsigned int n = children->count();
    // Example: with three children, if the first callback removes the second, the walk calls the
    // first and the third, then stops as i reaches the new count of 2.
    for (unsigned int i = 0; i < n && i < children->count(); ++i)
        fn(static_cast<CCNode*>(children->objectAtIndex(i)));
}

// Looked up per call, and null when no engine is installed; every caller checks.
CCScriptEngineProtocol* scriptEngine() { return CCScriptEngineManager::sharedManager()->getScriptEngine(); }

}  // namespace

// The shared director must exist. Its action manager and scheduler are retained for the node's
// lifetime, and the action and schedule methods use them without null checks.
CCNode::CCNode()
    : m_transform(CCAffineTransformMakeIdentity()),
      m_additionalTransform(CCAffineTransformMakeIdentity()),
      m_inverse(CCAffineTransformMakeIdentity()) {
    CCDirector* director = CCDirector::sharedDirector();
    m_actionManager = director->getActionManager();
    CC_SAFE_RETAIN(m_actionManager);
    m_scheduler = director->getScheduler();
    CC_SAFE_RETAIN(m_scheduler);
    // The script type is read once, here; without an engine m_scriptType keeps its initial value.
    if (CCScriptEngineProtocol* engine = scriptEngine()) m_scriptType = engine->getScriptType();
    // The node owns the container, and the destructor deletes it.
    m_componentContainer = new CCComponentContainer(this);
}

CCNode::~CCNode() {
    // Script handlers leave the engine before anything else is released.
    unregisterScriptHandler();
    if (m_updateScriptHandler) {
        if (CCScriptEngineProtocol* engine = scriptEngine())
            engine->removeScriptHandler(m_updateScriptHandler);
    }

    // The components go first: emptying the container unschedules this node's update through the
    // scheduler, which must still be held at that point.
    m_componentContainer->removeAll();
    CC_SAFE_DELETE(m_componentContainer);

    CC_SAFE_RELEASE(m_actionManager);
    CC_SAFE_RELEASE(m_scheduler);
    CC_SAFE_RELEASE(m_camera);
    CC_SAFE_RELEASE(m_grid);
    CC_SAFE_RELEASE(m_shaderProgram);
    CC_SAFE_RELEASE(m_userObject);

    // The children lose their parent without any of their own operations being called.
    forEachChild(m_children, [](CCNode* child) { child->m_parent = nullptr; });
    CC_SAFE_RELEASE(m_children);
}

CCNode* CCNode::create() { return ccCreateInitialised<CCNode>(); }

bool CCNode::init() { return true; }

CCString* CCNode::description() { return CCString::createWithFormat("<CCNode | Tag = %d>", m_tag); }

// No bounds or null check: m_children must exist and index must be below getChildrenCount().
CCNode* CCNode::childAt(unsigned int index) const {
    return static_cast<CCNode*>(m_children->objectAtIndex(index));
}

// ---- ordering -----------------------------------------------------------------------------------

void CCNode::setZOrder(int zOrder) {
    // storeZOrder writes the field without notifying anyone. reorderChild then marks the parent
    // for resorting and gives this node a fresh order of arrival.
    storeZOrder(zOrder);
    if (m_parent) m_parent->reorderChild(this, zOrder);
}

// addChild and reorderChild use this so they can set the field without calling setZOrder, which
// would call reorderChild again.
void CCNode::storeZOrder(int zOrder) { m_zOrder = zOrder; }
int CCNode::getZOrder() { return m_zOrder; }
// Vertex Z does not dirty the transform; transform() writes it into the matrix on every visit.
void CCNode::setVertexZ(float vertexZ) { m_vertexZ = vertexZ; }
float CCNode::getVertexZ() { return m_vertexZ; }

// ---- transform inputs ---------------------------------------------------------------------------

void CCNode::setScaleX(float scaleX) {
    m_scaleX = scaleX;
    // The transform and its inverse are only marked stale here; nothing is recomputed until one of
    // them is read.
    m_transformDirty = m_inverseDirty = true;
}
float CCNode::getScaleX() { return m_scaleX; }

void CCNode::setScaleY(float scaleY) {
    m_scaleY = scaleY;
    m_transformDirty = m_inverseDirty = true;
}
float CCNode::getScaleY() { return m_scaleY; }

void CCNode::setScale(float scale) {
    m_scaleX = m_scaleY = scale;
    m_transformDirty = m_inverseDirty = true;
}

// Scale X alone, whatever scale Y holds.
float CCNode::getScale() { return m_scaleX; }

void CCNode::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_transformDirty = m_inverseDirty = true;
}

void CCNode::setPosition(const CCPoint& position) {
    m_position = position;
    m_transformDirty = m_inverseDirty = true;
}
const CCPoint& CCNode::getPosition() { return m_position; }

// The coordinate setters go through the virtual setPosition so that overrides see every move.
void CCNode::setPosition(float x, float y) { setPosition(CCPoint(x, y)); }

// Both pointers must be non-null.
void CCNode::getPosition(float* x, float* y) {
    *x = m_position.x;
    *y = m_position.y;
}

void CCNode::setPositionX(float x) { setPosition(CCPoint(x, m_position.y)); }
float CCNode::getPositionX() { return m_position.x; }
void CCNode::setPositionY(float y) { setPosition(CCPoint(m_position.x, y)); }
float CCNode::getPositionY() { return m_position.y; }

void CCNode::setSkewX(float skewX) {
    m_skewX = skewX;
    m_transformDirty = m_inverseDirty = true;
}
float CCNode::getSkewX() { return m_skewX; }

void CCNode::setSkewY(float skewY) {
    m_skewY = skewY;
    m_transformDirty = m_inverseDirty = true;
}
float CCNode::getSkewY() { return m_skewY; }

void CCNode::setAnchorPoint(const CCPoint& point) {
    // An unchanged anchor returns early and leaves the dirty flags alone.
    if (point.equals(m_anchorPoint)) return;
    m_anchorPoint = point;
    // Follows the current content size. For example, (0.5,0.5) on 200×100 gives (100,50).
    m_anchorPointInPoints = CCPoint(m_contentSize.width * point.x, m_contentSize.height * point.y);
    m_transformDirty = m_inverseDirty = true;
}
const CCPoint& CCNode::getAnchorPoint() { return m_anchorPoint; }
const CCPoint& CCNode::getAnchorPointInPoints() { return m_anchorPointInPoints; }

void CCNode::setContentSize(const CCSize& size) {
    if (size.equals(m_contentSize)) return;
    m_contentSize = size;
    // Kept in step with setAnchorPoint: whichever of the two changes, the anchor in points is
    // recomputed.
    m_anchorPointInPoints = CCPoint(size.width * m_anchorPoint.x, size.height * m_anchorPoint.y);
    m_transformDirty = m_inverseDirty = true;
}
const CCSize& CCNode::getContentSize() { return m_contentSize; }

// Visibility does not dirty the transform; visit checks it each frame.
void CCNode::setVisible(bool visible) { m_visible = visible; }
bool CCNode::isVisible() { return m_visible; }

void CCNode::setRotation(float rotation) {
    // Sets both axes. getRotation returns X only, so the two can differ after setRotationY.
    m_rotationX = m_rotationY = rotation;
    m_transformDirty = m_inverseDirty = true;
}
float CCNode::getRotation() { return m_rotationX; }

void CCNode::setRotationX(float rotationX) {
    m_rotationX = rotationX;
    m_transformDirty = m_inverseDirty = true;
}
float CCNode::getRotationX() { return m_rotationX; }

void CCNode::setRotationY(float rotationY) {
    m_rotationY = rotationY;
    m_transformDirty = m_inverseDirty = true;
}
float CCNode::getRotationY() { return m_rotationY; }

void CCNode::setOrderOfArrival(unsigned int orderOfArrival) { m_orderOfArrival = orderOfArrival; }
unsigned int CCNode::getOrderOfArrival() { return m_orderOfArrival; }
void CCNode::setGLServerState(int glServerState) { m_glServerState = glServerState; }
int CCNode::getGLServerState() { return m_glServerState; }

void CCNode::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == m_ignoreAnchorPointForPosition) return;
    m_ignoreAnchorPointForPosition = ignore;
    m_transformDirty = m_inverseDirty = true;
}
bool CCNode::isIgnoreAnchorPointForPosition() { return m_ignoreAnchorPointForPosition; }

// ---- children -----------------------------------------------------------------------------------

void CCNode::addChild(CCNode* child) {
    // A null child is passed on so the three-argument form can log it and ignore it; otherwise the
    // child's own z-order and tag are kept.
    addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : kCCNodeTagInvalid);
}

void CCNode::addChild(CCNode* child, int zOrder) {
    addChild(child, zOrder, child ? child->m_tag : kCCNodeTagInvalid);
}

void CCNode::addChild(CCNode* child, int zOrder, int tag) {
    // A child held by two parents would be released twice; refuse instead of corrupting the tree.
    if (!child) {
        CCLog("CCNode::addChild: null child ignored");
        return;
    }
    if (child->m_parent) {
        CCLog("CCNode::addChild: child already has a parent; ignored");
        return;
    }
    // The array is created on the first add with room for 4, and it stays retained until the
    // destructor.
    if (!m_children) {
        m_children = CCArray::createWithCapacity(4);
        m_children->retain();
    }
    // Only marks the order dirty; sorting waits for the next visit.
    m_reorderChildDirty = true;
    m_children->addObject(child);
    child->storeZOrder(zOrder);
    child->m_tag = tag;
    child->setParent(this);
    // Each add takes the next value of the global counter, so among equal z-orders a later add
    // draws later.
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    // Adding to a running node enters the child at once, including the transition-finished step. A
    // child added to a stopped node enters later, together with its parent.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Linear search in array order. When tags repeat the first match wins; with no match or no
// children the result is null.
CCNode* CCNode::getChildByTag(int tag) {
    if (!m_children) return nullptr;
    const unsigned int n = m_children->count();
    for (unsigned int i = 0; i < n; ++i) {
        CCNode* child = childAt(i);
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

CCArray* CCNode::getChildren() { return m_children; }

unsigned int CCNode::getChildrenCount() const { return m_children ? m_children->count() : 0; }

void CCNode::setParent(CCNode* parent) { m_parent = parent; }
CCNode* CCNode::getParent() { return m_parent; }

void CCNode::removeFromParent() { removeFromParentAndCleanup(true); }

void CCNode::removeFromParentAndCleanup(bool cleanup) {
    // Does nothing when there is no parent.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void CCNode::removeChild(CCNode* child) { removeChild(child, true); }

void CCNode::removeChild(CCNode* child, bool cleanup) {
    if (!m_children) return;
    // A node that is not in this array is ignored, so removing it twice has no further effect.
    if (m_children->containsObject(child)) detachChild(child, cleanup);
}

void CCNode::removeChildByTag(int tag) { removeChildByTag(tag, true); }

void CCNode::removeChildByTag(int tag, bool cleanup) {
    if (CCNode* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void CCNode::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void CCNode::removeAllChildrenWithCleanup(bool cleanup) {
    if (!m_children || m_children->count() == 0) return;
    // Every child leaves (exit, optional cleanup, parent cleared) before the array is emptied in
    // one step, so the children are still held while they exit.
    forEachChild(m_children, [this, cleanup](CCNode* child) { leaveTree(child, cleanup); });
    m_children->removeAllObjects();
}

// Exit notifications run before cleanup so that the child's onExit still sees its actions.
void CCNode::leaveTree(CCNode* child, bool doCleanup) {
    // Only a running parent sends exit notifications, which matches addChild sending enter
    // notifications only while running.
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup) child->cleanup();
    child->setParent(nullptr);
}

void CCNode::detachChild(CCNode* child, bool doCleanup) {
    leaveTree(child, doCleanup);
    // Removed last, because the array's hold may be the child's last reference.
    m_children->removeObject(child);
}

void CCNode::reorderChild(CCNode* child, int zOrder) {
    m_reorderChildDirty = true;
    // Example: siblings A (z 0, arrival 5) and B (z 0, arrival 6). Reordering A to z 0 gives it
    // arrival 7, so after sorting B draws before A.
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->storeZOrder(zOrder);
}

// Stable insertion sort by (z-order, order of arrival): the array is nearly sorted between frames.
void CCNode::sortAllChildren() {
    // Skips when nothing has been added or reordered since the last sort.
    if (!m_reorderChildDirty) return;
    const unsigned int n = m_children ? m_children->count() : 0;
    // Works on the array's slots directly, with n read once, so no child may be added or removed
    // during the sort.
    CCObject** slots = n ? m_children->data->slots : nullptr;
    for (unsigned int i = 1; i < n; ++i) {
        CCNode* moving = static_cast<CCNode*>(slots[i]);
        unsigned int j = i;
        while (j > 0) {
            CCNode* before = static_cast<CCNode*>(slots[j - 1]);
            // The strict comparison keeps equal keys in place, which is what makes the sort
            // stable.
            const bool goesFirst =
                moving->m_zOrder < before->m_zOrder ||
                (moving->m_zOrder == before->m_zOrder && moving->m_orderOfArrival < before->m_orderOfArrival);
            if (!goesFirst) break;
            slots[j] = slots[j - 1];
            --j;
        }
        slots[j] = moving;
    }
    m_reorderChildDirty = false;
}

// ---- attachments --------------------------------------------------------------------------------

CCGridBase* CCNode::getGrid() { return m_grid; }

void CCNode::setGrid(CCGridBase* grid) {
    // Retaining before releasing means setting the same grid again does not free it in between.
    CC_SAFE_RETAIN(grid);
    CC_SAFE_RELEASE(m_grid);
    m_grid = grid;
}

int CCNode::getTag() const { return m_tag; }
void CCNode::setTag(int tag) { m_tag = tag; }
void* CCNode::getUserData() { return m_userData; }
// A raw pointer that is neither retained nor freed.
void CCNode::setUserData(void* userData) { m_userData = userData; }
CCObject* CCNode::getUserObject() { return m_userObject; }

void CCNode::setUserObject(CCObject* userObject) {
    // Same retain-before-release order as setGrid.
    CC_SAFE_RETAIN(userObject);
    CC_SAFE_RELEASE(m_userObject);
    m_userObject = userObject;
}

CCGLProgram* CCNode::getShaderProgram() { return m_shaderProgram; }

void CCNode::setShaderProgram(CCGLProgram* shaderProgram) {
    // Same retain-before-release order as setGrid.
    CC_SAFE_RETAIN(shaderProgram);
    CC_SAFE_RELEASE(m_shaderProgram);
    m_shaderProgram = shaderProgram;
}

CCCamera* CCNode::getCamera() {
    // Created on first request and owned by the node from then on; transform() applies the camera
    // only once it exists.
    if (!m_camera) m_camera = new CCCamera();
    return m_camera;
}

bool CCNode::isRunning() { return m_running; }

// ---- script hooks -------------------------------------------------------------------------------

void CCNode::registerScriptHandler(int handler) {
    // The previous handler is removed from the engine before the new one is stored.
    unregisterScriptHandler();
    m_scriptHandler = handler;
}

void CCNode::unregisterScriptHandler() {
    // A handler of 0 means none is registered.
    if (!m_scriptHandler) return;
    if (CCScriptEngineProtocol* engine = scriptEngine()) engine->removeScriptHandler(m_scriptHandler);
    m_scriptHandler = 0;
}

void CCNode::executeScriptNodeEvent(int event) {
    if (CCScriptEngineProtocol* engine = scriptEngine()) engine->executeNodeEvent(this, event);
}

// ---- lifecycle ----------------------------------------------------------------------------------

// Children enter before their parent resumes and becomes running.
void CCNode::onEnter() {
    forEachChild(m_children, [](CCNode* child) { child->onEnter(); });
    // Actions and schedules added while stopped were paused, since runAction and schedule pass
    // !m_running; resuming here starts them.
    resumeSchedulerAndActions();
    m_running = true;
    if (!m_componentContainer->isEmpty()) m_componentContainer->onOwnerEnter();
    // Any non-zero script type gets enter and exit events; only type 2 also gets the transition
    // events below.
    if (m_scriptType != 0) executeScriptNodeEvent(kCCNodeOnEnter);
}

void CCNode::onEnterTransitionDidFinish() {
    forEachChild(m_children, [](CCNode* child) { child->onEnterTransitionDidFinish(); });
    if (m_scriptType == 2) executeScriptNodeEvent(kCCNodeOnEnterTransitionDidFinish);
}

void CCNode::onExitTransitionDidStart() {
    forEachChild(m_children, [](CCNode* child) { child->onExitTransitionDidStart(); });
    if (m_scriptType == 2) executeScriptNodeEvent(kCCNodeOnExitTransitionDidStart);
}

// The parent stops before its children.
void CCNode::onExit() {
    // The exact reverse of onEnter: pause, clear m_running, tell components and script, then the
    // children.
    pauseSchedulerAndActions();
    m_running = false;
    if (!m_componentContainer->isEmpty()) m_componentContainer->onOwnerExit();
    if (m_scriptType != 0) executeScriptNodeEvent(kCCNodeOnExit);
    forEachChild(m_children, [](CCNode* child) { child->onExit(); });
}

void CCNode::cleanup() {
    // Stops actions and unschedules for good, unlike onExit's pause, and recurses into every
    // child.
    stopAllActions();
    unscheduleAllSelectors();
    if (m_scriptType != 0) executeScriptNodeEvent(kCCNodeOnCleanup);
    forEachChild(m_children, [](CCNode* child) { child->cleanup(); });
}

// ---- drawing ------------------------------------------------------------------------------------

void CCNode::draw() {}

void CCNode::visit() {
    // An invisible node skips its whole subtree and keeps its order of arrival.
    if (!m_visible) return;
    // The push and pop keep this node's matrix from reaching its siblings.
    kmGLPushMatrix();

    // An active grid captures this node and all its children between beforeDraw and afterDraw.
    if (m_grid && m_grid->isActive()) m_grid->beforeDraw();

    transform();

    const unsigned int n = m_children ? m_children->count() : 0;
    if (n > 0) {
        // Sorted before the slots are read, so negative z-orders come first.
        sortAllChildren();
        CCObject** slots = m_children->data->slots;
        unsigned int i = 0;
        // Negative z-orders are drawn under this node, the rest on top of it.
        for (; i < n; ++i) {
            CCNode* child = static_cast<CCNode*>(slots[i]);
            // Example: children with z -2, -1, 0 and 3 draw -2, -1, then the node, then 0 and 3.
            if (child->m_zOrder >= 0) break;
            child->visit();
        }
        draw();
        for (; i < n; ++i) static_cast<CCNode*>(slots[i])->visit();
    } else {
        draw();
    }

    // After a frame every visible child holds 0, so equal-z siblings keep their current order
    // through the stable sort. A child added or reordered since then has a fresh, higher number
    // and goes after them.
    m_orderOfArrival = 0;

    if (m_grid && m_grid->isActive()) m_grid->afterDraw(this);

    kmGLPopMatrix();
}

// ---- actions ------------------------------------------------------------------------------------

void CCNode::setActionManager(CCActionManager* actionManager) {
    // Setting the same manager does nothing. Actions on the old manager are stopped, not moved to
    // the new one.
    if (actionManager == m_actionManager) return;
    stopAllActions();
    CC_SAFE_RETAIN(actionManager);
    CC_SAFE_RELEASE(m_actionManager);
    m_actionManager = actionManager;
}

CCActionManager* CCNode::getActionManager() { return m_actionManager; }

CCAction* CCNode::runAction(CCAction* action) {
    if (!action) return nullptr;
    // An action run on a stopped node starts paused and begins when onEnter resumes the node.
    m_actionManager->addAction(action, this, !m_running);
    return action;
}

void CCNode::stopAllActions() { m_actionManager->removeActionsOfTarget(this); }
void CCNode::stopAction(CCAction* action) { m_actionManager->removeAction(action); }
void CCNode::stopActionByTag(int tag) { m_actionManager->removeActionByTag(tag, this); }
CCAction* CCNode::getActionByTag(int tag) { return m_actionManager->getActionByTag(tag, this); }
unsigned int CCNode::numberOfRunningActions() { return m_actionManager->countActionsOfTarget(this); }

// ---- scheduling ---------------------------------------------------------------------------------

void CCNode::setScheduler(CCScheduler* scheduler) {
    if (scheduler == m_scheduler) return;
    // As with setActionManager, the old scheduler's entries for this node are dropped, not moved.
    unscheduleAllSelectors();
    CC_SAFE_RETAIN(scheduler);
    CC_SAFE_RELEASE(m_scheduler);
    m_scheduler = scheduler;
}

CCScheduler* CCNode::getScheduler() { return m_scheduler; }

void CCNode::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void CCNode::scheduleUpdateWithPriority(int priority) {
    m_scheduler->scheduleUpdateForTarget(this, priority, !m_running);
}

void CCNode::scheduleScriptUpdateWithPriority(int handler, int priority) {
    // Any earlier update is unscheduled first, which also removes an old script handler from the
    // engine.
    unscheduleUpdate();
    m_updateScriptHandler = handler;
    m_scheduler->scheduleUpdateForTarget(this, priority, !m_running);
}

void CCNode::unscheduleUpdate() {
    m_scheduler->unscheduleUpdateForTarget(this);
    if (m_updateScriptHandler) {
        if (CCScriptEngineProtocol* engine = scriptEngine())
            engine->removeScriptHandler(m_updateScriptHandler);
        m_updateScriptHandler = 0;
    }
}

// Interval 0 means every frame; the selector repeats forever with no delay.
void CCNode::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f, kCCRepeatForever, 0.0f); }

void CCNode::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, kCCRepeatForever, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    m_scheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_running);
}

// A repeat count of 0 after the delay gives a single call.
void CCNode::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }

void CCNode::unschedule(SEL_SCHEDULE selector) {
    // A null selector is ignored.
    if (selector == nullptr) return;
    m_scheduler->unscheduleSelector(selector, this);
}

void CCNode::unscheduleAllSelectors() { m_scheduler->unscheduleAllForTarget(this); }

void CCNode::resumeSchedulerAndActions() {
    m_scheduler->resumeTarget(this);
    m_actionManager->resumeTarget(this);
}

void CCNode::pauseSchedulerAndActions() {
    m_scheduler->pauseTarget(this);
    m_actionManager->pauseTarget(this);
}

void CCNode::update(float delta) {
    // Runs the script update handler, if one is set, and then the components.
    if (m_updateScriptHandler) {
        if (CCScriptEngineProtocol* engine = scriptEngine())
            engine->executeSchedule(m_updateScriptHandler, delta, this);
    }
    if (!m_componentContainer->isEmpty()) m_componentContainer->visit(delta);
}

// ---- components ---------------------------------------------------------------------------------

CCComponent* CCNode::getComponent(const char* name) const { return m_componentContainer->get(name); }
bool CCNode::addComponent(CCComponent* component) { return m_componentContainer->add(component); }
bool CCNode::removeComponent(const char* name) { return m_componentContainer->remove(name); }
void CCNode::removeAllComponents() { m_componentContainer->removeAll(); }

// ---- transforms ---------------------------------------------------------------------------------

namespace {
// Degrees to radians as the node does it (float constant, distinct from the km factor).
constexpr float kNodeDegreesToRadians = 0.017453292f;
}  // namespace

void CCNode::updateTransform() {
    // The base node has nothing of its own to update and only recurses.
    forEachChild(m_children, [](CCNode* child) { child->updateTransform(); });
}

CCAffineTransform CCNode::nodeToParentTransform() {
    if (m_transformDirty) {
        float x = m_position.x;
        float y = m_position.y;
        // The anchor offset is added here and subtracted again below, so the position places the
        // node's origin. For example, anchor (50,25) and position (10,10) put the origin at
        // (10,10). Without this flag the anchor point itself lands on the position.
        if (m_ignoreAnchorPointForPosition) {
            x += m_anchorPointInPoints.x;
            y += m_anchorPointInPoints.y;
        }

        float cx = 1, sx = 0, cy = 1, sy = 0;
        // Zero rotation skips the trigonometry and keeps the identity values.
        if (m_rotationX != 0 || m_rotationY != 0) {
            // Negated so that a positive rotation turns the node clockwise.
            const float radiansX = -(m_rotationX * kNodeDegreesToRadians);
            const float radiansY = -(m_rotationY * kNodeDegreesToRadians);
            cx = cosf(radiansX);
            sx = sinf(radiansX);
            cy = cosf(radiansY);
            sy = sinf(radiansY);
        }

        const bool needsSkew = m_skewX != 0 || m_skewY != 0;
        const bool hasAnchor = !m_anchorPointInPoints.equals(CCPointZero);

        // Without skew the anchor folds into the translation so the anchor lands on the position.
        if (!needsSkew && hasAnchor) {
            // The anchor offset is rotated and scaled before it is added. For example, scale 2
            // with no rotation and anchor (50,25) moves x by -100 and y by -50.
            x += cy * -m_anchorPointInPoints.x * m_scaleX + -sx * -m_anchorPointInPoints.y * m_scaleY;
            y += sy * -m_anchorPointInPoints.x * m_scaleX + cx * -m_anchorPointInPoints.y * m_scaleY;
        }

        // a, b, c and d combine the scale with the separate X and Y rotations; tx and ty hold the
        // translation.
        m_transform =
            CCAffineTransformMake(cy * m_scaleX, sy * m_scaleX, -sx * m_scaleY, cx * m_scaleY, x, y);

        // The skew acts in the node's own space, before rotation and scale.
        if (needsSkew) {
            const CCAffineTransform skew =
                CCAffineTransformMake(1.0f, tanf(m_skewY * kNodeDegreesToRadians),
                                      tanf(m_skewX * kNodeDegreesToRadians), 1.0f, 0.0f, 0.0f);
            m_transform = CCAffineTransformConcat(skew, m_transform);
            if (hasAnchor) {
                // With skew, the anchor offset becomes a pre-translation instead, so the skew acts
                // on it too.
                m_transform = CCAffineTransformTranslate(m_transform, -m_anchorPointInPoints.x,
                                                         -m_anchorPointInPoints.y);
            }
        }

        // The additional transform joins only the first rebuild after it was set.
        if (m_additionalTransformDirty) {
            m_transform = CCAffineTransformConcat(m_transform, m_additionalTransform);
            m_additionalTransformDirty = false;
        }
        m_transformDirty = false;
    }
    return m_transform;
}

void CCNode::setAdditionalTransform(const CCAffineTransform& additionalTransform) {
    m_additionalTransform = additionalTransform;
    m_transformDirty = true;
    m_additionalTransformDirty = true;
}

CCAffineTransform CCNode::parentToNodeTransform() {
    if (m_inverseDirty) {
        // Reading the forward transform first rebuilds it if it is dirty.
        m_inverse = CCAffineTransformInvert(nodeToParentTransform());
        m_inverseDirty = false;
    }
    return m_inverse;
}

CCAffineTransform CCNode::nodeToWorldTransform() {
    CCAffineTransform t = nodeToParentTransform();
    // Walks up to the root, applying each parent's transform after the child's, so the result maps
    // node space to the root's space.
    for (CCNode* p = m_parent; p != nullptr; p = p->getParent()) {
        t = CCAffineTransformConcat(t, p->nodeToParentTransform());
    }
    return t;
}

// Recomputed on every call; unlike the parent inverse, it is not cached.
CCAffineTransform CCNode::worldToNodeTransform() { return CCAffineTransformInvert(nodeToWorldTransform()); }

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint) {
    return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint) {
    return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint) {
    // The AR forms measure from the anchor point instead of the lower-left corner. For example,
    // with the anchor at (100,50), a world point that maps to node (100,50) gives (0,0).
    return convertToNodeSpace(worldPoint) - m_anchorPointInPoints;
}

CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint) {
    return convertToWorldSpace(nodePoint + m_anchorPointInPoints);
}

CCPoint CCNode::convertToWindowSpace(const CCPoint& nodePoint) {
    // World space is converted to the director's UI coordinates through convertToUI.
    return CCDirector::sharedDirector()->convertToUI(convertToWorldSpace(nodePoint));
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch) { return convertToNodeSpace(touch->getLocation()); }

CCPoint CCNode::convertTouchToNodeSpaceAR(CCTouch* touch) {
    return convertToNodeSpaceAR(touch->getLocation());
}

CCRect CCNode::boundingBox() {
    // The content rectangle in node space mapped into the parent's space; with rotation the result
    // is the axis-aligned box around the transformed rectangle.
    const CCRect rect(0, 0, m_contentSize.width, m_contentSize.height);
    return CCRectApplyAffineTransform(rect, nodeToParentTransform());
}

void CCNode::transform() {
    kmMat4 matrix;
    const CCAffineTransform t = nodeToParentTransform();
    ccAffineToGLMatrix(t, &matrix);
    // In the column-major 4×4, mat[14] is the Z translation, so vertexZ sets depth without being
    // part of the affine transform.
    matrix.mat[14] = m_vertexZ;
    kmGLMultMatrix(&matrix);

    // With an active grid the camera is applied by the grid when it draws its capture back.
    if (m_camera && !(m_grid && m_grid->isActive())) {
        // The camera is placed about the anchor point rather than the origin by translating there
        // and back.
        const bool translate = m_anchorPointInPoints.x != 0.0f || m_anchorPointInPoints.y != 0.0f;
        if (translate) kmGLTranslatef(m_anchorPointInPoints.x, m_anchorPointInPoints.y, 0);
        m_camera->locate();
        if (translate) kmGLTranslatef(-m_anchorPointInPoints.x, -m_anchorPointInPoints.y, 0);
    }
}

void CCNode::transformAncestors() {
    if (m_parent) {
        // Recursion applies the root's transform first and ends with this node's parent, leaving
        // this node's own transform out.
        m_parent->transformAncestors();
        m_parent->transform();
    }
}

}  // namespace tarra
