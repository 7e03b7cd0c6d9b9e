/*
 * Tests the shared file utils against a temporary resource tree, which SetUp makes the default
 * root through TARRA_RESOURCE_ROOT before rebuilding the singleton. Name resolution tries every
 * search path with every resolution directory. An optional lookup dictionary renames the request
 * first, and a cache keeps hits until one of the invalidating calls. The remaining tests cover
 * existence checks, the @2x fallback, raw reads from files and zip archives, plist reading and
 * writing with CCDictionary, CCArray and CCString, and the writable cache directory.
 */
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PlatformTestUtil.h"
#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCInteger.h"
#include "base/CCString.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"

using namespace tarra;
using tarra_test::captureLog;
using Paths = std::vector<std::string>;

namespace {

// The filenames dictionary maps a requested name to its replacement, and blank.png maps to an
// empty string. The test below shows that a file with version 2, or with no metadata, is refused.
const char kLookupPlist[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>metadata</key><dict><key>version</key><integer>1</integer></dict>
  <key>filenames</key><dict>
    <key>hero.png</key><string>heroes/hero-v2.png</string>
    <key>blank.png</key><string></string>
  </dict>
</dict></plist>)";

// A resource tree in a temporary directory, used as the resource root.
class CCFileUtilsTest : public testing::Test {
protected:
    // Each file holds its own relative path as content, so a read can be checked against the name.
    // The variable is set before purging so the rebuilt shared instance takes this directory as
    // its default root, and purging first means no instance from an earlier test is reused.
    void SetUp() override {
        for (const char* f : {"res/ui/hd/btn.png", "res/ui/btn.png", "other/ui/btn.png", "other/only.png",
                              "res/a/b/hd/c.png", "heroes/hero-v2.png", "img/a.png", "res/blank.png"}) {
            dir.write(f, f);
        }
        dir.write("lookup.plist", kLookupPlist);
        setenv("TARRA_RESOURCE_ROOT", dir.path().c_str(), 1);
        CCFileUtils::purgeFileUtils();
        fu = CCFileUtils::sharedFileUtils();
    }
    void TearDown() override { CCFileUtils::purgeFileUtils(); }

    std::string root(const std::string& relative) const { return dir.path() + "/" + relative; }

    tarra_test::TempDir dir;
    CCFileUtils* fu = nullptr;
};

}  // namespace

// Paths are stored with a trailing slash, and "" (the default root) ends the list given to
// setSearchPaths, just as "" ends the resolutions. For each search path in turn, each resolution
// directory is placed between the file's directory and its name, and the first existing file wins.
// For example, "a/b/c.png" under "res/" with "hd/" becomes res/a/b/hd/c.png.
TEST_F(CCFileUtilsTest, SearchPathsCrossResolutionDirectories) {
    EXPECT_EQ(fu->getSearchPaths(), Paths{""});
    EXPECT_EQ(fu->getSearchResolutionsOrder(), Paths{""});
    fu->setSearchPaths({"res", "other/", "/abs/dir"});
    fu->setSearchResolutionsOrder({"hd"});
    EXPECT_EQ(fu->getSearchPaths(), (Paths{"res/", "other/", "/abs/dir/", ""}));
    EXPECT_EQ(fu->getSearchResolutionsOrder(), (Paths{"hd/", ""}));

    EXPECT_EQ(fu->fullPathForFilename("ui/btn.png"), root("res/ui/hd/btn.png"));
    EXPECT_EQ(fu->fullPathForFilename("a/b/c.png"), root("res/a/b/hd/c.png"));
    EXPECT_EQ(fu->fullPathForFilename("only.png"), root("other/only.png"));
    EXPECT_EQ(fu->fullPathForFilename("img/a.png"), root("img/a.png")) << "the default root comes last";

    // With "" ahead of "hd/", the plain file is found before the hd one in the same search path.
    fu->setSearchResolutionsOrder({"", "hd"});
    EXPECT_EQ(fu->getSearchResolutionsOrder(), (Paths{"", "hd/"}));
    EXPECT_EQ(fu->fullPathForFilename("ui/btn.png"), root("res/ui/btn.png"));

    fu->setSearchPaths({});
    EXPECT_EQ(fu->getSearchPaths(), Paths{""});
    // addSearchPath appends after the default root, and removing an absent path changes nothing.
    fu->addSearchPath("x");
    fu->removeSearchPath("not-there");
    EXPECT_EQ(fu->getSearchPaths(), (Paths{"", "x/"}));
    fu->removeSearchPath("x");
    EXPECT_EQ(fu->getSearchPaths(), Paths{""});
    fu->addSearchResolutionsOrder("sd");
    EXPECT_EQ(fu->getSearchResolutionsOrder(), (Paths{"", "hd/", "sd"}));
}

