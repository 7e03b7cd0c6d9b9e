/*
 * These tests cover the shared CCConfiguration: its built-in keys, how each typed getter converts
 * each stored object kind, loading plist config files, and gathering GPU facts from a live GL
 * context. Each fixture pushes an autorelease pool and purges the configuration when the test
 * ends, so the next sharedConfiguration starts without earlier keys or GPU facts. The file tests
 * write temporary plists with a metadata format and a data dictionary. Only format-1 files with
 * both dictionaries change anything, and their tarra.fps key reaches the director.
 */
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "GLTest.h"
#include "PoolScope.h"
#include "base/CCBool.h"
#include "base/CCDouble.h"
#include "base/CCFloat.h"
#include "base/CCInteger.h"
#include "base/CCString.h"
#include "director/CCConfiguration.h"
#include "director/CCDirector.h"

using namespace tarra;

namespace {

class ConfigurationTest : public tarra_test::PoolTest {
protected:
    // The purge comes before the pool is popped. It makes the next test's sharedConfiguration a
    // new instance.
    void TearDown() override {
        CCConfiguration::purgeConfiguration();
        tarra_test::PoolTest::TearDown();
    }
    // This is initialised when the fixture is constructed, before SetUp pushes the pool.
    CCConfiguration* conf = CCConfiguration::sharedConfiguration();
};

// Before gatherGPUInfo runs, every GPU getter gives 0 or false and no gl.* keys exist.
TEST_F(ConfigurationTest, BuiltInKeysAndNoGpuFactsBeforeAContextExists) {
    EXPECT_STREQ(conf->getStringValue("tarra.version"), "2.2.1");
    EXPECT_DOUBLE_EQ(conf->getNumberValue("tarra.version", -1), 2.2);  // the leading number of "2.2.1"
    // A non-empty string reads as true.
    EXPECT_TRUE(conf->getBoolValue("tarra.version"));
    // The stored false wins over the default true.
    EXPECT_FALSE(conf->getBoolValue("tarra.compiled_with_profiler", true));
    EXPECT_TRUE(conf->getBoolValue("tarra.compiled_with_gl_state_cache"));

    EXPECT_EQ(conf->getMaxTextureSize(), 0);
    EXPECT_EQ(conf->getMaxTextureUnits(), 0);
    EXPECT_FALSE(conf->supportsNPOT());
    EXPECT_FALSE(conf->supportsVertexArrayObject());
    EXPECT_FALSE(conf->hasGLExtension("GL_"));
    EXPECT_EQ(conf->getObject("gl.vendor"), nullptr);
}

// What each typed getter makes of a stored kind; kDefault marks "the default comes back".
constexpr int kDefault = -7;

// One stored kind and what each getter should make of it. kDefault marks results that must be the
// default.
struct TypedCase {
    const char* name;
    CCObject* (*make)();
    const char* asString;  // null: the default
    int asBool;            // 0, 1 or kDefault
    double asNumber;       // or kDefault
};

// Lets gtest print a case by its name.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedGetterTest : public ConfigurationTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedGetterTest, ConvertsByTheStoredKind) {
    const TypedCase& c = GetParam();
    conf->setObject("key", c.make());
    EXPECT_STREQ(conf->getStringValue("key", "dflt"), c.asString ? c.asString : "dflt");
    // Checking with both defaults proves the getter returns whatever default it is given.
    if (c.asBool == kDefault) {
        EXPECT_TRUE(conf->getBoolValue("key", true));
        EXPECT_FALSE(conf->getBoolValue("key", false));
    } else {
        // The default passed is the opposite of the expected value, so a silent fallback cannot
        // pass.
        EXPECT_EQ(conf->getBoolValue("key", c.asBool == 0), c.asBool == 1);
    }
    EXPECT_DOUBLE_EQ(conf->getNumberValue("key", kDefault), c.asNumber);
}

CCObject* text(const char* s) { return CCString::create(s); }

