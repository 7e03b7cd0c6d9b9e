/*
 * Tests the decompression and decoding helpers: zlib and gzip inflation from memory, gzip files on
 * disk, the CCZ container with its optional encoded payload, base64 decoding, and reading entries
 * from a ZIP archive through ZipFile. Every input is built in the test, then damaged by
 * truncation, flipped bytes or patched sizes. Failure cases check for a 0 or -1 result with a null
 * output and, where a name is given, that the captured log mentions it. The PVR key is
 * process-wide, so the CCZ fixture clears it before and after each test.
 */
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PlatformTestUtil.h"
#include "platform/ZipFile.h"
#include "platform/ZipUtils.h"
#include "platform/base64.h"

using namespace tarra;
using tarra_test::captureLog;
using tarra_test::TempDir;
using Bytes = std::vector<unsigned char>;

namespace {

// Builds filler of an exact length from numbered tokens, where i * 7919 % 1000 runs 0, 919, 838
// and so on. The resize cuts the last token so the length is exactly size.
std::string sampleText(size_t size) {
    std::string s;
    s.reserve(size);
    for (size_t i = 0; s.size() < size; ++i) s += "tile " + std::to_string(i * 7919 % 1000) + ";";
    s.resize(size);
    return s;
}

// Wraps n raw bytes as a string for comparison. n is an int to match the lengths the library
// returns.
std::string asString(const unsigned char* p, int n) {
    return std::string(reinterpret_cast<const char*>(p), size_t(n));
}

// Lays out a 16-byte big-endian CCZ header, then appends the payload unchanged. The layout is:
// magic at bytes 0 to 3, compression at 4 to 5, version at 6 to 7, four zero bytes, and the
// declared length at 12 to 15. For example, a declared 4000 becomes 00 00 0F A0.
Bytes cczFile(const char* magic, uint16_t compression, uint16_t version, uint32_t declared,
              const Bytes& payload) {
    Bytes f(16, 0);
    std::memcpy(f.data(), magic, 4);
    f[4] = uint8_t(compression >> 8);
    f[5] = uint8_t(compression);
    f[6] = uint8_t(version >> 8);
    f[7] = uint8_t(version);
    for (int i = 0; i < 4; ++i) f[12 + i] = uint8_t(declared >> (24 - 8 * i));
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
}

}  // namespace

// Both the zlib and the gzip stream of the same 300000 bytes must inflate to identical output
// through one call. The caller owns the returned buffer.
TEST(InflateTest, ZlibAndGzipStreamsGiveTheSameBytes) {
    const std::string text = sampleText(300000);
    for (const Bytes& stream : {tarra_test::zlibCompress(text), tarra_test::gzipCompress(text)}) {
        unsigned char* out = nullptr;
        int n = ZipUtils::ccInflateMemory(stream.data(), unsigned(stream.size()), &out);
        std::unique_ptr<unsigned char[]> owned(out);
        ASSERT_EQ(n, int(text.size()));
        EXPECT_EQ(asString(out, n), text);
    }
}

// The hint is the starting output size. From 1 byte the buffer grows many times, while 100003 and
// 100004 cover an exact fit and a one-byte spare.
TEST(InflateTest, GrowingFromATinyHintKeepsEveryByteInPlace) {
    // Many growth steps: each must resume exactly where the output ended.
    const std::string text = sampleText(100003);
    const Bytes stream = tarra_test::zlibCompress(text);
    for (unsigned hint : {1u, 7u, 4096u, 100003u, 100004u}) {
        unsigned char* out = nullptr;
        int n = ZipUtils::ccInflateMemoryWithHint(stream.data(), unsigned(stream.size()), &out, hint);
        std::unique_ptr<unsigned char[]> owned(out);
        ASSERT_EQ(n, int(text.size())) << hint;
        EXPECT_EQ(asString(out, n), text) << hint;
    }
}

// Flipping the last byte of a zlib stream damages its trailing Adler-32 checksum, so the data
// inflates but must still be refused.
TEST(InflateTest, MalformedStreamsGiveZeroAndNull) {
    const Bytes good = tarra_test::zlibCompress(sampleText(5000));
    Bytes truncated(good.begin(), good.begin() + long(good.size() / 2));
    Bytes badHeader = good;
    badHeader[0] = 0x00;
    Bytes badChecksum = good;
    badChecksum.back() ^= 0xFF;
    Bytes garbage(64, 0xA5);
    struct Case {
        const char* name;
        Bytes data;
    } cases[] = {{"truncated", truncated},
                 {"bad header", badHeader},
                 {"bad checksum", badChecksum},
                 {"garbage", garbage},
                 {"empty", {}}};
    for (const Case& c : cases) {
        // The pointer is a non-null dummy that is never dereferenced, so a failing call that does
        // not reset out is caught.
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(ZipUtils::ccInflateMemoryWithHint(c.data.data(), unsigned(c.data.size()), &out, 16), 0)
            << c.name;
        EXPECT_EQ(out, nullptr) << c.name;
    }
}

