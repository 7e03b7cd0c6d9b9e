/*
 * Checks CCImage as it decodes PNG, JPEG, WebP, TIFF and raw pixels into 8-bit RGBA, when it
 * premultiplies alpha, and how it behaves when input is bad. The encoder helpers build inputs in
 * memory, and a scratch folder holds them for the loaders that read files. ImageHolder owns each
 * image and releases it, and pixelAt reads one decoded pixel. Failure cases capture stdout to
 * check the logged reason and that the image is left empty or keeps its earlier pixels.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "ImageEncoders.h"
#include "platform/CCImage.h"

using namespace tarra;
using namespace tarra_test;

namespace {

// Owns one CCImage for a single test and releases it at scope exit; -> forwards to the image.
struct ImageHolder {
    CCImage* image = new CCImage();
    ~ImageHolder() { image->release(); }
    CCImage* operator->() { return image; }
};

// A fresh folder in the temporary directory, removed with what it holds when it goes.
struct ScratchFolder {
    std::string path;  // ends in "/"; "" when it could not be made
    ScratchFolder() {
        std::string pattern = testing::TempDir() + "tarra_image_XXXXXX";
        // mkdtemp rewrites the XXXXXX in place, which is why the pattern goes in as a writable
        // buffer; on failure path stays empty, and the tests assert on that.
        if (mkdtemp(&pattern[0])) path = pattern + "/";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// Assumes four bytes per pixel and rows without padding: pixel (1, 1) of a 2 x 2 image starts at
// byte (1 x 2 + 1) x 4 = 12.
Bytes pixelAt(CCImage* image, int x, int y) {
    const unsigned char* p = image->getData() + (size_t(y) * image->getWidth() + size_t(x)) * 4;
    return Bytes(p, p + 4);
}

}  // namespace

TEST(CCImageTest, PngWithAlphaIsPremultipliedWithRounding) {
    // Expected colours are channel x alpha / 255: 200 x 128 / 255 ≈ 100.4 gives 100, and 100 and
    // 50 give 50 and 25; alpha 255 leaves a pixel unchanged, alpha 0 zeroes it, and alpha 1 turns
    // 255 into 1.
    const Bytes rgba = {200, 100, 50, 128, 10, 20, 30, 255, 255, 255, 255, 0, 255, 0, 0, 1};
    const Bytes png = encodePngRGBA(2, 2, rgba);
    ImageHolder img;
    ASSERT_TRUE(img->initWithImageData(png.data(), int(png.size()), CCImage::kFmtPng));
    EXPECT_EQ(img->getWidth(), 2);
    EXPECT_EQ(img->getHeight(), 2);
    EXPECT_EQ(img->getBitsPerComponent(), 8);
    EXPECT_TRUE(img->hasAlpha());
    EXPECT_TRUE(img->isPremultipliedAlpha());
    EXPECT_EQ(pixelAt(img.image, 0, 0), (Bytes{100, 50, 25, 128}));
    EXPECT_EQ(pixelAt(img.image, 1, 0), (Bytes{10, 20, 30, 255}));
    EXPECT_EQ(pixelAt(img.image, 0, 1), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(img.image, 1, 1), (Bytes{1, 0, 0, 1}));
}

TEST(CCImageTest, PngColourTypesBecomeRGBA8888) {
    struct Case {
        const char* name;
        int colorType;
        int bitDepth;
        Bytes samples;  // one 2 x 1 image
        Bytes palette;
        Bytes trns;
        Bytes expectFirst;
        Bytes expectSecond;
        int bitsPerComponent;
    };
    // Every colour type comes out with alpha and premultiplied, while getBitsPerComponent reports
    // the source depth, 16 and 1 included. Sixteen-bit samples keep their high byte (0x1234 gives
    // 0x12); the 1-bit gray byte 0x80 holds a set bit then a clear one, so white then black; gray
    // 255 at alpha 51 and red at tRNS alpha 128 premultiply to 51 and 128.
    const Case cases[] = {
        {"rgb8", PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}, {}, {}, {1, 2, 3, 255}, {4, 5, 6, 255}, 8},
        {"rgb16 keeps high bytes",
         PNG_COLOR_TYPE_RGB,
         16,
         {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0, 0, 0x80, 0},
         {},
         {},
         {0x12, 0x56, 0x9A, 255},
         {0xFF, 0, 0x80, 255},
         16},
        {"gray8", PNG_COLOR_TYPE_GRAY, 8, {7, 200}, {}, {}, {7, 7, 7, 255}, {200, 200, 200, 255}, 8},
        {"gray1", PNG_COLOR_TYPE_GRAY, 1, {0x80}, {}, {}, {255, 255, 255, 255}, {0, 0, 0, 255}, 1},
        {"gray+alpha",
         PNG_COLOR_TYPE_GRAY_ALPHA,
         8,
         {255, 51, 100, 255},
         {},
         {},
         {51, 51, 51, 51},
         {100, 100, 100, 255},
         8},
        {"palette+tRNS",
         PNG_COLOR_TYPE_PALETTE,
         8,
         {0, 1},
         {255, 0, 0, 0, 255, 0},
         {128, 255},
         {128, 0, 0, 128},
         {0, 255, 0, 255},
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes png = encodePng(2, 1, c.colorType, c.bitDepth, c.samples, c.palette, c.trns);
        ImageHolder img;
        // kFmtUnKnown leaves the image to detect the format from the data.
        ASSERT_TRUE(img->initWithImageData(png.data(), int(png.size()), CCImage::kFmtUnKnown));
        EXPECT_TRUE(img->hasAlpha());
        EXPECT_TRUE(img->isPremultipliedAlpha());
        EXPECT_EQ(img->getBitsPerComponent(), c.bitsPerComponent);
        EXPECT_EQ(pixelAt(img.image, 0, 0), c.expectFirst);
        EXPECT_EQ(pixelAt(img.image, 1, 0), c.expectSecond);
    }
}

TEST(CCImageTest, JpegHasOpaqueFillerAndIsNotPremultiplied) {
    Bytes rgb;
    // A flat colour keeps JPEG's lossy error small, hence the tolerance of 5; alpha is filled with
    // 255 and stays straight.
    for (int i = 0; i < 16 * 16; ++i) rgb.insert(rgb.end(), {200, 40, 90});
    const Bytes jpg = encodeJpegRGB(16, 16, rgb);
    ImageHolder img;
    ASSERT_TRUE(img->initWithImageData(jpg.data(), int(jpg.size()), CCImage::kFmtJpg));
    EXPECT_TRUE(img->hasAlpha());
    EXPECT_FALSE(img->isPremultipliedAlpha());
    EXPECT_EQ(img->getBitsPerComponent(), 8);
    const Bytes p = pixelAt(img.image, 5, 5);
    EXPECT_NEAR(p[0], 200, 5);
    EXPECT_NEAR(p[1], 40, 5);
    EXPECT_NEAR(p[2], 90, 5);
    EXPECT_EQ(p[3], 255);
}

TEST(CCImageTest, WebpFormatKeepsStraightAlphaWhileRecognisedWebpIsPremultiplied) {
    const Bytes rgba = {200, 100, 50, 128, 1, 2, 3, 255};
    const Bytes webp = encodeWebpLossless(2, 1, rgba);
    ImageHolder straight;
    // The same bytes are decoded twice: named as WebP the alpha stays straight, while detected
    // from the data 200 at alpha 128 premultiplies to 100.
    ASSERT_TRUE(straight->initWithImageData(webp.data(), int(webp.size()), CCImage::kFmtWebp));
    EXPECT_FALSE(straight->isPremultipliedAlpha());
    EXPECT_EQ(straight->getBitsPerComponent(), 8);
    EXPECT_EQ(pixelAt(straight.image, 0, 0), (Bytes{200, 100, 50, 128}));

    ImageHolder recognised;
    ASSERT_TRUE(recognised->initWithImageData(webp.data(), int(webp.size()), CCImage::kFmtUnKnown));
    EXPECT_TRUE(recognised->isPremultipliedAlpha());
    EXPECT_EQ(pixelAt(recognised.image, 0, 0), (Bytes{100, 50, 25, 128}));
}

TEST(CCImageTest, TiffFileIsReadTopRowFirstAndPremultiplied) {
    const ScratchFolder dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string path = dir.path + "pic.tiff";
    const Bytes rgba = {200, 100, 50, 128, 1, 2, 3, 255, 9, 9, 9, 255, 4, 5, 6, 255};
    ASSERT_TRUE(writeTiffRGBA(path, 2, 2, rgba));
    ImageHolder img;
    // The file loader must put the first row written at y = 0 and premultiply as the PNG path
    // does.
    ASSERT_TRUE(img->initWithImageFileThreadSafe(path.c_str(), CCImage::kFmtTiff));
    EXPECT_TRUE(img->isPremultipliedAlpha());
    EXPECT_EQ(pixelAt(img.image, 0, 0), (Bytes{100, 50, 25, 128}));
    EXPECT_EQ(pixelAt(img.image, 1, 1), (Bytes{4, 5, 6, 255}));
}

TEST(CCImageTest, LoaderThreadReadRefusesWhatIsNotARegularFile) {
    // A directory seeks to a huge end position and a FIFO blocks its opener: neither may be
    // sized by seeking or opened for reading on the loader thread.
    const ScratchFolder dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string fifo = dir.path + "pipe.png";
    // The FIFO's .png name gives no grounds to refuse it by extension, so any refusal has to come
    // from the file's type.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {dir.path, fifo}) {
        ImageHolder img;
        EXPECT_FALSE(img->initWithImageFileThreadSafe(path.c_str(), CCImage::kFmtPng)) << path;
        EXPECT_EQ(img->getData(), nullptr);
    }
}

TEST(CCImageTest, RawDataCopiesExactlyAndRefusesBadSizes) {
    const unsigned char pixels[17] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 99};
    ImageHolder img;
    // The 16 bytes cover 2 x 2 pixels at four bytes each and come back byte for byte; the 17th
    // byte lies past the stated length. Raw data is reported with alpha but not premultiplied.
    ASSERT_TRUE(img->initWithImageData(pixels, 16, CCImage::kFmtRawData, 2, 2, 8));
    EXPECT_EQ(std::memcmp(img->getData(), pixels, 16), 0);
    EXPECT_TRUE(img->hasAlpha());
    EXPECT_FALSE(img->isPremultipliedAlpha());

    ImageHolder other;
    // Zero width, zero height, a length below width x height x 4, and a 70000-pixel width over a
    // 16-byte buffer are each refused, and no data is left behind.
    EXPECT_FALSE(other->initWithRawData(pixels, 16, 0, 2, 8));
    EXPECT_FALSE(other->initWithRawData(pixels, 16, 2, 0, 8));
    // A buffer shorter than width x height x 4 would be over-read.
    EXPECT_FALSE(other->initWithRawData(pixels, 15, 2, 2, 8));
    EXPECT_FALSE(other->initWithRawData(pixels, 16, 70000, 1, 8));
    EXPECT_EQ(other->getData(), nullptr);
}

TEST(CCImageTest, NullOrEmptyBufferIsRefused) {
    const unsigned char byte = 0x89;
    ImageHolder img;
    // A null pointer, a zero length and a negative length are each refused, and the width stays 0.
    EXPECT_FALSE(img->initWithImageData(nullptr, 10, CCImage::kFmtPng));
    EXPECT_FALSE(img->initWithImageData(&byte, 0, CCImage::kFmtPng));
    EXPECT_FALSE(img->initWithImageData(&byte, -1, CCImage::kFmtPng));
    EXPECT_EQ(img->getWidth(), 0);
}

namespace {

// A PNG signature and IHDR claiming `width` x `height` (valid CRC), then the start of a short IDAT.
Bytes pngHeaderOnly(uint32_t width, uint32_t height) {
    // The first 33 bytes of a real PNG are the 8-byte signature and the IHDR chunk: width sits at
    // offset 16, height at 20, and the CRC at 29 covers the 17 bytes of chunk type and data from
    // offset 12, so it is recomputed after the sizes change.
    Bytes full = encodePngRGBA(1, 1, Bytes{1, 2, 3, 4});
    Bytes head(full.begin(), full.begin() + 33);
    auto put32 = [&](size_t at, uint32_t v) {
        head[at] = uint8_t(v >> 24);
        head[at + 1] = uint8_t(v >> 16);
        head[at + 2] = uint8_t(v >> 8);
        head[at + 3] = uint8_t(v);
    };
    put32(16, width);
    put32(20, height);
    put32(29, uint32_t(crc32(crc32(0, nullptr, 0), head.data() + 12, 17)));
    // An IDAT header claiming 10 bytes, followed by exactly 10 bytes and no CRC.
    head.insert(head.end(), {0, 0, 0, 10, 'I', 'D', 'A', 'T', 0x78, 0x9C, 0, 0, 0, 0, 0, 0, 0, 0});
    return head;
}

}  // namespace

TEST(CCImageTest, MalformedDataFailsCleanlyWithALogLine) {
    Bytes png = encodePngRGBA(4, 4, Bytes(64, 0x7F));
    Bytes jpg = encodeJpegRGB(8, 8, Bytes(192, 0x40));
    Bytes webp = encodeWebpLossless(4, 4, Bytes(64, 0x33));
    Bytes badCrc = png;
    // Byte 30 lies inside the IHDR CRC at offsets 29 to 32, so the header no longer matches its
    // checksum.
    badCrc[30] ^= 0xFF;
    struct Case {
        const char* name;
        Bytes data;
        CCImage::EImageFormat format;
        const char* reason;
    };
    // Each case must log its reason on stdout and leave the image with no data and width 0. The
    // 65535 x 65535 and 4000 x 4000 headers pass the width limit but are told apart by their log
    // fragments; a truncated WebP found by detection must still name WebP.
    const Case cases[] = {
        {"truncated png", Bytes(png.begin(), png.begin() + png.size() / 2), CCImage::kFmtPng, "PNG"},
        {"png bad crc", badCrc, CCImage::kFmtPng, "PNG"},
        {"png wider than 65535", pngHeaderOnly(70000, 1), CCImage::kFmtPng, "PNG"},
        {"png of 65535 x 65535", pngHeaderOnly(65535, 65535), CCImage::kFmtPng, "more than"},
        {"png of 4000 x 4000 without data", pngHeaderOnly(4000, 4000), CCImage::kFmtPng, "cannot hold"},
        {"png zero width", pngHeaderOnly(0, 4), CCImage::kFmtPng, "PNG"},
        {"truncated jpeg", Bytes(jpg.begin(), jpg.begin() + 40), CCImage::kFmtJpg, "JPEG"},
        {"tiff magic only", Bytes{'I', 'I', 42, 0, 0xFF, 0xFF, 0xFF, 0x7F}, CCImage::kFmtTiff, "TIFF"},
        {"truncated webp", Bytes(webp.begin(), webp.begin() + 20), CCImage::kFmtWebp, "WebP"},
        {"truncated webp recognised", Bytes(webp.begin(), webp.begin() + 20), CCImage::kFmtUnKnown, "WebP"},
        {"unknown magic", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0}, CCImage::kFmtUnKnown, "unrecognised"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageHolder img;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(img->initWithImageData(c.data.data(), int(c.data.size()), c.format));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_EQ(img->getData(), nullptr);
        EXPECT_EQ(img->getWidth(), 0);
    }
}

TEST(CCImageTest, FailedDecodeKeepsTheEarlierImage) {
    const Bytes good = encodePngRGBA(1, 1, Bytes{10, 20, 30, 255});
    const Bytes bad = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0};
    ImageHolder img;
    ASSERT_TRUE(img->initWithImageData(good.data(), int(good.size()), CCImage::kFmtPng));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(img->initWithImageData(bad.data(), int(bad.size()), CCImage::kFmtPng));
    // The capture has to be ended even though its text is unused; the pixel check shows the
    // earlier image survived.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(pixelAt(img.image, 0, 0), (Bytes{10, 20, 30, 255}));
}

TEST(CCImageTest, MissingFileIsRetriedOnceWithTheRetinaMarker) {
    const ScratchFolder folder;
    const std::string& dir = folder.path;
    ASSERT_FALSE(dir.empty());
    const Bytes png = encodePngRGBA(1, 1, Bytes{1, 2, 3, 255});
    ASSERT_TRUE(writeFile(dir + "hero@2x.png", png));
    ASSERT_EQ(mkdir((dir + "pack@2x.d").c_str(), 0700), 0);
    ASSERT_TRUE(writeFile(dir + "pack@2x.d/tile", png));

    struct Case {
        std::string request;
        bool loads;
    };
    const Case cases[] = {
        {dir + "hero.png", true},         // marker before the extension
        {dir + "pack.d/tile", true},      // the last dot is in the directory name
        {dir + "hero@2x@2x.png", false},  // already marked: not retried
        {dir + "missing.png", false},     // retried, still missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        ImageHolder img;
        testing::internal::CaptureStdout();
        EXPECT_EQ(img->initWithImageFile(c.request.c_str(), CCImage::kFmtPng), c.loads);
        const std::string log = testing::internal::GetCapturedStdout();
        // Each failing request, whether it was never retried or retried and still missing, must
        // log "cannot read".
        if (!c.loads) {
            EXPECT_NE(log.find("cannot read"), std::string::npos) << log;
        }
    }
}

TEST(CCImageTest, SavingIsNotAvailable) {
    ImageHolder img;
    const unsigned char pixels[4] = {1, 2, 3, 4};
    ASSERT_TRUE(img->initWithRawData(pixels, 4, 1, 1, 8));
    const ScratchFolder dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string path = dir.path + "never_written.png";
    // saveToFile must fail and, as access confirms, create no file.
    EXPECT_FALSE(img->saveToFile(path.c_str()));
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}
