/*
 * Checks the shared IME dispatcher through test delegates. A delegate gets attached only if the
 * current holder agrees to detach and the newcomer agrees to attach. Typed text goes only to the
 * attached delegate, while keyboard notifications go to every live delegate, newest first. A
 * destroyed delegate is dropped without being called. RecordingDelegate writes each callback,
 * tagged with its name, into one shared log, so the order of calls across several delegates can be
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "director/CCIMEDelegate.h"
#include "director/CCIMEDispatcher.h"

using namespace tarra;

namespace {

// Records every call the dispatcher makes, tagged with the delegate's name, in one shared log.
class RecordingDelegate : public CCIMEDelegate {
public:
    // Both consents default to true; tests change the public fields between calls to alter the
    // answers.
    RecordingDelegate(std::string name, std::vector<std::string>* log, bool canAttach = true,
                      bool canDetach = true)
        : m_canAttach(canAttach), m_canDetach(canDetach), m_name(std::move(name)), m_log(log) {}

    bool m_canAttach;
    bool m_canDetach;
    std::string m_text;
    // Returned as the content text; the dispatcher reports a null here as "".
    const char* m_content = nullptr;
    const CCIMEKeyboardNotificationInfo* m_lastInfo = nullptr;
    // Content text the dispatcher reports from inside the did-notifications.
    std::string m_seenInDidAttach = "-";
    std::string m_seenInDidDetach = "-";

protected:
    bool canAttachWithIME() override {
        record("canAttach");
        return m_canAttach;
    }
    void didAttachWithIME() override {
        record("didAttach");
        // Reading the dispatcher from inside the callback shows whether the attached pointer had
        // already changed when the notification came.
        m_seenInDidAttach = CCIMEDispatcher::sharedDispatcher()->getContentText();
    }
    bool canDetachWithIME() override {
        record("canDetach");
        return m_canDetach;
    }
    void didDetachWithIME() override {
        record("didDetach");
        m_seenInDidDetach = CCIMEDispatcher::sharedDispatcher()->getContentText();
    }
    void insertText(const char* text, int len) override {
        record("insert");
        // Exactly len bytes are appended, so ("hello world", 5) adds "hello".
        m_text.append(text, static_cast<size_t>(len));
    }
    void deleteBackward() override {
        record("delete");
        // The guard matters: pop_back on an empty string is undefined.
        if (!m_text.empty()) m_text.pop_back();
    }
    const char* getContentText() override { return m_content; }
    void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override { notify("willShow", info); }
    void keyboardDidShow(CCIMEKeyboardNotificationInfo& info) override { notify("didShow", info); }
    void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) override { notify("willHide", info); }
    void keyboardDidHide(CCIMEKeyboardNotificationInfo& info) override { notify("didHide", info); }

private:
    void record(const char* what) { m_log->push_back(m_name + ":" + what); }
    void notify(const char* what, CCIMEKeyboardNotificationInfo& info) {
        record(what);
        // Keeping the address lets tests check that the caller's own record was forwarded, not a
        // copy.
        m_lastInfo = &info;
    }

    std::string m_name;
    // The log is not owned and must outlive the delegate.
    std::vector<std::string>* m_log;
};

// Keeps every default answer: it can never be attached.
class DefaultDelegate : public CCIMEDelegate {};

using Log = std::vector<std::string>;

CCIMEDispatcher* dispatcher() { return CCIMEDispatcher::sharedDispatcher(); }

TEST(IMEDispatcher, DefaultDelegateCanNeverAttach) {
    DefaultDelegate d;
    EXPECT_FALSE(d.attachWithIME());
    EXPECT_FALSE(d.detachWithIME());
    // With nothing attached the dispatcher reports empty content.
    EXPECT_STREQ("", dispatcher()->getContentText());
}

TEST(IMEDispatcher, AttachAndDetachAskForConsentAndNotifyInOrder) {
    Log log;
    RecordingDelegate a("A", &log);
    a.m_content = "a-text";

    EXPECT_TRUE(a.attachWithIME());
    // Consent is asked before the did-notification.
    EXPECT_EQ((Log{"A:canAttach", "A:didAttach"}), log);
    // The attached pointer is set before the notification.
    EXPECT_EQ("a-text", a.m_seenInDidAttach);
    EXPECT_STREQ("a-text", dispatcher()->getContentText());

    log.clear();
    a.m_canDetach = false;
    // A refused detach sends no notification and leaves A attached.
    EXPECT_FALSE(a.detachWithIME());
    EXPECT_EQ((Log{"A:canDetach"}), log);
    EXPECT_STREQ("a-text", dispatcher()->getContentText());

    log.clear();
    a.m_canDetach = true;
    EXPECT_TRUE(a.detachWithIME());
    EXPECT_EQ((Log{"A:canDetach", "A:didDetach"}), log);
    // The attached pointer is already cleared when didDetach runs.
    EXPECT_EQ("", a.m_seenInDidDetach);
    EXPECT_STREQ("", dispatcher()->getContentText());

    // Detaching a delegate that is not attached answers false and asks nothing.
    log.clear();
    EXPECT_FALSE(a.detachWithIME());
    EXPECT_TRUE(log.empty());
}

TEST(IMEDispatcher, RefusedAttachLeavesNothingAttached) {
    Log log;
    RecordingDelegate a("A", &log, /*canAttach=*/false);
    a.m_content = "a";
    EXPECT_FALSE(a.attachWithIME());
    EXPECT_EQ((Log{"A:canAttach"}), log);
    EXPECT_STREQ("", dispatcher()->getContentText());
}