TEST_F(CCFileUtilsTest, CacheKeepsHitsUntilInvalidatedAndNeverKeepsMisses) {
    // Misses come back unchanged and are searched again next time.
    EXPECT_EQ(fu->fullPathForFilename("only.png"), "only.png");
    fu->addSearchPath("other");
    EXPECT_EQ(fu->fullPathForFilename("only.png"), root("other/only.png"));

    // A hit stays cached across addSearchPath/removeSearchPath/addSearchResolutionsOrder.
    EXPECT_EQ(fu->fullPathForFilename("ui/btn.png"), root("other/ui/btn.png"));
    fu->removeSearchPath("other");
    fu->addSearchResolutionsOrder("hd/");
    fu->addSearchPath("res");
    // Still the cached other/ result, although "other" is gone and res/ with hd/ would now match.
    EXPECT_EQ(fu->fullPathForFilename("ui/btn.png"), root("other/ui/btn.png"));
    fu->purgeCachedEntries();
    EXPECT_EQ(fu->fullPathForFilename("ui/btn.png"), root("res/ui/btn.png"));

    // Each of the other invalidating calls empties it too.
    fu->setSearchResolutionsOrder({"hd"});
    EXPECT_EQ(fu->fullPathForFilename("ui/btn.png"), root("res/ui/hd/btn.png"));
    fu->setSearchPaths({"other"});
    EXPECT_EQ(fu->fullPathForFilename("ui/btn.png"), root("other/ui/btn.png"));
    // The paths become other/, "", res/ and the resolutions stay hd/, "".
    // setFilenameLookupDictionary empties the cache, and once other/ is removed the root holds no
    // ui/btn.png, so res/ with hd/ answers.
    fu->addSearchPath("res");
    fu->setFilenameLookupDictionary(nullptr);
    fu->removeSearchPath("other");
    EXPECT_EQ(fu->fullPathForFilename("ui/btn.png"), root("res/ui/hd/btn.png"));

    // Absolute names pass unchanged, whether they exist or not.
    EXPECT_EQ(fu->fullPathForFilename("/no/such/file.png"), "/no/such/file.png");
    EXPECT_EQ(fu->fullPathForFilename(root("img/a.png").c_str()), root("img/a.png"));
}

// The lookup renames before the search: "hero.png" becomes heroes/hero-v2.png, found under the
// default root. blank.png's empty replacement leaves the name to be found under res/.
TEST_F(CCFileUtilsTest, LookupDictionaryReplacesNamesButCachesUnderTheRequestedName) {
    EXPECT_EQ(fu->fullPathForFilename("hero.png"), "hero.png");
    fu->loadFilenameLookupDictionaryFromFile("lookup.plist");
    EXPECT_EQ(fu->fullPathForFilename("hero.png"), root("heroes/hero-v2.png"));
    fu->setSearchPaths({"res"});
    EXPECT_EQ(fu->fullPathForFilename("blank.png"), root("res/blank.png"))
        << "an empty replacement keeps the name";
    EXPECT_EQ(fu->getNewFilename("other.png"), "other.png");
    // The renamed file is placed in the directory of the relative file. Without a directory the
    // name is returned as it is; tiles.png has no entry.
    EXPECT_STREQ(fu->fullPathFromRelativeFile("hero.png", "maps/level1.tmx"), "maps/heroes/hero-v2.png");
    EXPECT_STREQ(fu->fullPathFromRelativeFile("tiles.png", "level1.tmx"), "tiles.png");

    // Files with a wrong or missing version change nothing.
    const std::string v2 = dir.write(
        "v2.plist",
        std::string(kLookupPlist).replace(std::string(kLookupPlist).find("<integer>1"), 10, "<integer>2"));
    const std::string bare =
        dir.write("bare.plist", "<plist><dict><key>filenames</key><dict/></dict></plist>");
    std::string log = captureLog([&] {
        fu->loadFilenameLookupDictionaryFromFile(v2.c_str());
        fu->loadFilenameLookupDictionaryFromFile(bare.c_str());
    });
    // The refused file is named in the log, and hero.png still maps through the dictionary loaded
    // first.
    EXPECT_NE(log.find("v2.plist"), std::string::npos);
    EXPECT_EQ(fu->getNewFilename("hero.png"), "heroes/hero-v2.png");
}

