/*
 * Tests the texture cache. Loading by path must return one shared texture per file, and the loader
 * is picked from the lower-cased name or, failing that, by sniffing the bytes. Unused entries can
 * be purged, and images that cannot become textures are not cached. Asynchronous requests complete
 * through the director's scheduler in request order. Each test gets its own cache and temporary
 * directory, and png() records every file it writes so TearDown can delete it. The async tests
 * step the scheduler frame by frame and check that a target is retained while its request is
 * pending and released afterwards.
 */
#include <string>
#include <vector>

#include "../platform/ImageEncoders.h"
#include "Polling.h"
#include "RendererTest.h"
#include "base/CCDictionary.h"
#include "director/CCConfiguration.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "platform/CCFileUtils.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureCache.h"

using namespace tarra;
using namespace tarra_test;

namespace {

// Records what the texture cache hands back, in order.
class Receiver : public CCObject {
public:
    // Callback target for addImageAsync; the cache passes the texture as a CCObject, so it is cast
    // back before being recorded.
    void loaded(CCObject* texture) { received.push_back(static_cast<CCTexture2D*>(texture)); }
    std::vector<CCTexture2D*> received;
};

}  // namespace

class TextureCacheTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        // Paths are built as dir + name, so dir has to end with a separator.
        dir = tempDir();
        ASSERT_FALSE(dir.empty());
        cache = new CCTextureCache();
    }
    void TearDown() override {
        cache->release();
        // Files go first, then the directory one test creates, then the temporary directory
        // itself, because rmdir removes only empty directories.
        for (const std::string& f : written) std::remove(f.c_str());
        rmdir((dir + "a.pvr.d").c_str());
        rmdir(dir.c_str());
        RendererTest::TearDown();
    }
    std::string png(const std::string& name, int width = 2, int height = 2) {
        const std::string path = dir + name;
        // Every channel is 0x80, and the byte count width * height * 4 is computed in size_t.
        EXPECT_TRUE(writeFile(path, encodePngRGBA(width, height, Bytes(size_t(width) * height * 4, 0x80))));
        written.push_back(path);
        return path;
    }

    std::string dir;
    std::vector<std::string> written;
    CCTextureCache* cache = nullptr;
};

TEST_F(TextureCacheTest, SameFileGivesTheSameTexture) {
    const std::string path = png("hero.png");
    CCTexture2D* first = cache->addImage(path.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->addImage(path.c_str()), first);
    EXPECT_EQ(cache->textureForKey(path.c_str()), first);
    // addImage does not retain for the caller, so the cache's reference is the only one.
    EXPECT_EQ(first->retainCount(), 1u);  // the cache holds the only reference
    EXPECT_STREQ(cache->description(), "<CCTextureCache | Number of textures = 1>");
    EXPECT_EQ(cache->snapshotTextures()->count(), 1u);

    cache->removeTextureForKey(path.c_str());
    EXPECT_EQ(cache->textureForKey(path.c_str()), nullptr);
}

TEST_F(TextureCacheTest, FormatFollowsTheLowerCasedNameAndUnknownNamesAreSniffed) {
    // The upper-case name still loads as PNG because the name is lower-cased before matching, and
    // the name with no extension is identified from its bytes.
    EXPECT_NE(cache->addImage(png("LOUD.PNG").c_str()), nullptr);
    EXPECT_NE(cache->addImage(png("noextension").c_str()), nullptr);
    // A directory whose name contains .pvr; the captured log shows that the PNG inside it went to
    // the PVR reader and failed.
    ASSERT_EQ(mkdir((dir + "a.pvr.d").c_str(), 0700), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(cache->addImage(png("a.pvr.d/inside.png").c_str()), nullptr);  // sent to the PVR reader
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("CCTexturePVR"), std::string::npos) << log;
    testing::internal::CaptureStdout();
    // Output is captured only to keep the expected failure messages out of the test log.
    EXPECT_EQ(cache->addImage(png("etc.pkm").c_str()), nullptr);
    EXPECT_EQ(cache->addImage((dir + "missing.png").c_str()), nullptr);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(cache->textureForKey((dir + "etc.pkm").c_str()), nullptr);
    // Only LOUD.PNG and noextension were cached; the refused and missing files added nothing.
    EXPECT_STREQ(cache->description(), "<CCTextureCache | Number of textures = 2>");
}

TEST_F(TextureCacheTest, UnusedTexturesAreDroppedAndRetainedOnesStay) {
    CCTexture2D* kept = cache->addImage(png("kept.png").c_str());
    CCTexture2D* dropped = cache->addImage(png("dropped.png").c_str());
    ASSERT_TRUE(kept && dropped);
    kept->retain();
    // Drops entries whose only reference is the cache; kept has a count of 2 and survives.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureForKey((dir + "kept.png").c_str()), kept);
    EXPECT_EQ(cache->textureForKey((dir + "dropped.png").c_str()), nullptr);
    cache->removeTexture(kept);
    EXPECT_EQ(cache->textureForKey((dir + "kept.png").c_str()), nullptr);
    // removeTexture released the cache's reference, leaving only the test's retain.
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();
}