// Double and Integer read only as numbers, Bool only as a bool, and Float as nothing. Text reads
// as itself, as its leading number ("yes" gives 0), and as false only for "0", "false" and "".
// Test names come from each case's name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TypedGetterTest,
    ::testing::Values(TypedCase{"Double", [] { return static_cast<CCObject*>(CCDouble::create(1.5)); },
                                nullptr, kDefault, 1.5},
                      TypedCase{"Integer", [] { return static_cast<CCObject*>(CCInteger::create(30)); },
                                nullptr, kDefault, 30},
                      TypedCase{"Bool", [] { return static_cast<CCObject*>(CCBool::create(true)); }, nullptr,
                                1, kDefault},
                      TypedCase{"Float", [] { return static_cast<CCObject*>(CCFloat::create(2.5f)); },
                                nullptr, kDefault, kDefault},
                      TypedCase{"TextNumber", [] { return text("30"); }, "30", 1, 30},
                      TypedCase{"TextZero", [] { return text("0"); }, "0", 0, 0},
                      TypedCase{"TextFalse", [] { return text("false"); }, "false", 0, 0},
                      TypedCase{"TextEmpty", [] { return text(""); }, "", 0, 0},
                      TypedCase{"TextWord", [] { return text("yes"); }, "yes", 1, 0}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST_F(ConfigurationTest, MissingKeysGiveTheDefaults) {
    EXPECT_STREQ(conf->getStringValue("absent", "d"), "d");
    // Without an explicit default, a missing string key gives null.
    EXPECT_EQ(conf->getStringValue("absent"), nullptr);
    EXPECT_TRUE(conf->getBoolValue("absent", true));
    EXPECT_DOUBLE_EQ(conf->getNumberValue("absent", 4.5), 4.5);
}

// Writes a property list with the given metadata format and data entries (XML fragments).
std::string writeConfig(const char* name, const std::string& body) {
    // The process id keeps parallel runs of this test apart.
    std::string path = ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned.
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
                        << "</dict></plist>\n";
    return path;
}

// Builds a body whose metadata dictionary holds the format number and whose data dictionary holds
// the entries.
std::string configBody(const char* format, const std::string& data) {
    return "<key>metadata</key><dict><key>format</key><integer>" + std::string(format) +
           "</integer></dict><key>data</key><dict>" + data + "</dict>";
}

// Releases the director these tests create, so its animation interval does not carry over.
class ConfigFileTest : public ConfigurationTest {
protected:
    void TearDown() override {
        CCDirector::sharedDirector()->release();
        ConfigurationTest::TearDown();
    }
};

// tarra.fps sets the director's interval to 1/30. Keys that already exist, both built-in and set
// earlier, keep their values, while the new game.level key is added.
TEST_F(ConfigFileTest, FormatOneAddsNewKeysAndTheDirectorFollows) {
    CCDirector* director = CCDirector::sharedDirector();
    conf->setObject("earlier", CCString::create("kept"));
    std::string path =
        writeConfig("config_ok.plist", configBody("1",
                                                  "<key>tarra.fps</key><string>30</string>"
                                                  "<key>tarra.version</key><string>9.9</string>"
                                                  "<key>earlier</key><string>replaced</string>"
                                                  "<key>game.level</key><integer>4</integer>"));
    conf->loadConfigFile(path.c_str());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
    EXPECT_STREQ(conf->getStringValue("tarra.version"), "2.2.1");
    EXPECT_STREQ(conf->getStringValue("earlier"), "kept");
    EXPECT_DOUBLE_EQ(conf->getNumberValue("game.level"), 4);  // numbers arrive as text
    std::remove(path.c_str());
}

TEST_F(ConfigFileTest, OtherFilesChangeNothing) {
    CCDirector* director = CCDirector::sharedDirector();
    const std::string fps = "<key>tarra.fps</key><string>30</string>";
    const std::string bodies[] = {
        configBody("2", fps),
        "<key>data</key><dict>" + fps + "</dict>",
        "<key>metadata</key><dict><key>format</key><integer>1</integer></dict><key>data</key><string>x</"
        "string>",
        "<key>metadata</key><string>1</string><key>data</key><dict>" + fps + "</dict>",
    };
    for (const std::string& body : bodies) {
        std::string path = writeConfig("config_bad.plist", body);
        conf->loadConfigFile(path.c_str());
        std::remove(path.c_str());
    }
    conf->loadConfigFile((::testing::TempDir() + "no_such_config.plist").c_str());
    conf->loadConfigFile(nullptr);
    EXPECT_EQ(conf->getObject("tarra.fps"), nullptr);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
}

class ConfigurationGLTest : public tarra_test::GLTest {
protected:
    void SetUp() override {
        // The GL context is set up before the pool is pushed.
        tarra_test::GLTest::SetUp();
        CCPoolManager::sharedPoolManager()->push();
    }
    void TearDown() override {
        CCConfiguration::purgeConfiguration();
        CCPoolManager::sharedPoolManager()->pop();
    }
};

TEST_F(ConfigurationGLTest, GatheringReadsTheDriverAndPurgeForgetsIt) {
    CCConfiguration* conf = CCConfiguration::sharedConfiguration();
    conf->gatherGPUInfo();

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    EXPECT_GT(conf->getMaxTextureSize(), 0);
    EXPECT_EQ(conf->getMaxTextureSize(), maxSize);
    EXPECT_DOUBLE_EQ(conf->getNumberValue("gl.max_texture_size"), maxSize);
    // The size is stored as a number, so the string getter gives the default.
    EXPECT_STREQ(conf->getStringValue("gl.max_texture_size", "not text"), "not text");
    EXPECT_GT(conf->getMaxTextureUnits(), 0);
    EXPECT_STREQ(conf->getStringValue("gl.renderer"),
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    EXPECT_TRUE(conf->supportsNPOT());
    EXPECT_TRUE(conf->getBoolValue("gl.supports_NPOT"));

    // Plain substring search over the driver's list.
    EXPECT_TRUE(conf->hasGLExtension("GL_"));
    EXPECT_FALSE(conf->hasGLExtension("GL_no_such_extension_anywhere"));
    EXPECT_EQ(conf->supportsVertexArrayObject(), conf->hasGLExtension("vertex_array_object"));
    // The default passed is the opposite of supportsPVRTC, so a missing key would fail.
    EXPECT_EQ(conf->supportsPVRTC(), conf->getBoolValue("gl.supports_PVRTC", !conf->supportsPVRTC()));

    // A second gathering refreshes the same keys.
    conf->setObject("gl.max_texture_size", CCInteger::create(1));
    // Gathering writes the driver's value over the 1 stored just before.
    conf->gatherGPUInfo();
    EXPECT_DOUBLE_EQ(conf->getNumberValue("gl.max_texture_size"), maxSize);
    conf->dumpInfo();

    // The new instance has no gathered GPU facts.
    CCConfiguration::purgeConfiguration();
    EXPECT_EQ(CCConfiguration::sharedConfiguration()->getMaxTextureSize(), 0);
    EXPECT_FALSE(CCConfiguration::sharedConfiguration()->hasGLExtension("GL_"));
}

}  // namespace