TEST_F(CCFileUtilsTest, ExistenceAndAbsolutePaths) {
    EXPECT_FALSE(fu->isFileExist(""));
    // A relative name without a directory is not looked up at the root even though the file exists
    // there, while img/a.png is.
    EXPECT_FALSE(fu->isFileExist("lookup.plist")) << "a relative name without a directory is never found";
    EXPECT_TRUE(fu->isFileExist("img/a.png"));
    EXPECT_TRUE(fu->isFileExist(root("lookup.plist")));
    EXPECT_FALSE(fu->isFileExist(root("nope")));
    EXPECT_TRUE(fu->isAbsolutePath("/x"));
    EXPECT_FALSE(fu->isAbsolutePath("x/y"));
    EXPECT_FALSE(fu->isAbsolutePath(""));
    EXPECT_NE(fu->getClassTypeInfo(), 0);
    EXPECT_EQ(fu->getClassTypeInfo(), fu->getClassTypeInfo());
    fu->setPopupNotify(false);
    EXPECT_FALSE(fu->isPopupNotify());
    fu->setPopupNotify(true);
}

// The fallback inserts "@2x" once before the last dot of the whole string and returns that name
// whether or not it exists. An existing file comes back resolved, and a name already holding @2x
// or a name without a dot stays as it is. A dot in a directory, as in "/dir.v1/name", takes the
// suffix there.
TEST_F(CCFileUtilsTest, RetinaFallbackIsTriedOnceBeforeTheLastDot) {
    struct Case {
        std::string name, expected;
    } cases[] = {
        {"img/a.png", root("img/a.png")},
        {"img/missing.png", "img/missing@2x.png"},  // not found: the name itself
        {root("img/missing.png"), root("img/missing@2x.png")},
        {"img/missing@2x.png", "img/missing@2x.png"},
        {"/no/dot/name", "/no/dot/name"},
        {"/dir.v1/name", "/dir@2x.v1/name"},
    };
    for (const Case& c : cases) EXPECT_EQ(ccFullPathWithRetinaFallback(c.name.c_str()), c.expected) << c.name;
}

TEST_F(CCFileUtilsTest, GetFileDataReadsRegularFilesOnly) {
    // Starts nonzero so each check proves the size is written, with 0 on failure.
    unsigned long long size = 99;
    std::unique_ptr<unsigned char[]> data(fu->getFileData("img/a.png", "rb", &size));
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.get()), size), "img/a.png");

    dir.write("empty.bin", "");
    data.reset(fu->getFileData(root("empty.bin").c_str(), "rb", &size));
    EXPECT_TRUE(data) << "an empty file gives a buffer";
    EXPECT_EQ(size, 0u);

    size = 5;
    std::string log = captureLog([&] { data.reset(fu->getFileData("missing.bin", "rb", &size)); });
    EXPECT_FALSE(data);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(log, "") << "a missing file is not an error worth a line";

    // A FIFO and a directory serve as the special files. Opening a FIFO for reading blocks until a
    // writer appears, and here the read is refused with a log line instead.
    ASSERT_EQ(mkfifo(root("pipe").c_str(), 0600), 0);
    for (const std::string& special : {root("img"), root("pipe")}) {
        size = 5;
        log = captureLog([&] { data.reset(fu->getFileData(special.c_str(), "rb", &size)); });
        EXPECT_FALSE(data) << special;
        EXPECT_EQ(size, 0u);
        EXPECT_NE(log.find("not a regular file"), std::string::npos) << special;
    }
}

// Builds a one-entry archive with minizip, deflated at level 6, so the read goes through
// decompression.
TEST_F(CCFileUtilsTest, ZipEntriesThroughTheFileUtils) {
    const std::string path = root("pack.zip");
    zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    zip_fileinfo info{};
    zipOpenNewFileInZip(zf, "Maps/level1.tmx", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6);
    zipWriteInFileInZip(zf, "<map/>", 6);
    zipCloseFileInZip(zf);
    zipClose(zf, nullptr);

    unsigned long long size = 0;
    std::unique_ptr<unsigned char[]> data(fu->getFileDataFromZip(path.c_str(), "Maps/level1.tmx", &size));
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.get()), size), "<map/>");
    size = 3;
    // Entry names match case-sensitively. A miss, a null or empty archive path, or a file that is
    // not a zip all return null; the miss resets size to 0 and the non-zip file is named in the
    // log.
    EXPECT_EQ(fu->getFileDataFromZip(path.c_str(), "maps/level1.tmx", &size), nullptr) << "case-sensitive";
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(fu->getFileDataFromZip(nullptr, "x", &size), nullptr);
    EXPECT_EQ(fu->getFileDataFromZip("", "x", &size), nullptr);
    std::string log = captureLog(
        [&] { EXPECT_EQ(fu->getFileDataFromZip(root("img/a.png").c_str(), "x", &size), nullptr); });
    EXPECT_NE(log.find("a.png"), std::string::npos);
}

