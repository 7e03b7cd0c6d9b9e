/*
 * Tests the notification centre: which observers a post reaches under sender filters, that
 * changing observers during a post does not alter that post, removal and handler queries, and
 * purging the shared centre. Listener logs each call as "name:" plus the sender's id, or
 * "name:null". Its hook lets a test change observers in the middle of a post. The fixture takes
 * the shared centre when it is built and purges it in TearDown before releasing the objects it
 * made, so each test starts with an empty centre.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PoolScope.h"
#include "director/CCNotificationCenter.h"

using namespace tarra;

namespace {

using Log = std::vector<std::string>;

class Listener : public CCObject {
public:
    Listener(Log* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void onNote(CCObject* sender) {
        // The sender's m_uID tells senders apart in the log; id() builds the same text for the
        // expected values.
        m_log->push_back(m_name + (sender ? ":" + std::to_string(sender->m_uID) : ":null"));
        if (hook) hook();
    }
    void other(CCObject*) { m_log->push_back(m_name + ":other"); }
    std::function<void()> hook;

private:
    Log* m_log;
    std::string m_name;
};

class NotificationCenterTest : public tarra_test::PoolTest {
protected:
    void TearDown() override {
        // Purging resets the shared centre, so registrations from one test cannot reach the next.
        CCNotificationCenter::purgeNotificationCenter();
        for (CCObject* o : owned) o->release();
        tarra_test::PoolTest::TearDown();
    }
    // Every object made here goes into owned and gets exactly one release in TearDown.
    template <typename T, typename... Args>
    T* make(Args&&... args) {
        T* o = new T(std::forward<Args>(args)...);
        owned.push_back(o);
        return o;
    }
    std::string id(CCObject* o) { return std::to_string(o->m_uID); }

    CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
    std::vector<CCObject*> owned;
    Log log;
};

TEST_F(NotificationCenterTest, SenderFiltersDecideWhoIsCalled) {
    auto* sender = make<CCObject>();
    auto* stranger = make<CCObject>();
    auto* filtered = make<Listener>(&log, "filtered");
    auto* open = make<Listener>(&log, "open");
    // filtered hears "note" only when sender posts it, while open hears "note" from any sender.
    center->addObserver(filtered, callfuncO_selector(Listener::onNote), "note", sender);
    center->addObserver(open, callfuncO_selector(Listener::onNote), "note", nullptr);
    // The same target and name again keeps the first registration.
    center->addObserver(open, callfuncO_selector(Listener::other), "note", stranger);
    center->addObserver(open, callfuncO_selector(Listener::other), "unrelated", nullptr);

    center->postNotification("note", sender);
    EXPECT_EQ(log, (Log{"filtered:" + id(sender), "open:" + id(sender)}));

    log.clear();
    // stranger is not filtered's sender, so only open runs. No "open:other" appears because open's
    // second "note" registration was dropped.
    center->postNotification("note", stranger);
    EXPECT_EQ(log, (Log{"open:" + id(stranger)}));

    // No sender reaches every observer; a filtered one receives its own filter object.
    log.clear();
    center->postNotification("note");
    EXPECT_EQ(log, (Log{"filtered:" + id(sender), "open:null"}));

    log.clear();
    center->postNotification("Note");  // names are case-sensitive
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCenterTest, ObserversChangedWhilePostingDoNotChangeThatPost) {
    auto* first = make<Listener>(&log, "first");
    auto* second = make<Listener>(&log, "second");
    auto* late = make<Listener>(&log, "late");
    center->addObserver(first, callfuncO_selector(Listener::onNote), "note", nullptr);
    center->addObserver(second, callfuncO_selector(Listener::onNote), "note", nullptr);
    bool done = false;
    // done makes the hook act only on the first post.
    first->hook = [&] {
        if (done) return;
        done = true;
        center->removeObserver(first, "note");
        center->removeObserver(second, "note");
        center->addObserver(late, callfuncO_selector(Listener::onNote), "note", nullptr);
    };
    center->postNotification("note");
    // second runs even though the hook removed it before its turn, so the post uses the observers
    // present when it began.
    EXPECT_EQ(log, (Log{"first:null", "second:null"}));

    log.clear();
    center->postNotification("note");
    EXPECT_EQ(log, (Log{"late:null"}));
}

TEST_F(NotificationCenterTest, RemovalAndHandlerQueries) {
    auto* target = make<Listener>(&log, "t");
    auto* other = make<Listener>(&log, "o");
    center->addObserver(target, callfuncO_selector(Listener::onNote), "a", nullptr);
    center->addObserver(target, callfuncO_selector(Listener::onNote), "b", nullptr);
    // Script observers register a handler number in place of a selector.
    center->registerScriptObserver(other, 42, "scripted");
    center->registerScriptObserver(other, 43, "scripted");  // exists already

    // A selector observer reports handler 0. "scripted" keeps 42 from its first registration.
    // Empty, null and unknown names all give -1.
    EXPECT_EQ(center->getObserverHandlerByName("a"), 0);
    EXPECT_EQ(center->getObserverHandlerByName("scripted"), 42);
    EXPECT_EQ(center->getObserverHandlerByName(""), -1);
    EXPECT_EQ(center->getObserverHandlerByName(nullptr), -1);
    EXPECT_EQ(center->getObserverHandlerByName("missing"), -1);

    // No script engine: the script observer's post calls nothing.
    center->postNotification("scripted");
    EXPECT_TRUE(log.empty());

    // The return value counts the registrations removed: target had "a" and "b", so the first call
    // gives 2 and a repeat gives 0.
    EXPECT_EQ(center->removeAllObservers(target), 2);
    EXPECT_EQ(center->removeAllObservers(target), 0);
    center->unregisterScriptObserver(other, "scripted");
    EXPECT_EQ(center->getObserverHandlerByName("scripted"), -1);
    // target's "a" registration is gone, so this post logs nothing.
    center->postNotification("a");
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCenterTest, PurgeGivesAFreshCentre) {
    auto* target = make<Listener>(&log, "t");
    center->addObserver(target, callfuncO_selector(Listener::onNote), "a", nullptr);
    CCNotificationCenter::purgeNotificationCenter();
    // The earlier pointer belongs to the purged centre, so the test fetches the shared one again
    // before posting.
    center = CCNotificationCenter::sharedNotificationCenter();
    center->postNotification("a");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(target->retainCount(), 1u);  // observers never retained their targets
}

}  // namespace