// The sizes put the end of the data at the reader's chunk boundaries and off them, including the
// empty file. A missing file, and a file cut in half with 40 junk bytes appended, must both return
// -1 with null output and a log line naming the file.
TEST(GZipFileTest, ReadsWholeFilesAcrossChunkBoundariesAndRefusesBadOnes) {
    TempDir dir;
    for (size_t size : {size_t(0), size_t(524288), size_t(524288 + 1536 * 1024 + 17)}) {
        const std::string text = sampleText(size);
        const std::string path = dir.write("data.gz", tarra_test::gzipCompress(text));
        unsigned char* out = nullptr;
        int n = ZipUtils::ccInflateGZipFile(path.c_str(), &out);
        std::unique_ptr<unsigned char[]> owned(out);
        ASSERT_EQ(n, int(size));
        EXPECT_EQ(asString(out, n), text);
    }
    unsigned char* out = nullptr;
    std::string log = captureLog(
        [&] { EXPECT_EQ(ZipUtils::ccInflateGZipFile((dir.path() + "/none.gz").c_str(), &out), -1); });
    EXPECT_NE(log.find("none.gz"), std::string::npos);
    Bytes corrupt = tarra_test::gzipCompress(sampleText(10000));
    corrupt.resize(corrupt.size() / 2);
    corrupt.insert(corrupt.end(), 40, 0x5A);
    const std::string bad = dir.write("bad.gz", corrupt);
    log = captureLog([&] { EXPECT_EQ(ZipUtils::ccInflateGZipFile(bad.c_str(), &out), -1); });
    EXPECT_EQ(out, nullptr);
    EXPECT_NE(log.find("bad.gz"), std::string::npos);
}

// The key is process-wide: every test starts without one and leaves none behind.
class CCZTest : public testing::Test {
protected:
    void SetUp() override { ccResetPvrEncryptionKeyForTesting(); }
    void TearDown() override { ccResetPvrEncryptionKeyForTesting(); }
};

