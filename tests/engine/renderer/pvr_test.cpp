/*
 * Tests PVR texture loading at two levels. CCTexturePVR's unpackers are checked directly on byte
 * images built by pvrV2 and pvrV3. CCTexture2D::initWithPVRFile is checked end to end on files
 * written to a temporary directory, drawn through the textured program and read back a pixel at a
 * time. The fixture records each file it writes and deletes the files and the directory after each
 * test. A table of malformed files expects each load to fail, print a matching reason and leave no
 * GL texture.
 */
#include <string>

#include "../platform/ImageEncoders.h"
#include "PvrFixtures.h"
#include "RendererTest.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTexturePVR.h"

using namespace tarra;
using namespace tarra_test;

namespace {

// Repeats one pixel's bytes the given number of times, so solid(8, four bytes) yields 32 bytes.
PvrBytes solid(size_t pixels, PvrBytes pixel) {
    PvrBytes out;
    for (size_t i = 0; i < pixels; ++i) out.insert(out.end(), pixel.begin(), pixel.end());
    return out;
}

}  // namespace

class PvrTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        dir = tempDir();
        ASSERT_FALSE(dir.empty());
        // ONE, ZERO disables blending, so a drawn pixel equals the texel read from the file.
        ccGLBlendFunc(GL_ONE, GL_ZERO);
    }
    void TearDown() override {
        // Files are removed first because the directory can only be removed once it is empty.
        for (const std::string& f : written) std::remove(f.c_str());
        rmdir(dir.c_str());
        RendererTest::TearDown();
    }
    // Writes the bytes under the test directory and records the path for TearDown.
    std::string file(const std::string& name, const PvrBytes& bytes) {
        const std::string path = dir + name;
        EXPECT_TRUE(writeFile(path, bytes));
        written.push_back(path);
        return path;
    }
    // Draws the texture through the plain textured program and returns the pixel at its centre.
    Rgba drawnCentre(CCTexture2D* t, float x) {
        t->setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture));
        t->drawInRect(CCRect(x, 10, 20, 20));
        // The rectangle is 20 by 20 at height 10, so its centre is at x + 10, 20.
        return readPixel(int(x) + 10, 20);
    }

    std::string dir;
    std::vector<std::string> written;
};

TEST_F(PvrTest, V2LevelsFollowTheDataLengthWithBlocksOfAtLeastTwoByTwo) {
    CCTexturePVR* pvr = new CCTexturePVR();
    // Worked case: a 4 by 4 RGBA level is 64 bytes and 2 by 2 is 16. A 1 by 1 level is counted as
    // a 2 by 2 block, another 16, so 96 bytes give three levels.
    const PvrBytes file4x4 = pvrV2(4, 4, 0x12, PvrBytes(64 + 16 + 16, 1));
    ASSERT_TRUE(pvr->unpackV2Data(file4x4.data(), file4x4.size()));
    ASSERT_EQ(pvr->getNumberOfMipmaps(), 3u);
    EXPECT_EQ(pvr->getMipmap(0).len, 64u);
    EXPECT_EQ(pvr->getMipmap(1).len, 16u);
    EXPECT_EQ(pvr->getMipmap(2).len, 16u);
    // The level points into the caller's buffer, starting 52 bytes in.
    EXPECT_EQ(pvr->getMipmap(0).address, file4x4.data() + 52);
    EXPECT_EQ(pvr->getFormat(), kCCTexture2DPixelFormat_RGBA8888);
    EXPECT_TRUE(pvr->hasAlpha());

    // Only 40 bytes, fewer than the 64 of the top level. The unpacker still records one level of
    // 40, and the load below rejects such a file with "needs 64".
    const PvrBytes shortData = pvrV2(4, 4, 0x12, PvrBytes(40, 1));
    ASSERT_TRUE(pvr->unpackV2Data(shortData.data(), shortData.size()));
    ASSERT_EQ(pvr->getNumberOfMipmaps(), 1u);
    EXPECT_EQ(pvr->getMipmap(0).len, 40u);
    pvr->release();
}

