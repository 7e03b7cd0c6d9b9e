/*
 * Tests reading particle systems from property lists that are written into the fixture's temporary
 * folder. SetUp adds that folder to the file search paths, and TearDown restores the saved paths.
 * Helpers build the XML from a key map, supply a working gravity-mode key set, and encode the
 * built-in PNG as base64 of a zlib or gzip stream. The tests check that each key reaches the
 * system, how a texture name is resolved against the list's folder, and that embedded images are
 * decoded and cached. They also check that malformed lists and names leaving the resource folders
 * fail with a log line.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <map>
#include <string>
#include <vector>

#include "ParticleTest.h"
#include "particles/CCParticleSystem.h"
#include "particles/CCParticleSystemQuad.h"
#include "particles/ccFirePngData.h"
#include "platform/CCFileUtils.h"
#include "renderer/CCTextureCache.h"

using namespace tarra;
using Keys = std::map<std::string, std::string>;

namespace {

// A particle property list; values are written as strings, the way the reader delivers them.
std::string plist(const Keys& keys) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    // Keys come out in std::map order, alphabetically, and every value is wrapped as a string
    // element.
    for (const auto& [key, value] : keys) text += "<key>" + key + "</key><string>" + value + "</string>\n";
    return text + "</dict>\n</plist>\n";
}

// A working gravity-mode list.
Keys gravityList() {
    // Twenty particles over a lifespan of 2 give the emission rate of 10 that the first test
    // expects. Blend factors 770 and 1 are GL_SRC_ALPHA and GL_ONE.
    return {{"maxParticles", "20"},
            {"emitterType", "0"},
            {"particleLifespan", "2"},
            {"duration", "-1"},
            {"angle", "90"},
            {"speed", "50"},
            {"startParticleSize", "8"},
            {"finishParticleSize", "-1"},
            {"blendFuncSource", "770"},
            {"blendFuncDestination", "1"},
            {"startColorRed", "1"},
            {"startColorAlpha", "1"}};
}

// Packs each group of up to three bytes into a 24-bit value and emits four 6-bit letters from it.
// A missing third byte becomes one '=' and a missing second byte becomes two. Example: the 11
// bytes of "hello world" end in a two-byte group, so the output is 16 characters ending in one
// '='.
std::string base64(const std::vector<unsigned char>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned v = unsigned(bytes[i]) << 16 |
                           (i + 1 < bytes.size() ? unsigned(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += i + 1 < bytes.size() ? alphabet[v >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[v & 63] : '=';
    }
    return out;
}

// zlib (windowBits 15) or gzip (31) stream of the bytes.
std::vector<unsigned char> deflated(const std::vector<unsigned char>& bytes, int windowBits) {
    z_stream stream{};
    // Level 9 with windowBits 15 writes a zlib header. 31, which is 15 plus 16, writes a gzip
    // wrapper instead.
    deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The buffer is sized so that one Z_FINISH call completes the stream. The vector is then cut
    // to the bytes actually written.
    std::vector<unsigned char> out(deflateBound(&stream, uLong(bytes.size())) + 32);
    stream.next_in = const_cast<unsigned char*>(bytes.data());
    stream.avail_in = uInt(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The engine's built-in fire PNG, used both as a texture file and as embedded image data.
const std::vector<unsigned char> kPng(cc_fire_png_data, cc_fire_png_data + cc_fire_png_len);

class ParticlePlistTest : public tarra_test::ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        // Saved so that TearDown restores the exact list. Adding the temporary folder lets the
        // lists and textures be found by relative names.
        m_searchPaths = CCFileUtils::sharedFileUtils()->getSearchPaths();
        CCFileUtils::sharedFileUtils()->addSearchPath(m_dir.c_str());
    }
    void TearDown() override {
        CCFileUtils::sharedFileUtils()->setSearchPaths(m_searchPaths);
        ParticleTest::TearDown();
    }
    std::vector<std::string> m_searchPaths;
};

TEST_F(ParticlePlistTest, EveryKeyConfiguresTheSystem) {
    Keys keys = gravityList();
    keys.insert({{"angleVariance", "5"},
                 {"sourcePositionx", "160"},
                 {"sourcePositiony", "240"},
                 {"sourcePositionVariancex", "7"},
                 {"sourcePositionVariancey", "3"},
                 {"finishColorVarianceBlue", "0.25"},
                 {"rotationStart", "10"},
                 {"rotationEndVariance", "4"},
                 {"gravityx", "1.5"},
                 {"gravityy", "-9"},
                 {"radialAcceleration", "-3"},
                 {"tangentialAccelVariance", "2"},
                 {"rotationIsDir", "true"},
                 {"maxRadius", "99"}});
    // Created from the full path, so the lookup does not depend on the search path.
    CCParticleSystem* system = CCParticleSystem::create(writeFile("all.plist", plist(keys)).c_str());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 20u);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 10);
    // A duration of -1 in the list reads as an infinite duration.
    EXPECT_FLOAT_EQ(system->getDuration(), kCCParticleDurationInfinity);
    EXPECT_FLOAT_EQ(system->getAngleVar(), 5);
    EXPECT_EQ(system->getBlendFunc().src, GLenum(GL_SRC_ALPHA));
    EXPECT_EQ(system->getBlendFunc().dst, GLenum(GL_ONE));
    EXPECT_FLOAT_EQ(system->getStartColor().r, 1);
    EXPECT_FLOAT_EQ(system->getEndColorVar().b, 0.25f);
    // The source position places the node; the system's own source position stays at the origin.
    EXPECT_TRUE(system->getPosition().equals(CCPoint(160, 240)));
    // The list's source position moves the node itself, and the variance keys fill the position
    // variance.
    EXPECT_TRUE(system->getSourcePosition().equals(CCPointZero));
    EXPECT_TRUE(system->getPosVar().equals(CCPoint(7, 3)));
    EXPECT_FLOAT_EQ(system->getStartSpin(), 10);
    EXPECT_FLOAT_EQ(system->getEndSpinVar(), 4);
    EXPECT_TRUE(system->getGravity().equals(CCPoint(1.5f, -9)));
    EXPECT_FLOAT_EQ(system->getSpeed(), 50);
    EXPECT_FLOAT_EQ(system->getRadialAccel(), -3);
    EXPECT_FLOAT_EQ(system->getTangentialAccelVar(), 2);
    EXPECT_TRUE(system->getRotationIsDir());
    // Gravity mode ignores maxRadius, so the start radius keeps its default of 0.
    EXPECT_FLOAT_EQ(system->getStartRadius(), 0) << "radius keys are not read in gravity mode";
    // The list names no texture, so none is loaded.
    EXPECT_EQ(system->getTexture(), nullptr);

    // The same keys with emitterType 1 switch to radius mode. maxRadius now becomes the start
    // radius, and a minRadius of -1 reads as the end radius following the start radius.
    keys["emitterType"] = "1";
    keys.insert({{"maxRadiusVariance", "2"}, {"minRadius", "-1"}, {"rotatePerSecond", "45"}});
    system = CCParticleSystem::create(writeFile("radius.plist", plist(keys)).c_str());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getEmitterMode(), kCCParticleModeRadius);
    EXPECT_FLOAT_EQ(system->getStartRadius(), 99);
    EXPECT_FLOAT_EQ(system->getStartRadiusVar(), 2);
    EXPECT_FLOAT_EQ(system->getEndRadius(), kCCParticleStartRadiusEqualToEndRadius);
    EXPECT_FLOAT_EQ(system->getRotatePerSecond(), 45);
    EXPECT_TRUE(system->getGravity().equals(CCPointZero)) << "gravity keys are not read in radius mode";
}

TEST_F(ParticlePlistTest, TheTextureNameIsTakenFromTheListsFolder) {
    // A subfolder, so that lists and textures can sit at two depths.
    ASSERT_EQ(mkdir((m_dir + "particles").c_str(), 0755), 0);
    const std::string png(kPng.begin(), kPng.end());
    writeFile("fire.png", png);
    writeFile("particles/fire.png", png);
    struct Case {
        const char* list;
        const char* textureFileName;
        const char* expected;  // relative to the temporary folder
    };
    // Each case is a list, the texture name it holds, and the file the texture must come from.
    // Whatever folders the name carries, its file name is looked up in the list's own folder:
    // "images/fire.png" in a top-level list resolves to the top-level fire.png.
    const Case cases[] = {
        {"fire.plist", "images/fire.png", "fire.png"},
        {"particles/fire.plist", "fire.png", "particles/fire.png"},
        {"particles/fire.plist", "particles/fire.png", "particles/fire.png"},
        {"particles/fire.plist", "other/fire.png", "particles/fire.png"},
    };
    for (const Case& c : cases) {
        Keys keys = gravityList();
        keys["textureFileName"] = c.textureFileName;
        writeFile(c.list, plist(keys));
        // Opened by a relative name through the search path added in SetUp.
        CCParticleSystemQuad* system = CCParticleSystemQuad::create(c.list);
        ASSERT_NE(system, nullptr) << c.list;
        // Asking the cache for the expected full path returns the texture loaded under that path.
        // Identity with the system's texture shows that this is the file the system used.
        CCTexture2D* expected = CCTextureCache::sharedTextureCache()->addImage((m_dir + c.expected).c_str());
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(system->getTexture(), expected) << c.list << " " << c.textureFileName;
    }
}

TEST_F(ParticlePlistTest, AnEmbeddedImageIsDecodedOnceAndCachedUnderTheTextureName) {
    // The embedded data is tried once as a zlib stream and once as a gzip stream.
    for (int windowBits : {15, 31}) {
        Keys keys = gravityList();
        // Each pass uses its own texture name, so the gzip pass cannot reuse the texture cached by
        // the zlib pass.
        const std::string name = "embedded" + std::to_string(windowBits) + ".png";
        keys["textureFileName"] = name;
        keys["textureImageData"] = base64(deflated(kPng, windowBits));
        const std::string path = writeFile("embedded.plist", plist(keys));
        CCParticleSystemQuad* first = CCParticleSystemQuad::create(path.c_str());
        ASSERT_NE(first, nullptr) << windowBits;
        ASSERT_NE(first->getTexture(), nullptr);
        EXPECT_EQ(first->getTexture()->getPixelsWide(), 32u);
        // The decoded image is cached under the list's folder joined with textureFileName.
        EXPECT_EQ(first->getTexture(),
                  CCTextureCache::sharedTextureCache()->textureForKey((m_dir + name).c_str()));
        CCParticleSystemQuad* second = CCParticleSystemQuad::create(path.c_str());
        ASSERT_NE(second, nullptr);
        // A second system read from the same list receives the cached texture rather than decoding
        // it again.
        EXPECT_EQ(second->getTexture(), first->getTexture());
    }
}

TEST_F(ParticlePlistTest, MalformedListsFailWithALogLineNamingTheFile) {
    // Valid base64 that is not a zlib stream, and a valid zlib stream that does not hold an image.
    const std::string notZlib = base64({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
    const std::string notImage = base64(deflated({'h', 'e', 'l', 'l', 'o'}, 15));
    struct Case {
        const char* name;
        Keys changes;
        std::string rawText;  // instead of a list built from the changes
        const char* reason;
    };
    // A non-empty rawText replaces the list built from the changes. The reason is a fragment that
    // the log line must contain, beside the file name.
    const Case cases[] = {
        {"empty.plist", {}, plist({}), "missing, unreadable or empty"},
        {"array.plist", {}, "<plist version=\"1.0\"><array><string>1</string></array></plist>", "empty"},
        {"truncated.plist", {}, plist(gravityList()).substr(0, 200), "empty"},
        {"emitter.plist", {{"emitterType", "2"}}, "", "unknown emitterType 2"},
        {"negative.plist", {{"maxParticles", "-1"}}, "", "maxParticles -1"},
        {"huge.plist", {{"maxParticles", "20000"}}, "", "maxParticles 20000"},
        {"base64.plist", {{"textureImageData", "!!!!"}}, "", "not base64"},
        {"inflate.plist", {{"textureImageData", notZlib}}, "", "does not inflate"},
        {"image.plist", {{"textureImageData", notImage}}, "", "not a readable image"},
    };
    for (const Case& c : cases) {
        Keys keys = gravityList();
        for (const auto& [key, value] : c.changes) keys[key] = value;
        // The changed key set is written for every case without raw text.
        const std::string path = writeFile(c.name, c.rawText.empty() ? plist(keys) : c.rawText);
        CCParticleSystemQuad* system = nullptr;
        const std::string log =
            tarra_test::particleLog([&] { system = CCParticleSystemQuad::create(path.c_str()); });
        EXPECT_EQ(system, nullptr) << c.name;
        EXPECT_NE(log.find(c.name), std::string::npos) << c.name << ": " << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << c.name << ": " << log;
    }
    std::string log =
        tarra_test::particleLog([] { EXPECT_EQ(CCParticleSystem::create("no/such.plist"), nullptr); });
    EXPECT_NE(log.find("no/such.plist"), std::string::npos) << log;
}

// The rest of the list is still applied, so the system is created but has no texture.
TEST_F(ParticlePlistTest, ATextureNameLeavingTheResourceFoldersIsNotLoaded) {
    Keys keys = gravityList();
    keys["textureFileName"] = "../outside.png";
    const std::string path = writeFile("escape.plist", plist(keys));
    CCParticleSystemQuad* system = nullptr;
    const std::string log =
        tarra_test::particleLog([&] { system = CCParticleSystemQuad::create(path.c_str()); });
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTexture(), nullptr);
    EXPECT_NE(log.find("leaves the resource folders"), std::string::npos) << log;
}

}  // namespace
