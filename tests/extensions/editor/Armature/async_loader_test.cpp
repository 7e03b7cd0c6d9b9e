/*
 * Tests loadConfigFileAsync. Per-test config files in XML, JSON and ExportJson form are queued and
 * read only while frames are pumped. Each delivery calls the recorder's selector with the fraction
 * of queued files that are done. The tests check that fraction, the retain counts of the target
 * and the reader, unreadable files, a manager purge, a director purge and the auto-load flag.
 */
#include <string>
#include <vector>

#include "ArmatureTest.h"
#include "DirectorPurge.h"
#include "Polling.h"

using namespace tarra;
using namespace tarra::extension;

namespace tarra_test {
namespace {

// The optional flag is set when the object is destroyed, so a test can see the moment its last
// reference goes.
class ProgressRecorder : public CCObject {
public:
    explicit ProgressRecorder(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~ProgressRecorder() override {
        if (m_destroyed) *m_destroyed = true;
    }
    void onProgress(float progress) { progresses.push_back(progress); }

    std::vector<float> progresses;

private:
    bool* m_destroyed;
};

class ArmatureAsyncTest : public ArmatureTest {
protected:
    void SetUp() override {
        ArmatureTest::SetUp();
        // Starts with a retain count of 1, which TearDown gives back.
        recorder = new ProgressRecorder();
    }
    void TearDown() override {
        // The purge comes first so loads still pending drop their hold on the recorder before the
        // fixture's own release.
        CCArmatureDataManager::purge();
        recorder->release();
        ArmatureTest::TearDown();
    }

    // The file holds one empty armature named after the file: XML for ".xml", and JSON for any
    // other extension.
    std::string armatureFile(const std::string& name, const char* extension = ".xml") {
        if (std::string(extension) == ".xml") {
            return writeFile(name + extension,
                             "<file><armatures><armature name=\"" + name + "\"/></armatures></file>");
        }
        return writeFile(name + extension, "{\"armature_data\":[{\"name\":\"" + name + "\"}]}");
    }