// Only "CCZ!" with compression 0 and version 2 or lower is accepted, and the declared length must
// equal the inflated size. Every other row returns -1, leaves out null and logs the given name: a
// near-4 GiB declaration, a cut payload, a file shorter than the 16-byte header, and "CCZp" while
// no key is set.
TEST_F(CCZTest, HeaderAndPayloadTable) {
    const std::string text = sampleText(4000);
    const Bytes z = tarra_test::zlibCompress(text);
    const uint32_t n = uint32_t(text.size());
    struct Case {
        const char* name;
        Bytes file;
        int expected;  // length, or -1
    } cases[] = {
        {"plain v0", cczFile("CCZ!", 0, 0, n, z), int(n)},
        {"plain v2", cczFile("CCZ!", 0, 2, n, z), int(n)},
        {"plain v3", cczFile("CCZ!", 0, 3, n, z), -1},
        {"compression 1", cczFile("CCZ!", 1, 0, n, z), -1},
        {"declared longer", cczFile("CCZ!", 0, 0, n + 1, z), -1},
        {"declared shorter", cczFile("CCZ!", 0, 0, n - 1, z), -1},
        {"declared huge", cczFile("CCZ!", 0, 0, 0xFFFFFFF0u, z), -1},
        {"truncated payload", cczFile("CCZ!", 0, 0, n, Bytes(z.begin(), z.begin() + 20)), -1},
        {"bad magic", cczFile("CCZ?", 0, 0, n, z), -1},
        {"header only", cczFile("CCZ!", 0, 0, n, {}), -1},
        {"shorter than header", Bytes{'C', 'C', 'Z', '!', 0, 0}, -1},
        {"encoded, no key", cczFile("CCZp", 0, 0, n, z), -1},
        {"encoded v1", cczFile("CCZp", 0, 1, n, z), -1},
        {"encoded, tiny", Bytes{'C', 'C', 'Z', 'p', 0, 0, 0, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        unsigned char* out = nullptr;
        int result = 0;
        std::string log = captureLog([&] {
            result = ZipUtils::ccInflateCCZData(c.file.data(), c.file.size(), &out, "sheet.pvr.ccz");
        });
        std::unique_ptr<unsigned char[]> owned(out);
        EXPECT_EQ(result, c.expected) << c.name;
        if (c.expected < 0) {
            EXPECT_EQ(out, nullptr) << c.name;
            EXPECT_NE(log.find("sheet.pvr.ccz"), std::string::npos) << c.name;
        } else {
            EXPECT_EQ(asString(out, result), text) << c.name;
        }
    }
}

// Setting part 0 alone does not count as a set key, and index 4 is outside the four parts and is
// dropped.
TEST_F(CCZTest, EncodedPayloadDecodesOnceAKeyIsSet) {
    EXPECT_FALSE(ZipUtils::ccIsPvrEncryptionKeySet());
    ZipUtils::ccSetPvrEncryptionKeyPart(0, 0x12345678);
    ZipUtils::ccSetPvrEncryptionKeyPart(4, 1);  // out of range: ignored
    EXPECT_FALSE(ZipUtils::ccIsPvrEncryptionKeySet());
    ZipUtils::ccSetPvrEncryptionKey(0x12345678, 0x9abcdef0, 0x0fedcba9, 0x87654321);
    ASSERT_TRUE(ZipUtils::ccIsPvrEncryptionKeySet());

    const std::string text = sampleText(3000);
    Bytes file = cczFile("CCZp", 0, 0, uint32_t(text.size()), tarra_test::zlibCompress(text));
    // Encode the words from byte 12 on, as the tool that made such a file would.
    const size_t words = (file.size() - 12) / 4;
    std::vector<unsigned int> w(words);
    std::memcpy(w.data(), file.data() + 12, words * 4);
    ZipUtils::ccDecodeEncodedPvr(w.data(), words);
    std::memcpy(file.data() + 12, w.data(), words * 4);

    unsigned char* out = nullptr;
    int n = ZipUtils::ccInflateCCZData(file.data(), file.size(), &out, "enc.ccz");
    std::unique_ptr<unsigned char[]> owned(out);
    ASSERT_EQ(n, int(text.size()));
    EXPECT_EQ(asString(out, n), text);
}

// Whitespace and line breaks are skipped, and decoding stops at the first padding, so "TWFu=TWFu"
// gives "Man". An unpadded partial group is dropped, so "TWFuTQ" gives "Man". One data character
// before padding is an error, giving 0 and null, while "====" is a valid empty result. For "/+/+",
// the values 63, 62, 63, 62 give the bytes FF EF FE.
TEST(Base64Test, DecodeTable) {
    struct Case {
        const char* in;
        int expected;  // length, or -1 for an error
        const char* out;
    } cases[] = {
        {"TWFu", 3, "Man"},      {"TWE=", 2, "Ma"},           {"TQ==", 1, "M"},
        {"T===", -1, ""},        {"TWFuTQ", 3, "Man"},        {"TW\nFu\r\n", 3, "Man"},
        {" T W F u ", 3, "Man"}, {"TWFu=TWFu", 3, "Man"},     {"", 0, ""},
        {"====", 0, ""},         {"/+/+", 3, "\xFF\xEF\xFE"},
    };
    for (const Case& c : cases) {
        unsigned char* out = nullptr;
        int n =
            ccBase64Decode(reinterpret_cast<const unsigned char*>(c.in), unsigned(std::strlen(c.in)), &out);
        std::unique_ptr<unsigned char[]> owned(out);
        if (c.expected < 0) {
            EXPECT_EQ(n, 0) << c.in;
            EXPECT_EQ(out, nullptr) << c.in;
        } else {
            ASSERT_EQ(n, c.expected) << c.in;
            EXPECT_EQ(asString(out, n), c.out) << c.in;
        }
    }
}

TEST(Base64Test, LargeInputIsSizedWithIntegerArithmetic) {
    // 2^26 + 4 characters: a single-precision size computation rounds this down and the two
    // trailing bytes would overflow the buffer.
    std::string text(size_t(1) << 26, 'A');
    text += "QUE=";
    unsigned char* out = nullptr;
    int n = ccBase64Decode(reinterpret_cast<const unsigned char*>(text.data()), unsigned(text.size()), &out);
    std::unique_ptr<unsigned char[]> owned(out);
    // Each "AAAA" decodes to three zero bytes, and "QUE=", with values 16, 20 and 4, adds two
    // bytes of 'A'.
    ASSERT_EQ(n, (1 << 26) / 4 * 3 + 2);
    EXPECT_EQ(out[n - 2], 'A');
    EXPECT_EQ(out[n - 1], 'A');
}

namespace {

// Writes pack.zip in dir with every entry stored uncompressed, replacing any earlier archive at
// that path. Storing keeps the content bytes visible in the file, which the damage tests below
// rely on to find and change them.
std::string makeZip(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string path = dir.path() + "/pack.zip";
    zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& e : entries) {
        zip_fileinfo info{};
        zipOpenNewFileInZip(zf, e.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0);  // stored
        zipWriteInFileInZip(zf, e.second.data(), unsigned(e.second.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    return path;
}

// Patches the uncompressed size of every central-directory record of the archive.
void patchCentralSizes(const std::string& path, uint32_t size) {
    std::string data = tarra_test::readFile(path);
    // Each central-directory record starts with PK\x01\x02 and holds the uncompressed size as a
    // little-endian 32-bit value 24 bytes in. Every match is overwritten without parsing the rest
    // of the record.
    for (size_t at = data.find("PK\x01\x02"); at != std::string::npos; at = data.find("PK\x01\x02", at + 4)) {
        for (int i = 0; i < 4; ++i) data[at + 24 + size_t(i)] = char(size >> (8 * i));
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

}  // namespace

// The second constructor argument is a name prefix: with "a/", entries outside a/ are invisible,
// and setFilter replaces the prefix. A hidden or missing entry gives null and size 0, while an
// empty stored entry still gives a non-null buffer with size 0.
TEST(ZipFileTest, FilterListsEntriesByPrefixAndReadsThem) {
    TempDir dir;
    const std::string path =
        makeZip(dir, {{"a/one.txt", "first"}, {"a/two.txt", "second"}, {"b/three.txt", ""}});
    ZipFile all(path, "");
    EXPECT_TRUE(all.fileExists("a/one.txt"));
    EXPECT_TRUE(all.fileExists("b/three.txt"));
    unsigned long size = 99;
    std::unique_ptr<unsigned char[]> data(all.getFileData("a/two.txt", &size));
    ASSERT_TRUE(data);
    EXPECT_EQ(asString(data.get(), int(size)), "second");
    std::unique_ptr<unsigned char[]> empty(all.getFileData("b/three.txt", &size));
    EXPECT_TRUE(empty);
    EXPECT_EQ(size, 0u);

    ZipFile onlyA(path, "a/");
    EXPECT_TRUE(onlyA.fileExists("a/one.txt"));
    EXPECT_FALSE(onlyA.fileExists("b/three.txt"));
    EXPECT_EQ(onlyA.getFileData("b/three.txt", &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(onlyA.setFilter("b"));
    EXPECT_TRUE(onlyA.fileExists("b/three.txt"));
    EXPECT_EQ(onlyA.getFileData("", nullptr), nullptr);
}

// Each of these must give null data, size 0 and a log line naming the archive or the entry: a
// missing archive, a content byte changed after writing, and a directory size of 100 or near 4 GiB
// for a 21-byte entry.
TEST(ZipFileTest, DamagedArchivesFailWithALogLine) {
    TempDir dir;
    std::string log = captureLog([&] {
        ZipFile missing(dir.path() + "/none.zip");
        EXPECT_FALSE(missing.setFilter(""));
        EXPECT_EQ(missing.getFileData("x", nullptr), nullptr);
    });
    EXPECT_NE(log.find("none.zip"), std::string::npos);

    // A flipped content byte: the read completes but the checksum does not match.
    const std::string path = makeZip(dir, {{"level.tmx", "<map>0123456789</map>"}});
    std::string data = tarra_test::readFile(path);
    data[data.find("0123456789")] = 'X';
    dir.write("pack.zip", data);
    ZipFile flipped(path);
    unsigned long size = 7;
    log = captureLog([&] { EXPECT_EQ(flipped.getFileData("level.tmx", &size), nullptr); });
    EXPECT_EQ(size, 0u);
    EXPECT_NE(log.find("level.tmx"), std::string::npos);

    // Sizes that do not match the data, or that are absurd, are refused before any read.
    for (uint32_t declared : {uint32_t(100), 0xFFFFFFF0u}) {
        // The archive is rebuilt on each pass so every patch starts from the real sizes.
        makeZip(dir, {{"level.tmx", "<map>0123456789</map>"}});
        patchCentralSizes(path, declared);
        ZipFile patched(path);
        log = captureLog([&] { EXPECT_EQ(patched.getFileData("level.tmx", &size), nullptr); });
        EXPECT_EQ(size, 0u);
        EXPECT_NE(log.find("level.tmx"), std::string::npos) << declared;
    }
}