TEST_F(TextureCacheTest, ImagesThatCannotBecomeTexturesAreNotCached) {
    const int maxSize = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
    CCImage* huge = new CCImage();
    ASSERT_TRUE(
        huge->initWithRawData(Bytes(size_t(maxSize + 1) * 4).data(), (maxSize + 1) * 4, maxSize + 1, 1, 8));
    testing::internal::CaptureStdout();
    // The image itself is valid, but it is wider than the maximum texture size, so texture
    // creation fails and nothing is stored under the key.
    EXPECT_EQ(cache->addImageFromCCImage(huge, "huge"), nullptr);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(cache->textureForKey("huge"), nullptr);
    huge->release();

    CCImage* small = new CCImage();
    const unsigned char px[4] = {1, 2, 3, 4};
    ASSERT_TRUE(small->initWithRawData(px, 4, 1, 1, 8));
    CCTexture2D* keyed = cache->addImageFromCCImage(small, "cc_2x2_white_image");
    ASSERT_NE(keyed, nullptr);
    // The same key returns the cached texture without building a new one.
    EXPECT_EQ(cache->addImageFromCCImage(small, "cc_2x2_white_image"), keyed);
    // With a null key the texture is built but not cached.
    CCTexture2D* unkeyed = cache->addImageFromCCImage(small, nullptr);
    ASSERT_NE(unkeyed, nullptr);
    EXPECT_EQ(unkeyed->retainCount(), 1u);  // owned by the caller
    unkeyed->release();
    small->release();
}

TEST_F(TextureCacheTest, AsyncRequestsCompleteInOrderOneFramePerImage) {
    const std::string a = png("a.png"), b = png("b.png"), c = png("c.png");
    Receiver* receiver = new Receiver();
    for (const std::string& path : {a, b, c}) {
        cache->addImageAsync(path.c_str(), receiver, callfuncO_selector(Receiver::loaded));
    }
    // One retain per pending request on top of the caller's: 1 + 3.
    EXPECT_EQ(receiver->retainCount(), 4u);
    EXPECT_EQ(cache->getPendingAsyncCount(), 3u);
    // pollUntil repeats the step until the predicate holds. Each step runs one 1/60 s scheduler
    // frame and checks that the frame delivered at most one texture.
    pollUntil([&] { return receiver->received.size() == 3; },
              [&] {
                  const size_t before = receiver->received.size();
                  CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
                  EXPECT_LE(receiver->received.size() - before, 1u);  // at most one texture per frame
              });
    ASSERT_EQ(receiver->received.size(), 3u);
    // Textures arrive in request order, and each one is the texture now cached under its path.
    EXPECT_EQ(receiver->received[0], cache->textureForKey(a.c_str()));
    EXPECT_EQ(receiver->received[1], cache->textureForKey(b.c_str()));
    EXPECT_EQ(receiver->received[2], cache->textureForKey(c.c_str()));
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);
    EXPECT_EQ(receiver->retainCount(), 1u);

    // Already cached: answered at once, without the loader.
    cache->addImageAsync(a.c_str(), receiver, callfuncO_selector(Receiver::loaded));
    // The callback ran inside addImageAsync itself, so the count rose with no frame pumped.
    EXPECT_EQ(receiver->received.size(), 4u);
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);
    receiver->release();
}

TEST_F(TextureCacheTest, FailedAsyncRequestsStillCompleteAndReleaseTheirTarget) {
    // 100 bytes of 0x42, which no decoder accepts.
    Bytes garbage(100, 0x42);
    const std::string broken = dir + "broken.png";
    ASSERT_TRUE(writeFile(broken, garbage));
    written.push_back(broken);
    Receiver* receiver = new Receiver();
    testing::internal::CaptureStdout();
    // A missing file, an undecodable one and a valid PNG under an unknown extension; all three
    // must fail on the async path.
    for (const std::string& path : {dir + "missing.png", broken, png("unknown.format")}) {
        cache->addImageAsync(path.c_str(), receiver, callfuncO_selector(Receiver::loaded));
    }
    // Pumps frames until no request is pending, whether it succeeded or failed.
    pumpFramesUntil([&] { return cache->getPendingAsyncCount() == 0; });
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);
    EXPECT_TRUE(receiver->received.empty());
    // Each failed request released its retain on the target as well.
    EXPECT_EQ(receiver->retainCount(), 1u);
    EXPECT_NE(log.find("cannot load"), std::string::npos) << log;
    receiver->release();
}

TEST_F(TextureCacheTest, DestroyingTheCacheWithRequestsPendingNeitherLeaksNorHangs) {
    std::vector<std::string> paths;
    // Twenty 64 x 64 images give the loader a queue of work.
    for (int i = 0; i < 20; ++i) paths.push_back(png("p" + std::to_string(i) + ".png", 64, 64));
    Receiver* receiver = new Receiver();
    CCTextureCache* doomed = new CCTextureCache();
    for (const std::string& path : paths) {
        doomed->addImageAsync(path.c_str(), receiver, callfuncO_selector(Receiver::loaded));
    }
    // As at the director's end: the scheduler lets go first, then the last owner releases.
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    scheduler->unscheduleAllForTarget(doomed);
    doomed->release();  // joins the loader, drops what is queued
    // The retains that the queued requests held on the receiver were dropped along with the cache.
    EXPECT_EQ(receiver->retainCount(), 1u);
    // A frame after destruction must deliver nothing to the receiver.
    scheduler->update(1.0f / 60);
    EXPECT_TRUE(receiver->received.empty());
    receiver->release();
}