// expectLog is the full ordered log of B's attach attempt while A holds the IME.
struct TakeoverCase {
    const char* name;
    bool holderCanDetach;
    bool newcomerCanAttach;
    bool expectAttached;
    Log expectLog;
};
// Makes gtest print a case by its name in failure messages.
void PrintTo(const TakeoverCase& c, std::ostream* os) { *os << c.name; }

class IMETakeover : public ::testing::TestWithParam<TakeoverCase> {};

// The holder is asked first, and if it refuses the newcomer is never asked. Both did-notifications
// come only after both consents, with the detach before the attach.
TEST_P(IMETakeover, NeedsBothConsents) {
    const TakeoverCase& c = GetParam();
    Log log;
    RecordingDelegate a("A", &log);
    RecordingDelegate b("B", &log);
    a.m_content = "a";
    b.m_content = "b";
    ASSERT_TRUE(a.attachWithIME());
    log.clear();

    a.m_canDetach = c.holderCanDetach;
    b.m_canAttach = c.newcomerCanAttach;
    EXPECT_EQ(c.expectAttached, b.attachWithIME());
    EXPECT_EQ(c.expectLog, log);
    EXPECT_STREQ(c.expectAttached ? "b" : "a", dispatcher()->getContentText());
    if (c.expectAttached) {
        // A saw nothing attached in its detach notification; B then saw itself.
        EXPECT_EQ("", a.m_seenInDidDetach);
        EXPECT_EQ("b", b.m_seenInDidAttach);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IMETakeover,
    ::testing::Values(
        TakeoverCase{"HolderRefuses", false, true, false, {"A:canDetach"}},
        TakeoverCase{"NewcomerRefuses", true, false, false, {"A:canDetach", "B:canAttach"}},
        TakeoverCase{
            "BothAgree", true, true, true, {"A:canDetach", "B:canAttach", "A:didDetach", "B:didAttach"}}),
    [](const ::testing::TestParamInfo<TakeoverCase>& info) { return std::string(info.param.name); });

// Attaching the holder again runs the full takeover, with A as both the old holder and the
// newcomer.
TEST(IMEDispatcher, ReattachingTheAttachedDelegateDetachesThenAttachesIt) {
    Log log;
    RecordingDelegate a("A", &log);
    ASSERT_TRUE(a.attachWithIME());
    log.clear();
    EXPECT_TRUE(a.attachWithIME());
    EXPECT_EQ((Log{"A:canDetach", "A:canAttach", "A:didDetach", "A:didAttach"}), log);
}

TEST(IMEDispatcher, TextReachesOnlyTheAttachedDelegate) {
    Log log;
    RecordingDelegate a("A", &log);
    RecordingDelegate b("B", &log);

    // Nothing attached: nothing is delivered.
    dispatcher()->dispatchInsertText("x", 1);
    dispatcher()->dispatchDeleteBackward();
    EXPECT_TRUE(log.empty());

    ASSERT_TRUE(b.attachWithIME());
    log.clear();
    // The length 5 cuts the text to "hello", then "!" is added and removed by the delete, leaving
    // "hello".
    dispatcher()->dispatchInsertText("hello world", 5);
    dispatcher()->dispatchInsertText("!", 1);
    dispatcher()->dispatchDeleteBackward();
    // A null text or a length of 0 or less is not delivered.
    dispatcher()->dispatchInsertText(nullptr, 3);
    dispatcher()->dispatchInsertText("zzz", 0);
    dispatcher()->dispatchInsertText("zzz", -1);
    EXPECT_EQ("hello", b.m_text);
    EXPECT_EQ("", a.m_text);
    EXPECT_EQ((Log{"B:insert", "B:insert", "B:delete"}), log);

    // A delegate answering null content reads back as "".
    EXPECT_STREQ("", dispatcher()->getContentText());
}

// The enclosing scope shows that destroying B sends no didDetach and leaves later dispatches with
// no target.
TEST(IMEDispatcher, DestroyingTheAttachedDelegateDetachesSilently) {
    Log log;
    RecordingDelegate a("A", &log);
    {
        RecordingDelegate b("B", &log);
        b.m_content = "b";
        ASSERT_TRUE(b.attachWithIME());
        log.clear();
    }
    EXPECT_TRUE(log.empty());
    EXPECT_STREQ("", dispatcher()->getContentText());
    // Text dispatched after the destruction reaches no delegate.
    dispatcher()->dispatchInsertText("x", 1);
    EXPECT_TRUE(log.empty());
    // Nothing attached now, so the next attach asks only the newcomer.
    EXPECT_TRUE(a.attachWithIME());
    EXPECT_EQ((Log{"A:canAttach", "A:didAttach"}), log);
}

TEST(IMEDispatcher, KeyboardNotificationsReachEveryDelegateNewestFirst) {
    Log log;
    RecordingDelegate a("A", &log);
    RecordingDelegate b("B", &log);
    RecordingDelegate c("C", &log);
    // Only A is attached, which shows that notifications do not depend on being attached.
    ASSERT_TRUE(a.attachWithIME());
    log.clear();

    CCIMEKeyboardNotificationInfo info;
    info.end = CCRect(0, 0, 100, 50);
    info.duration = 0.25f;
    dispatcher()->dispatchKeyboardWillShow(info);
    dispatcher()->dispatchKeyboardDidShow(info);
    dispatcher()->dispatchKeyboardWillHide(info);
    dispatcher()->dispatchKeyboardDidHide(info);
    // C was constructed last, so it is notified first in each round.
    EXPECT_EQ((Log{"C:willShow", "B:willShow", "A:willShow", "C:didShow", "B:didShow", "A:didShow",
                   "C:willHide", "B:willHide", "A:willHide", "C:didHide", "B:didHide", "A:didHide"}),
              log);
    // The very record is forwarded, unchanged.
    EXPECT_EQ(&info, a.m_lastInfo);
    EXPECT_EQ(&info, c.m_lastInfo);
    EXPECT_EQ(0.25f, info.duration);
}

// Destroys another delegate from inside its notification.
class DestroyingDelegate : public CCIMEDelegate {
public:
    // Owns the victim, so resetting it runs the victim's destructor in the middle of dispatch.
    std::unique_ptr<RecordingDelegate> victim;

protected:
    void keyboardWillShow(CCIMEKeyboardNotificationInfo&) override { victim.reset(); }
};

TEST(IMEDispatcher, DelegateDestroyedDuringNotificationIsNotCalled) {
    Log log;
    auto victim = std::make_unique<RecordingDelegate>("V", &log);
    DestroyingDelegate killer;  // newer, so notified before the victim
    killer.victim = std::move(victim);
    CCIMEKeyboardNotificationInfo info;
    // The killer is notified first and destroys V, so the dispatcher must skip V; an empty log
    // shows V got no call.
    dispatcher()->dispatchKeyboardWillShow(info);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(nullptr, killer.victim);
}

}  // namespace
