/*
 * Tests the armature data manager as a registry of armature, animation and texture records keyed
 * by name. Alongside the records, it keeps a per-config-file note of the names each file added,
 * read through getRelativeData. A later add under the same name replaces the record but does not
 * edit the earlier file's note. Removing a config file removes every name that file noted,
 * whichever file added the current record. The tests also check purge and that loadConfigFile
 * decodes a path once until it is removed. ArmatureTest provides the manager pointer and
 * writeFile.
 */
#include <string>

#include "ArmatureTest.h"

using namespace tarra;
using namespace tarra::extension;

namespace tarra_test {
namespace {

class ArmatureDataManagerTest : public ArmatureTest {
protected:
    // Returns an autoreleased record; the registry keys it by the name passed to the add call.
    static CCArmatureData* armatureNamed(const char* name) {
        CCArmatureData* data = CCArmatureData::create();
        data->name = name;
        return data;
    }
};

TEST_F(ArmatureDataManagerTest, RegistersByNameAndNotesTheFile) {
    EXPECT_STREQ(getArmatureVersion(), "1.0.0.0");
    CCArmatureData* first = armatureNamed("hero");
    CCArmatureData* second = armatureNamed("hero");
    manager->addArmatureData("hero", first, "a.xml");
    // Same name, second file: the record is replaced and the dictionary still holds one entry.
    manager->addArmatureData("hero", second, "b.xml");
    EXPECT_EQ(manager->getArmatureData("hero"), second);
    EXPECT_EQ(manager->getArmatureDataDictionary()->count(), 1u);

    // An empty path is a config key like any other, collecting animation and texture names too.
    manager->addAnimationData("hero", CCAnimationData::create(), "");
    manager->addTextureData("arm", CCTextureData::create(), "");
    EXPECT_EQ(manager->getRelativeData("")->animationNames, std::vector<std::string>{"hero"});
    EXPECT_EQ(manager->getRelativeData("")->textureNames, std::vector<std::string>{"arm"});
    // a.xml still lists "hero" even though b.xml's record replaced the one it added.
    EXPECT_EQ(manager->getRelativeData("a.xml")->armatureNames, std::vector<std::string>{"hero"});

    manager->removeArmatureData("hero");
    EXPECT_EQ(manager->getArmatureData("hero"), nullptr);
    // The file still remembers the name it added.
    EXPECT_EQ(manager->getRelativeData("b.xml")->armatureNames, std::vector<std::string>{"hero"});
}

TEST_F(ArmatureDataManagerTest, RemoveConfigFileRemovesByNameWhoeverAddedIt) {
    manager->addArmatureData("hero", armatureNamed("hero"), "a.xml");
    manager->addArmatureData("hero", armatureNamed("hero"), "b.xml");
    manager->addTextureData("arm", CCTextureData::create(), "a.xml");
    manager->addAnimationData("keep", CCAnimationData::create(), "b.xml");
    manager->addArmatureData("anon", armatureNamed("anon"), "");

    // a.xml noted "hero" and "arm", so both go, even though the current "hero" came from b.xml;
    // "keep", noted only by b.xml, stays.
    manager->removeConfigFile("a.xml");
    EXPECT_EQ(manager->getArmatureData("hero"), nullptr);
    EXPECT_EQ(manager->getTextureData("arm"), nullptr);
    EXPECT_NE(manager->getAnimationData("keep"), nullptr);
    EXPECT_EQ(manager->relativeDataByConfigFile.count("a.xml"), 0u);

    // An unknown file is a no-op and leaves no entry behind.
    manager->removeConfigFile("never.xml");
    EXPECT_EQ(manager->relativeDataByConfigFile.count("never.xml"), 0u);
    EXPECT_NE(manager->getAnimationData("keep"), nullptr);

    // The empty-path key removes the names added without a file.
    manager->removeConfigFile("");
    EXPECT_EQ(manager->getArmatureData("anon"), nullptr);
}

TEST_F(ArmatureDataManagerTest, PurgeStartsAnEmptyManager) {
    CCArmatureData* data = armatureNamed("hero");
    data->retain();
    manager->addArmatureData("hero", data, "a.xml");
    EXPECT_EQ(data->retainCount(), 3u);  // ours, the pool's, the registry's
    // Purge drops the registry's reference only; the record survives on the test's own reference
    // and the pool's.
    CCArmatureDataManager::purge();
    EXPECT_EQ(data->retainCount(), 2u);
    data->release();

    // The fixture's pointer is fetched again after purge before it is used.
    manager = CCArmatureDataManager::shared();
    EXPECT_EQ(manager->getArmatureData("hero"), nullptr);
    EXPECT_EQ(manager->getArmatureDataDictionary()->count(), 0u);
    EXPECT_TRUE(manager->relativeDataByConfigFile.empty());
}

TEST_F(ArmatureDataManagerTest, LoadConfigFileDecodesOncePerPathUntilRemoved) {
    const std::string path =
        writeFile("hero.xml",
                  "<file version=\"2.0\"><armatures><armature name=\"hero\"><b name=\"body\"/></armature>"
                  "</armatures></file>");
    manager->loadConfigFile(path.c_str());
    EXPECT_TRUE(manager->isAutoLoadSpriteFile());
    CCArmatureData* first = manager->getArmatureData("hero");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->getBoneData("body"), nullptr);

    // A second load of the same path decodes nothing new: the same record stays and the file's
    // note still has one name.
    manager->loadConfigFile(path.c_str());
    EXPECT_EQ(manager->getArmatureData("hero"), first);
    EXPECT_EQ(manager->getRelativeData(path.c_str())->armatureNames.size(), 1u);

    // Removing the file forgets the path, so the next load decodes it again.
    manager->removeConfigFile(path.c_str());
    EXPECT_EQ(manager->getArmatureData("hero"), nullptr);
    manager->loadConfigFile(path.c_str());
    EXPECT_NE(manager->getArmatureData("hero"), nullptr);
}

}  // namespace
}  // namespace tarra_test
