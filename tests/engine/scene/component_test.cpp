// Components attached to nodes: attach/detach notifications, names, and the per-frame update
// that the node's scheduler drives.
#include <functional>

#include "Recording.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "scene/CCComponent.h"

using namespace tarra;
using scene_test::EventLog;

namespace {

class RecordingComponent : public CCComponent {
public:
    template <typename Component = RecordingComponent>
    static Component* make(EventLog* log, const char* name) {
        auto* c = new Component();
        c->init();
        c->autorelease();
        c->setName(name);
        c->m_log = log;
        return c;
    }
    ~RecordingComponent() override {
        // The log is checked because destruction can come after a test has cleared or abandoned
        // its log; the destroyed entry shows when the last reference went.
        if (m_log) m_log->push_back(std::string(getName()) + ":destroyed");
    }
    void onEnter() override { m_log->push_back(std::string(getName()) + ":attached"); }
    void onExit() override {
        // The suffix marks a detach that arrives with the owner already cleared; every expected
        // log here has the plain form, so the owner is still set while onExit runs.
        m_log->push_back(std::string(getName()) + ":detached" + (getOwner() ? "" : " without owner"));
    }
    void update(float) override { m_log->push_back(std::string(getName()) + ":update"); }
    void onOwnerEnter() override { m_log->push_back(std::string(getName()) + ":owner entered"); }
    void onOwnerExit() override { m_log->push_back(std::string(getName()) + ":owner left"); }

private:
    EventLog* m_log = nullptr;
};

class Components : public scene_test::SceneTest {
protected:
    // The node is retained past the pool drain in SceneTest::TearDown and entered, so components
    // added in a test are attached to a running node.
    void SetUp() override {
        node = CCNode::create();
        node->retain();
        node->onEnter();
    }
    void TearDown() override {
        // Exit and cleanup come before the release, and the base TearDown drains the pool last, so
        // autoreleased components outlive the node's final release.
        node->onExit();
        node->cleanup();
        node->release();
        scene_test::SceneTest::TearDown();
    }
    // One frame of 1/60 s on the shared director's scheduler; only nodes registered with that
    // scheduler get updated.
    void frame() { CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60); }

    EventLog log;
    CCNode* node = nullptr;
};

// A disabled component is still updated, and updates follow insertion order rather than names, so
// b comes before a; null and unknown names both find nothing.
TEST_F(Components, AddedComponentsUpdateInInsertionOrderIncludingDisabled) {
    EXPECT_TRUE(node->addComponent(RecordingComponent::make(&log, "b")));
    RecordingComponent* a = RecordingComponent::make(&log, "a");
    a->setEnabled(false);
    EXPECT_TRUE(node->addComponent(a));
    EXPECT_EQ(a->getOwner(), node);
    EXPECT_EQ(node->getComponent("a"), a);
    EXPECT_EQ(node->getComponent(nullptr), nullptr);
    EXPECT_EQ(node->getComponent("zzz"), nullptr);

    log.clear();
    frame();
    EXPECT_EQ(log, (EventLog{"b:update", "a:update"}));
}

// The refused component is never attached: it logs nothing and keeps no owner, and the first
// component with that name keeps it.
TEST_F(Components, DuplicateNameIsRefusedWithoutNotifyingTheNewcomer) {
    RecordingComponent* first = RecordingComponent::make(&log, "x");
    node->addComponent(first);
    RecordingComponent* second = RecordingComponent::make(&log, "x");
    log.clear();
    EXPECT_FALSE(node->addComponent(second));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(node->getComponent("x"), first);
    EXPECT_EQ(second->getOwner(), nullptr);
}

TEST_F(Components, RemoveDetachesBeforeReleasing) {
    node->addComponent(RecordingComponent::make(&log, "x"));
    // Draining the pool here leaves the node with the only reference, so removal logs the detach
    // and then the destruction in that order.
    tarra::CCPoolManager::sharedPoolManager()->pop();
    log.clear();
    EXPECT_TRUE(node->removeComponent("x"));
    EXPECT_EQ(log, (EventLog{"x:detached", "x:destroyed"}));
    EXPECT_FALSE(node->removeComponent("x"));
}

class UpdateCounter : public CCNode {
public:
    // Counts the node's own updates and then forwards to CCNode::update.
    void update(float delta) override {
        ++updates;
        CCNode::update(delta);
    }
    int updates = 0;
};

// The node registers its update itself and has no components, so removing by name and removing all
// must leave that registration alone; one frame gives exactly one update.
TEST_F(Components, ContainerWithoutComponentsTouchesNothing) {
    auto* counter = new UpdateCounter();
    counter->onEnter();
    counter->scheduleUpdate();
    EXPECT_FALSE(counter->removeComponent("x"));
    counter->removeAllComponents();
    frame();
    EXPECT_EQ(counter->updates, 1) << "the update registered by the node itself stays";
    counter->onExit();
    counter->cleanup();
    counter->release();
}