TEST_F(PvrTest, V3SkipsMetadataAndRecordsPremultipliedFlag) {
    CCTexturePVR* pvr = new CCTexturePVR();
    const PvrBytes data = pvrV3(2, 2, kPvr3RGBA8888, 1, PvrBytes(16, 7), 2, 15);
    ASSERT_TRUE(pvr->unpackV3Data(data.data(), data.size()));
    // The first level starts 67 bytes in, past the metadata, which the unpacker skips rather than
    // reading as pixels.
    EXPECT_EQ(pvr->getMipmap(0).address, data.data() + 67);
    EXPECT_TRUE(pvr->hasPremultipliedAlpha());
    EXPECT_TRUE(pvr->isForcePremultipliedAlpha());
    pvr->release();
}

TEST_F(PvrTest, V2FileDrawsAndMipmapsSetTheMinificationFilter) {
    // 2 x 2 RGBA8888 level, then a 1 x 1 level (counted as 2 x 2 blocks).
    const PvrBytes data = pvrV2(2, 2, 0x12, solid(8, {10, 200, 30, 255}));
    CCTexture2D* t = new CCTexture2D();
    ASSERT_TRUE(t->initWithPVRFile(file("two.pvr", data).c_str()));
    // Two levels in the data make the texture mipmapped, which selects GL_LINEAR_MIPMAP_NEAREST
    // for minification.
    EXPECT_TRUE(t->hasMipmaps());
    EXPECT_EQ(t->getPixelsWide(), 2u);
    EXPECT_FLOAT_EQ(t->getMaxS(), 1.0f);
    GLint minFilter = 0, wrap = 0;
    ccGLBindTexture2D(t->getName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(drawnCentre(t, 10), (Rgba{10, 200, 30, 255}));
    t->release();

    const PvrBytes single = pvrV2(2, 2, 0x12, solid(4, {1, 2, 3, 4}));
    t = new CCTexture2D();
    ASSERT_TRUE(t->initWithPVRFile(file("one.pvr", single).c_str()));
    // Sixteen bytes hold only the 2 by 2 level, so there is no mipmap and minification is plain
    // GL_LINEAR.
    EXPECT_FALSE(t->hasMipmaps());
    ccGLBindTexture2D(t->getName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(minFilter, GL_LINEAR);
    t->release();
}

TEST_F(PvrTest, V3FileDrawsAndTheTextureReportsTheClassWidePremultipliedFlag) {
    // RGB565 pure green: 0x07E0.
    const PvrBytes data = pvrV3(4, 4, kPvr3RGB565, 1, solid(16, {0xE0, 0x07}), 2);
    CCTexture2D* t = new CCTexture2D();
    ASSERT_TRUE(t->initWithPVRFile(file("green.pvr", data).c_str()));
    EXPECT_EQ(t->getPixelFormat(), kCCTexture2DPixelFormat_RGB565);
    EXPECT_FALSE(t->hasPremultipliedAlpha());
    // RGB565 has no alpha, so the drawn pixel is opaque. Full green is 63 of 63, which expands to
    // 255.
    EXPECT_EQ(drawnCentre(t, 40), (Rgba{0, 255, 0, 255}));
    t->release();
}

TEST_F(PvrTest, CompressedContainersAreChosenByTheLowerCasedPath) {
    const PvrBytes payload = pvrV2(2, 2, 0x12, solid(4, {200, 10, 10, 255}));
    // The upper-case extension still selects the ccz reader because matching uses the lower-cased
    // path.
    const std::string ccz = file("sheet.PVR.CCZ", cczWrap(payload));
    // Written without file(), so the path is added to written by hand for TearDown.
    const std::string gz = dir + "sheet.pvr.gz";
    ASSERT_TRUE(writeGzip(gz, payload));
    written.push_back(gz);
    float x = 70;
    for (const std::string& path : {ccz, gz}) {
        SCOPED_TRACE(path);
        CCTexture2D* t = new CCTexture2D();
        ASSERT_TRUE(t->initWithPVRFile(path.c_str()));
        EXPECT_EQ(drawnCentre(t, x), (Rgba{200, 10, 10, 255}));
        t->release();
        // Moves each draw 30 pixels right, clear of the 20-pixel rectangle drawn before it.
        x += 30;
    }
}

// Loading binds the new texture through the state cache, so a texture the cache remembered on
// unit 0 is bound again when it is drawn next.
TEST_F(PvrTest, LoadingKeepsTheStateCacheTruthful) {
    const Bytes red = {255, 0, 0, 255};
    CCTexture2D* plain = new CCTexture2D();
    ASSERT_TRUE(plain->initWithData(red.data(), kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(1, 1)));
    const PvrBytes data = pvrV2(2, 2, 0x12, solid(4, {0, 0, 255, 255}));
    CCTexture2D* pvr = new CCTexture2D();
    // Unit 0 is made active so the loader's bind replaces what the cache remembers there for
    // plain.
    glActiveTexture(GL_TEXTURE0);
    ASSERT_TRUE(pvr->initWithPVRFile(file("blue.pvr", data).c_str()));
    plain->drawInRect(CCRect(130, 10, 20, 20));
    // Red shows plain was bound again before drawing, not left behind the blue texture.
    EXPECT_TRUE(pixelNear(140, 20, Rgba{255, 0, 0, 255}));
    pvr->release();
    plain->release();
}

TEST_F(PvrTest, MalformedFilesFailCleanlyWithALogLine) {
    PvrBytes truncatedHeader = pvrV2(2, 2, 0x12, PvrBytes(16, 0));
    // Cut to 51 bytes, short of the 52-byte offset at which v2 level data begins.
    truncatedHeader.resize(51);
    PvrBytes badMagic = pvrV2(2, 2, 0x12, PvrBytes(16, 0));
    // Overwrites one byte of the tag so the file no longer passes the tag check.
    badMagic[44] = 'X';
    struct Case {
        const char* name;
        PvrBytes data;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "cannot read"},
        {"shorter than a header", truncatedHeader, "not a PVR"},
        {"wrong tag", badMagic, "not a PVR"},
        {"v2 PVRTC4", pvrV2(4, 4, 0x18, PvrBytes(8, 0)), "unsupported v2 pixel format 0x18"},
        {"v2 PVRTC2", pvrV2(4, 4, 0x19, PvrBytes(8, 0)), "unsupported v2 pixel format 0x19"},
        {"v2 BGRA8888 without support", pvrV2(2, 2, 0x1A, PvrBytes(16, 0)), "BGRA8888"},
        {"v2 data length past the end", pvrV2(2, 2, 0x12, PvrBytes(16, 0), 0xFF, 1000), "exceeds"},
        {"v2 level shorter than its size", pvrV2(4, 4, 0x12, PvrBytes(40, 0)), "needs 64"},
        {"v2 zero width", pvrV2(0, 4, 0x12, PvrBytes(16, 0)), "outside"},
        {"v2 enormous", pvrV2(70000, 70000, 0x12, PvrBytes(16, 0)), "outside"},
        {"v3 compressed format", pvrV3(4, 4, 2, 1, PvrBytes(8, 0)), "unsupported v3 pixel format"},
        {"v3 metadata past the end", pvrV3(2, 2, kPvr3RGBA8888, 1, PvrBytes(16, 0), 0, 8) /*patched*/,
         "metadata"},
        {"v3 seventeen levels", pvrV3(2, 2, kPvr3RGBA8888, 17, PvrBytes(16, 0)), "at most 16"},
        {"v3 levels past the end", pvrV3(4, 4, kPvr3RGBA8888, 3, PvrBytes(64, 0)), "holds 0 bytes"},
    };
    int index = 0;
    // Each case is copied into c, so the patch below changes the copy and not the table.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        // The metadata length is patched after building, to a value that runs far past the end of
        // the file.
        if (std::string(c.name) == "v3 metadata past the end") putLE32(c.data, 48, 0xFFFFFFF0u);
        const std::string path = file("bad" + std::to_string(index++) + ".pvr", c.data);
        CCTexture2D* t = new CCTexture2D();
        testing::internal::CaptureStdout();
        // Every malformed file makes init return false and print a line containing the case's
        // reason.
        EXPECT_FALSE(t->initWithPVRFile(path.c_str()));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        // A failed load leaves the texture without a GL name.
        EXPECT_EQ(t->getName(), 0u);
        t->release();
    }
}

TEST_F(PvrTest, EtcNeverLoads) {
    CCTextureETC* etc = new CCTextureETC();
    // 64 bytes of zeroes fail to load as ETC and leave the texture without a GL name.
    EXPECT_FALSE(etc->initWithFile(file("x.pkm", PvrBytes(64, 0)).c_str()));
    EXPECT_EQ(etc->getName(), 0u);
    etc->release();
}