// Leaf values all become CCString: <true/> and <false/> become "1" and "0", and <real> and
// <integer> keep their text. <date> entries are dropped, which leaves hero with four keys.
TEST_F(CCFileUtilsTest, PropertyListsBecomeDictionariesOfStrings) {
    const std::string path = dir.write("sheet.plist", R"(<plist><dict>
        <key>frames</key><dict><key>hero.png</key><dict>
            <key>frame</key><string>{{2,3},{32,48}}</string><key>rotated</key><true/>
            <key>offset</key><real>1.5</real><key>index</key><integer>3</integer>
            <key>made</key><date>2013-01-01T00:00:00Z</date></dict></dict>
        <key>order</key><array><string>a</string><false/></array></dict></plist>)");
    CCDictionary* dict = fu->createCCDictionaryWithContentsOfFile(path);
    ASSERT_NE(dict, nullptr);
    auto* frames = dynamic_cast<CCDictionary*>(dict->objectForKey("frames"));
    ASSERT_NE(frames, nullptr);
    auto* hero = dynamic_cast<CCDictionary*>(frames->objectForKey("hero.png"));
    ASSERT_NE(hero, nullptr);
    EXPECT_STREQ(hero->valueForKey("frame")->getCString(), "{{2,3},{32,48}}");
    EXPECT_STREQ(hero->valueForKey("rotated")->getCString(), "1");
    EXPECT_STREQ(hero->valueForKey("offset")->getCString(), "1.5");
    EXPECT_EQ(hero->valueForKey("index")->intValue(), 3);
    EXPECT_EQ(hero->objectForKey("made"), nullptr);
    EXPECT_EQ(hero->count(), 4u);
    auto* order = dynamic_cast<CCArray*>(dict->objectForKey("order"));
    ASSERT_NE(order, nullptr);
    ASSERT_EQ(order->count(), 2u);
    EXPECT_STREQ(dynamic_cast<CCString*>(order->objectAtIndex(1))->getCString(), "0");
    // The returned dictionary belongs to the caller, who releases it once; nested containers are
    // kept alive only by their parent.
    EXPECT_EQ(dict->retainCount(), 1u);
    EXPECT_EQ(hero->retainCount(), 1u) << "the container holds the only reference";
    dict->release();

    CCArray* notArray = nullptr;
    // Asked for an array from a file holding a dictionary, the reader returns an empty array and
    // logs it rather than returning null.
    std::string log = captureLog([&] { notArray = fu->createCCArrayWithContentsOfFile(path); });
    ASSERT_NE(notArray, nullptr);
    EXPECT_EQ(notArray->count(), 0u);
    EXPECT_NE(log.find("not an array"), std::string::npos);
    notArray->release();

    const std::string bad = dir.write("bad.plist", "<plist><dict><key>x</key></dict></plist>");
    // A missing file and a key without a value both give an empty dictionary plus a log line, not
    // null, so callers need no null check.
    for (const std::string& name : {root("missing.plist"), bad}) {
        CCDictionary* empty = nullptr;
        log = captureLog([&] { empty = fu->createCCDictionaryWithContentsOfFile(name); });
        ASSERT_NE(empty, nullptr) << name;
        EXPECT_EQ(empty->count(), 0u);
        EXPECT_NE(log.find("cannot read plist"), std::string::npos) << name;
        empty->release();
    }
}

// Only dictionaries, strings and arrays are written. The CCInteger value and array entry are
// dropped, and a dictionary keyed by integers is written with no entries. The special characters
// in "a & <b>" survive the round trip.
TEST_F(CCFileUtilsTest, WriteToFileKeepsDictionariesStringsAndArraysOnly) {
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCString::create("5"), "unlockedLevels");
    dict->setObject(CCInteger::create(7), "skipped");
    CCArray* list = CCArray::create();
    list->addObject(CCString::create("a & <b>"));
    list->addObject(CCInteger::create(1));
    dict->setObject(list, "list");
    CCDictionary* byInt = CCDictionary::create();
    byInt->setObject(CCString::create("x"), 3);
    dict->setObject(byInt, "byInt");

    const std::string path = root("out.plist");
    ASSERT_TRUE(fu->writeToFile(dict, path));
    CCDictionary* back = fu->createCCDictionaryWithContentsOfFile(path);
    EXPECT_STREQ(back->valueForKey("unlockedLevels")->getCString(), "5");
    EXPECT_EQ(back->objectForKey("skipped"), nullptr);
    auto* backList = dynamic_cast<CCArray*>(back->objectForKey("list"));
    ASSERT_NE(backList, nullptr);
    ASSERT_EQ(backList->count(), 1u);
    EXPECT_STREQ(dynamic_cast<CCString*>(backList->objectAtIndex(0))->getCString(), "a & <b>");
    auto* backInt = dynamic_cast<CCDictionary*>(back->objectForKey("byInt"));
    ASSERT_NE(backInt, nullptr);
    EXPECT_EQ(backInt->count(), 0u);
    back->release();

    // An unwritable path returns false and logs the file name; a null dictionary also returns
    // false.
    std::string log = captureLog([&] { EXPECT_FALSE(fu->writeToFile(dict, root("no/such/dir/out.plist"))); });
    EXPECT_NE(log.find("out.plist"), std::string::npos);
    EXPECT_FALSE(fu->writeToFile(nullptr, path));
}