TEST_F(Components, RemoveAllUnschedulesAndALaterAddDoesNotReschedule) {
    node->addComponent(RecordingComponent::make(&log, "a"));
    node->addComponent(RecordingComponent::make(&log, "b"));
    log.clear();
    // After removeAll the owner's update is unscheduled, and adding c does not schedule it again,
    // so the frame logs nothing even though c is attached.
    node->removeAllComponents();
    EXPECT_EQ(log, (EventLog{"a:detached", "b:detached"}));

    node->addComponent(RecordingComponent::make(&log, "c"));
    log.clear();
    frame();
    EXPECT_TRUE(log.empty()) << "the owner's update stays unscheduled";
    EXPECT_NE(node->getComponent("c"), nullptr);
}

TEST_F(Components, DestroyedNodeDetachesItsComponents) {
    CCNode* other = CCNode::create();
    other->retain();
    other->addComponent(RecordingComponent::make(&log, "c"));
    tarra::CCPoolManager::sharedPoolManager()->pop();
    // Without this cleanup the scheduler's reference would keep the node alive past the release,
    // and neither entry would be logged.
    other->cleanup();  // the scheduler holds the node while its update is registered
    log.clear();
    other->release();
    EXPECT_EQ(log, (EventLog{"c:detached", "c:destroyed"}));
}

// The node's destructor empties its components while it still holds its scheduler: emptying
// unschedules the node's update, and the node may hold the last reference to the scheduler.
TEST_F(Components, NodeHoldingTheLastSchedulerReferenceDiesCleanly) {
    CCNode* owner = new CCNode();
    // The scheduler starts with one reference, and the release after setScheduler leaves the node
    // as its only holder, so the destructor must empty the components before giving that reference
    // up.
    auto* scheduler = new CCScheduler();
    owner->setScheduler(scheduler);
    scheduler->release();
    owner->addComponent(RecordingComponent::make(&log, "c"));
    tarra::CCPoolManager::sharedPoolManager()->pop();
    owner->cleanup();
    log.clear();
    owner->release();
    EXPECT_EQ(log, (EventLog{"c:detached", "c:destroyed"}));
}

// Runs a hook from its update or its detach notification, as a component that manages others would.
class HookComponent : public RecordingComponent {
public:
    void update(float delta) override {
        RecordingComponent::update(delta);
        // Hooks run after the logging, so the log shows the update or the detach before anything
        // the hook removes.
        if (onUpdate) onUpdate();
    }
    void onExit() override {
        RecordingComponent::onExit();
        if (onDetach) onDetach();
    }
    std::function<void()> onUpdate;
    std::function<void()> onDetach;
};

TEST_F(Components, UpdateMayRemoveItselfOrALaterSibling) {
    HookComponent* first = RecordingComponent::make<HookComponent>(&log, "first");
    node->addComponent(first);
    node->addComponent(RecordingComponent::make(&log, "second"));
    node->addComponent(RecordingComponent::make(&log, "third"));
    first->onUpdate = [this] {
        node->removeComponent("second");
        node->removeComponent("first");
    };
    // Draining leaves the node as the only holder of each component; a new pool replaces the
    // drained one before the frame.
    tarra::CCPoolManager::sharedPoolManager()->pop();
    tarra::CCPoolManager::sharedPoolManager()->push();
    log.clear();
    frame();
    // The walk holds every component until it ends; detached ones are not updated.
    EXPECT_EQ(log, (EventLog{"first:update", "second:detached", "first:detached", "third:update",
                             "first:destroyed", "second:destroyed"}));
}

TEST_F(Components, DetachMayRemoveALaterSibling) {
    HookComponent* first = RecordingComponent::make<HookComponent>(&log, "first");
    node->addComponent(first);
    node->addComponent(RecordingComponent::make(&log, "second"));
    node->addComponent(RecordingComponent::make(&log, "third"));
    // While removeAll is detaching first, this hook removes second, which is detached and
    // destroyed at once, before first is destroyed; third is handled after that and is also gone
    // in the end.
    first->onDetach = [this] { node->removeComponent("second"); };
    tarra::CCPoolManager::sharedPoolManager()->pop();
    tarra::CCPoolManager::sharedPoolManager()->push();
    log.clear();
    node->removeAllComponents();
    EXPECT_EQ(log, (EventLog{"first:detached", "second:detached", "second:destroyed", "first:destroyed",
                             "third:detached", "third:destroyed"}));
    EXPECT_TRUE(node->getComponent("third") == nullptr);
}

TEST_F(Components, OwnerEnteringAndLeavingTheSceneIsToldToItsComponentsOnly) {
    CCNode* child = CCNode::create();
    node->addChild(child);
    node->addComponent(RecordingComponent::make(&log, "parent's"));
    child->addComponent(RecordingComponent::make(&log, "child's"));
    log.clear();
    // Only components hear of the owner leaving, the parent's before the child's; entering runs
    // the other way, the child's component first.
    node->onExit();
    EXPECT_EQ(log, (EventLog{"parent's:owner left", "child's:owner left"}));
    EXPECT_EQ(node->getComponent("parent's")->getOwner(), node);  // still attached
    log.clear();
    node->onEnter();
    EXPECT_EQ(log, (EventLog{"child's:owner entered", "parent's:owner entered"}));
}

}  // namespace