    ProgressRecorder* recorder = nullptr;
};

// onProgress takes a float, so it is passed through schedule_selector as the progress callback.
const SEL_SCHEDULE kProgress = schedule_selector(ProgressRecorder::onProgress);

TEST_F(ArmatureAsyncTest, ProgressRisesPerFileInRequestOrder) {
    const std::string a = armatureFile("a"), b = armatureFile("b", ".json"),
                      c = armatureFile("c", ".ExportJson");
    for (const std::string& path : {a, b, c}) manager->loadConfigFileAsync(path.c_str(), recorder, kProgress);
    // Nothing is delivered before a frame runs.
    EXPECT_EQ(manager->getArmatureData("a"), nullptr);
    // Four references: the fixture's one plus one per pending load.
    EXPECT_EQ(recorder->retainCount(), 4u);

    ASSERT_TRUE(pumpFramesUntil([&] { return recorder->progresses.size() == 3; }));
    // Fractions arrive in request order: 1/3, 2/3, then 1.
    EXPECT_FLOAT_EQ(recorder->progresses[0], 1.0f / 3);
    EXPECT_FLOAT_EQ(recorder->progresses[1], 2.0f / 3);
    EXPECT_EQ(recorder->progresses[2], 1.0f);
    // Once everything is delivered, only the fixture's reference is left.
    EXPECT_EQ(recorder->retainCount(), 1u);
    for (const char* name : {"a", "b", "c"}) EXPECT_NE(manager->getArmatureData(name), nullptr) << name;
    EXPECT_EQ(manager->getRelativeData(a.c_str())->armatureNames, std::vector<std::string>{"a"});
    // Unscheduled: the scheduler no longer holds the reader.
    EXPECT_EQ(CCDataReaderHelper::shared()->retainCount(), 1u);

    // A path already loaded answers at once with nothing pending.
    manager->loadConfigFileAsync(a.c_str(), recorder, kProgress);
    ASSERT_EQ(recorder->progresses.size(), 4u);
    EXPECT_EQ(recorder->progresses[3], 1.0f);
    EXPECT_EQ(recorder->retainCount(), 1u);
}

TEST_F(ArmatureAsyncTest, ReloadWhileOthersArePendingReportsTheCurrentFraction) {
    const std::string a = armatureFile("a"), b = armatureFile("b");
    manager->loadConfigFileAsync(a.c_str(), recorder, kProgress);
    manager->loadConfigFileAsync(b.c_str(), recorder, kProgress);
    ASSERT_TRUE(pumpFramesUntil([&] { return recorder->progresses.size() == 1; }));
    // a is already loaded while b is pending, so the answer comes at once with 1 of 2 done, 0.5.
    manager->loadConfigFileAsync(a.c_str(), recorder, kProgress);
    ASSERT_EQ(recorder->progresses.size(), 2u);
    EXPECT_FLOAT_EQ(recorder->progresses[1], 0.5f);
    ASSERT_TRUE(pumpFramesUntil([&] { return recorder->progresses.size() == 3; }));
    EXPECT_EQ(recorder->progresses[2], 1.0f);
}

TEST_F(ArmatureAsyncTest, UnreadableAndMalformedFilesStillCountTowardProgress) {
    const std::string bad = writeFile("bad.json", "{\"armature_data\":[");
    // This path is never written.
    const std::string missing = dir + "missing.xml";
    const std::string good = armatureFile("good");
    // The errors go to stdout and name each failing file.
    std::string log = captureLog([&] {
        manager->loadConfigFileAsync(bad.c_str(), recorder, kProgress);
        manager->loadConfigFileAsync(missing.c_str(), recorder, kProgress);
        manager->loadConfigFileAsync(good.c_str(), recorder, kProgress);
        EXPECT_TRUE(pumpFramesUntil([&] { return recorder->progresses.size() == 3; }));
    });
    EXPECT_NE(log.find("bad.json"), std::string::npos) << log;
    EXPECT_NE(log.find("missing.xml"), std::string::npos) << log;
    EXPECT_EQ(recorder->progresses.back(), 1.0f);
    EXPECT_NE(manager->getArmatureData("good"), nullptr);
    // Only "good" is registered, but the bad and missing files still count toward the fraction
    // reaching 1.0.
    EXPECT_EQ(manager->getArmatureDataDictionary()->count(), 1u);
}

TEST_F(ArmatureAsyncTest, TargetWithoutSelectorIsReleasedOnDelivery) {
    bool destroyed = false;
    ProgressRecorder* target = new ProgressRecorder(&destroyed);
    // There is no selector. After the test's release, only the pending load keeps the target
    // alive, until delivery releases it.
    manager->loadConfigFileAsync(armatureFile("a").c_str(), target, nullptr);
    target->release();
    EXPECT_FALSE(destroyed);
    ASSERT_TRUE(pumpFramesUntil([&] { return destroyed; }));
    EXPECT_NE(manager->getArmatureData("a"), nullptr);
}

TEST_F(ArmatureAsyncTest, PurgeDropsUndeliveredLoadsWithoutCallingThem) {
    bool destroyed = false;
    ProgressRecorder* target = new ProgressRecorder(&destroyed);
    for (int i = 0; i < 5; ++i) {
        manager->loadConfigFileAsync(armatureFile("f" + std::to_string(i)).c_str(), target, kProgress);
    }
    target->release();
    // Purging with five loads pending destroys the target at once.
    CCArmatureDataManager::purge();
    EXPECT_TRUE(destroyed);

    // A new manager and loader start afresh.
    manager = CCArmatureDataManager::shared();
    EXPECT_EQ(manager->getArmatureDataDictionary()->count(), 0u);
    manager->loadConfigFileAsync(armatureFile("g").c_str(), recorder, kProgress);
    ASSERT_TRUE(pumpFramesUntil([&] { return recorder->progresses.size() == 1; }));
    // 1.0 after one file: the five dropped loads no longer count.
    EXPECT_EQ(recorder->progresses[0], 1.0f);
    EXPECT_NE(manager->getArmatureData("g"), nullptr);
}

// The reader outlives directors: files pending when the director ends are delivered through the
// one made after it, and so are later loads (before, the delivery went with the first director and
// the pending count never fell back to 0).
TEST_F(ArmatureAsyncTest, LoadsPendingAtADirectorsPurgeAreDeliveredThroughTheNext) {
    manager->loadConfigFileAsync(armatureFile("a").c_str(), recorder, kProgress);
    manager->loadConfigFileAsync(armatureFile("b").c_str(), recorder, kProgress);
    // Two loads are pending when the shared director is purged. Pumping frames afterwards must
    // still deliver both.
    purgeSharedDirector();
    ASSERT_TRUE(pumpFramesUntil([&] { return recorder->progresses.size() == 2; }))
        << "the loads pending at the purge were never delivered";
    EXPECT_EQ(recorder->progresses, (std::vector<float>{0.5f, 1.0f}));

    manager->loadConfigFileAsync(armatureFile("c").c_str(), recorder, kProgress);
    ASSERT_TRUE(pumpFramesUntil([&] { return recorder->progresses.size() == 3; }))
        << "a load after the purge was never delivered";
    EXPECT_EQ(recorder->progresses[2], 1.0f);
    for (const char* name : {"a", "b", "c"}) EXPECT_NE(manager->getArmatureData(name), nullptr) << name;
    // The reader's retain count returns to 1: nothing else holds it once all loads are delivered.
    EXPECT_EQ(CCDataReaderHelper::shared()->retainCount(), 1u);
}

TEST_F(ArmatureAsyncTest, AutoLoadFlagFollowsTheLastCall) {
    manager->loadConfigFileAsync(armatureFile("a").c_str(), recorder, kProgress);
    EXPECT_TRUE(manager->isAutoLoadSpriteFile());
    // The form with two empty leading strings turns the flag off, and the earlier form had turned
    // it on.
    manager->loadConfigFileAsync("", "", armatureFile("b").c_str(), recorder, kProgress);
    EXPECT_FALSE(manager->isAutoLoadSpriteFile());
    ASSERT_TRUE(pumpFramesUntil([&] { return recorder->progresses.size() == 2; }));
}

}  // namespace
}  // namespace tarra_test