TEST_F(CCFileUtilsTest, WriteToFileLeavesOutTextThatIsNotUTF8) {
    // Such text would make the whole written file unreadable, losing every other entry with it.
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCString::create("5"), "unlockedLevels");
    dict->setObject(CCString::create("caf\xe9"), "badValue");
    dict->setObject(CCString::create("x"), "bad\xffKey");
    CCArray* list = CCArray::create();
    list->addObject(CCString::create("\xc0\xaf"));
    list->addObject(CCString::create("ok"));
    dict->setObject(list, "list");

    const std::string path = root("mixed.plist");
    ASSERT_TRUE(fu->writeToFile(dict, path));
    CCDictionary* back = fu->createCCDictionaryWithContentsOfFile(path);
    // Only unlockedLevels and list remain. The bad value and the bad key are dropped with their
    // entries, and the list keeps just "ok".
    EXPECT_EQ(back->count(), 2u);
    EXPECT_STREQ(back->valueForKey("unlockedLevels")->getCString(), "5");
    auto* backList = dynamic_cast<CCArray*>(back->objectForKey("list"));
    ASSERT_NE(backList, nullptr);
    ASSERT_EQ(backList->count(), 1u);
    EXPECT_STREQ(dynamic_cast<CCString*>(backList->objectAtIndex(0))->getCString(), "ok");
    back->release();
}

// An absolute XDG_CACHE_HOME gives <cache>/<application name>/, and the directory is created. A
// relative one is ignored in favour of $HOME/.cache.
TEST_F(CCFileUtilsTest, WritablePathIsTheApplicationsCacheDirectory) {
    setenv("XDG_CACHE_HOME", root("cache").c_str(), 1);
    CCFileUtilsLinux::setApplicationName("TarravelTest");
    const std::string writable = fu->getWritablePath();
    EXPECT_EQ(writable, root("cache/TarravelTest/"));
    struct stat info;
    EXPECT_EQ(stat(writable.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    setenv("XDG_CACHE_HOME", "relative/ignored", 1);
    setenv("HOME", root("home").c_str(), 1);
    EXPECT_EQ(fu->getWritablePath(), root("home/.cache/TarravelTest/"));
}

// The containers' own file methods go through the shared file utils, so the relative names here
// resolve against the temporary root. The plain creator returns an autoreleased object, while the
// thread-safe one returns an object the caller must release. CCString gives the file's text, or
// null when the file is missing.
TEST_F(CCFileUtilsTest, ContainersReadAndWriteThemselvesThroughTheFileUtils) {
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(CCString::create("19"), "unlockedLevels");
    const std::string path = root("saved.plist");
    ASSERT_TRUE(dict->writeToFile(path.c_str()));

    CCDictionary* back = CCDictionary::createWithContentsOfFile("saved.plist");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->retainCount(), 1u);
    EXPECT_EQ(back->getAutoreleaseCount(), 1u) << "the plain creator autoreleases";
    EXPECT_EQ(back->valueForKey("unlockedLevels")->intValue(), 19);

    CCDictionary* owned = CCDictionary::createWithContentsOfFileThreadSafe("saved.plist");
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->getAutoreleaseCount(), 0u) << "the thread-safe creator hands over ownership";
    owned->release();

    dir.write("list.plist", "<plist><array><string>a</string><string>b</string></array></plist>");
    CCArray* list = CCArray::createWithContentsOfFile("list.plist");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2u);

    CCString* text = CCString::createWithContentsOfFile("img/a.png");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->getCString(), "img/a.png");
    EXPECT_EQ(CCString::createWithContentsOfFile("no-such-file.txt"), nullptr);
}
