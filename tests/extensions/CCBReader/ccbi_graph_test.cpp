// Node records: properties through the base loader, relative positions and sizes, member and
// custom-property assignment, user objects, embedded documents.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include "CCBReader/CCBFile.h"
#include "CCBReader/CCBRelativePositioning.h"
#include "CcbiTest.h"
#include "platform/CCFileUtils.h"

namespace ccbi_test {
namespace {

// Adds nothing to CcbiTest: each test starts at resolution scale 1 and calls read(), which leaves
// the reader in `reader` and the captured output in `log` for the checks.
class CcbiGraph : public CcbiTest {};

// A node that takes members and custom properties.
class AssigningNode : public CCNode, public CCBMemberVariableAssigner {
public:
    // Stores the node under its member name before answering, so a declined member is still
    // recorded here; with acceptMembers false the reader moves on to its own assigner, as the
    // members test expects.
    bool assignMember(CCObject*, const char* name, CCNode* node) override {
        members[name] = node;
        return acceptMembers;
    }
    // Keeps only the value's type for each property name and accepts every custom property.
    bool assignCustomProperty(CCObject*, const char* name, CCBValue* value) override {
        custom[name] = value->getType();
        return true;
    }
    std::map<std::string, CCNode*> members;
    std::map<std::string, int> custom;
    bool acceptMembers = true;
};

// Makes AssigningNode instances for whatever class name it is registered under; the autoreleased
// node sits in the current pool, which the fixture's TearDown pops.
class AssigningNodeLoader : public CCNodeLoader {
protected:
    CCNode* createCCNode(CCNode*, CCBReader*) override {
        auto* node = new AssigningNode();
        node->init();
        node->autorelease();
        return node;
    }
};

// Accepts every member and remembers each name it is asked for and the last target, so a test can
// tell which members reached it and for whom.
class RecordingAssigner : public CCBMemberVariableAssigner {
public:
    bool assignMember(CCObject* target, const char* name, CCNode*) override {
        asked.push_back(std::string(name));
        lastTarget = target;
        return true;
    }
    std::vector<std::string> asked;
    CCObject* lastTarget = nullptr;
};

// Each case traces one position type: 1 measures y from the top (50 - 5 = 45), 2 from the top
// right (100 - 10 = 90, 45), 3 from the bottom right (90, 5), 4 takes percents and truncates
// toward zero (33.3% of 480 = 159.84 gives 159, -12.5% of 100 gives -12), 5 multiplies by the
// resolution scale (1 here) and the unknown type 7 gives (0, 0).
TEST_F(CcbiGraph, RelativePositionsAndScales) {
    struct Case {
        int type;
        CCPoint in;
        CCSize container;
        CCPoint out;
    };
    const Case cases[] = {
        {0, {10, 5}, {100, 50}, {10, 5}},         {1, {10, 5}, {100, 50}, {10, 45}},
        {2, {10, 5}, {100, 50}, {90, 45}},        {3, {10, 5}, {100, 50}, {90, 5}},
        {4, {33.3f, 50}, {480, 320}, {159, 160}}, {4, {-12.5f, 0}, {100, 100}, {-12, 0}},
        {5, {10, 5}, {100, 50}, {10, 5}},         {7, {10, 5}, {100, 50}, {0, 0}},
    };
    for (const Case& c : cases) {
        const CCPoint p = getAbsolutePosition(c.in, c.type, c.container, "position");
        EXPECT_FLOAT_EQ(p.x, c.out.x) << "type " << c.type;
        EXPECT_FLOAT_EQ(p.y, c.out.y) << "type " << c.type;
    }
    // From here the scale is 2: type 5 doubles 10 to 20, and scale type 1 doubles both factors
    // (1.5 to 3, 0.5 to 1) while type 0 leaves them; TearDown puts the scale back to 1.
    CCBReader::setResolutionScale(2.0f);
    const CCPoint scaled = getAbsolutePosition(CCPoint(10, 5), 5, CCSize(0, 0), "position");
    EXPECT_FLOAT_EQ(scaled.x, 20.0f);
    CCNode* node = CCNode::create();
    setRelativeScale(node, 1.5f, 0.5f, 1, "scale");
    EXPECT_FLOAT_EQ(node->getScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
    setRelativeScale(node, 1.5f, 0.5f, 0, "scale");
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
}

// A root node of class cache[0] with the given property bytes and no children.
CcbiWriter rootWith(const std::vector<std::string>& cache, int count,
                    const std::function<void(CcbiWriter&)>& props) {
    // The caller's props must write exactly `count` property records, because the reader takes
    // that many before the child count; the zero written after them gives the node no children.
    CcbiWriter w;
    w.header(cache);
    w.noSequences();
    w.nodeStart(cache[0]);
    w.uint(0);
    w.uint(static_cast<uint32_t>(count));
    w.uint(0);
    props(w);
    w.uint(0);
    return w;
}

TEST_F(CcbiGraph, BaseProperties) {
    // Nine records for eight names: contentSize is written twice, and the later one, for platform
    // 0 with the unknown size type 6, replaces the percent size that would give 166 x 160 in the
    // 333 x 320 container.
    CcbiWriter w = rootWith(
        {"CCNode", "position", "contentSize", "rotation", "scale", "visible", "skew", "tag", "speed"}, 9,
        [](CcbiWriter& w) {
            w.propHeader(0, "position");
            w.real(10);
            w.real(20);
            w.uint(1);  // from the top-left corner
            w.propHeader(1, "contentSize");
            w.real(50);
            w.real(50);
            w.uint(1);  // percent of the container
            w.propHeader(5, "rotation");
            w.real(30);
            w.propHeader(4, "scale");
            w.real(2);
            w.real(3);
            w.uint(0);
            w.propHeader(9, "visible");
            w.boolean(false);
            w.propHeader(27, "skew");
            w.real(4);
            w.real(6);
            w.propHeader(6, "tag", 2);  // another platform: read, not applied
            w.sint(7);
            w.propHeader(26, "speed");  // FloatScale: no base handler
            w.real(2);
            w.uint(1);
            w.propHeader(1, "contentSize", 0);
            w.real(50);
            w.real(50);
            w.uint(6);  // unknown size type: kept as read
        });
    CCNode* root = read(w, nullptr, nullptr, CCSize(333, 320));
    ASSERT_NE(root, nullptr) << log;
    EXPECT_FLOAT_EQ(root->getPosition().x, 10);
    // Position type 1 counts y down from the container's top: 320 - 20 = 300.
    EXPECT_FLOAT_EQ(root->getPosition().y, 300);
    EXPECT_FLOAT_EQ(root->getRotation(), 30);
    EXPECT_FLOAT_EQ(root->getScaleX(), 2);
    EXPECT_FLOAT_EQ(root->getScaleY(), 3);
    EXPECT_FALSE(root->isVisible());
    EXPECT_FLOAT_EQ(root->getSkewY(), 6);
    EXPECT_EQ(root->getTag(), kCCNodeTagInvalid);
    // The read goes on past the unhandled speed record: the contentSize record after it is still
    // applied, as the width of 50 shows.
    EXPECT_FLOAT_EQ(root->getContentSize().width, 50);
    EXPECT_NE(log.find("Unknown CCB type."), std::string::npos);
    EXPECT_NE(log.find("Unexpected property: 'speed'!"), std::string::npos);
}

// A loader that takes the bool properties itself and leaves the rest to the base loader.
class BoolTakingLoader : public CCNodeLoader {
public:
    // Name and value of each bool record this loader received, in file order.
    std::vector<std::pair<std::string, bool>> taken;

protected:
    // Overrides the base handler without calling it, so bool records are only recorded: visible
    // never reaches the node, and flag arrives here as well.
    void onHandlePropTypeBool(CCNode*, CCNode*, const char* pPropertyName, bool pCheck, CCBReader*) override {
        taken.emplace_back(pPropertyName, pCheck);
    }
};

TEST_F(CcbiGraph, CustomLoaderReceivesBoolProperties) {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    auto* loader = new BoolTakingLoader();
    library->registerCCNodeLoader("Custom", loader);
    // The test drops its own reference but reads loader->taken later, relying on the library
    // holding the loader once registered.
    loader->release();
    CcbiWriter w = rootWith({"Custom", "visible", "flag", "rotation"}, 3, [](CcbiWriter& w) {
        w.propHeader(9, "visible");
        w.boolean(false);
        w.propHeader(9, "flag");
        w.boolean(true);
        w.propHeader(5, "rotation");
        w.real(30);
    });

    // read() always builds its reader on a fresh default library, so this test builds one on
    // `library`, where Custom is registered.
    reader = new CCBReader(library);
    reader->autorelease();
    auto* data = new CCData(w.bytes.data(), w.bytes.size());
    CCNode* root = reader->readNodeGraphFromData(data, nullptr, CCSize(480, 320));
    data->release();
    ASSERT_NE(root, nullptr);
    const std::vector<std::pair<std::string, bool>> expected = {{"visible", false}, {"flag", true}};
    EXPECT_EQ(loader->taken, expected);
    EXPECT_TRUE(root->isVisible());  // the override replaced the base handler
    // Rotation is not a bool record, so the base loader still applies it.
    EXPECT_FLOAT_EQ(root->getRotation(), 30);
}

// A 50% content size of the 333 x 320 container is 166.5 x 160, and the width is truncated to 166.
TEST_F(CcbiGraph, PercentSizeIsTruncated) {
    CcbiWriter w = rootWith({"CCNode", "contentSize"}, 1, [](CcbiWriter& w) {
        w.propHeader(1, "contentSize");
        w.real(50);
        w.real(50);
        w.uint(1);
    });
    CCNode* root = read(w, nullptr, nullptr, CCSize(333, 320));
    ASSERT_NE(root, nullptr);
    EXPECT_FLOAT_EQ(root->getContentSize().width, 166);
    EXPECT_FLOAT_EQ(root->getContentSize().height, 160);
}

// The owner declines every member. Child label names the document root, an AssigningNode that
// accepts it; child button names the owner, which records it but declines, so the reader then asks
// its own assigner with the owner as target. The lives and title records end up in the root's
// assignCustomProperty with their value types.
TEST_F(CcbiGraph, MembersCustomPropertiesAndUserObjects) {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("Assigning", new AssigningNodeLoader());
    // Drops the reference from new; the library's hold keeps the loader alive.
    library->getCCNodeLoader("Assigning")->release();
    RecordingAssigner fallback;
    auto* owner = new AssigningNode();
    owner->init();
    owner->autorelease();
    owner->acceptMembers = false;

    CcbiWriter w;
    w.header({"Assigning", "CCNode", "label", "button", "lives", "title"});
    w.noSequences();
    w.nodeStart("Assigning");
    w.uint(0);
    w.uint(2);
    w.uint(0);
    w.propHeader(6, "lives");
    w.sint(3);
    w.propHeader(24, "title");
    w.str("title");
    w.uint(2);
    w.nodeStart("CCNode", 1, "label");  // assigned to the document root
    w.uint(0);
    w.uint(0);
    w.uint(0);
    w.uint(0);
    w.nodeStart("CCNode", 2, "button");  // the owner declines, the reader's assigner takes it
    w.uint(0);
    w.uint(0);
    w.uint(0);
    w.uint(0);

    reader = new CCBReader(library, &fallback);
    reader->autorelease();
    auto* data = new CCData(w.bytes.data(), w.bytes.size());
    CCNode* root = reader->readNodeGraphFromData(data, owner, CCSize(480, 320));
    data->release();
    ASSERT_NE(root, nullptr);
    auto* assigning = static_cast<AssigningNode*>(root);
    ASSERT_EQ(root->getChildrenCount(), 2u);
    EXPECT_EQ(assigning->members["label"], root->getChildren()->objectAtIndex(0));
    EXPECT_EQ(owner->members["button"], root->getChildren()->objectAtIndex(1));
    // Only button reaches the fallback: label was accepted by the root, so the reader asked no
    // further.
    EXPECT_EQ(fallback.asked, std::vector<std::string>{"button"});
    EXPECT_EQ(fallback.lastTarget, owner);
    EXPECT_EQ(assigning->custom["lives"], kIntValue);
    EXPECT_EQ(assigning->custom["title"], kStringValue);
    // Only the document root carries the reader's animation manager as its user object; the
    // child's stays null.
    EXPECT_EQ(root->getUserObject(), reader->getAnimationManager());
    EXPECT_EQ(static_cast<CCNode*>(root->getChildren()->objectAtIndex(0))->getUserObject(), nullptr);
}

// Embedded documents are files: they live in a temporary folder on the search path.
class CcbiEmbedded : public CcbiTest {
protected:
    // mkdtemp fills in the X's of the writable array with a unique name and creates the folder;
    // the search paths are saved first so TearDown can restore them exactly.
    void SetUp() override {
        CcbiTest::SetUp();
        char pattern[] = "/tmp/ccbi_test_XXXXXX";
        dir = mkdtemp(pattern);
        saved = CCFileUtils::sharedFileUtils()->getSearchPaths();
        CCFileUtils::sharedFileUtils()->addSearchPath(dir.c_str());
    }
    // Restores the saved paths and purges cached lookups so the temporary folder does not reach
    // later tests; files are removed before the folder because rmdir only removes an empty one.
    void TearDown() override {
        CCFileUtils::sharedFileUtils()->setSearchPaths(saved);
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        for (const std::string& f : files) std::remove(f.c_str());
        rmdir(dir.c_str());
        CcbiTest::TearDown();
    }
    // The temporary stream is closed at the end of the statement, so the whole file is on disk
    // before any read; each path is kept for TearDown.
    void write(const std::string& name, const CcbiWriter& w) {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(w.bytes.data()), w.bytes.size());
        files.push_back(path);
    }
    // A placeholder node embedding `file`, with a position and a tag.
    static void placeholder(CcbiWriter& w, const std::string& file) {
        w.nodeStart("CCBFile");
        w.uint(0);
        w.uint(3);
        w.uint(0);
        w.propHeader(0, "position");
        w.real(5);
        w.real(6);
        w.uint(0);
        w.propHeader(6, "tag");
        w.sint(9);
        w.propHeader(23, "ccbFile");
        w.str(file);
        w.uint(0);
    }

    std::string dir;
    std::vector<std::string> saved;
    std::vector<std::string> files;
};

// The file is written as inner.ccbi but named inner.ccb in the placeholder, and the read still
// finds it. The embedded root replaces the placeholder, takes its tag and position, and brings its
// own animation manager rooted at itself, separate from the reader's.
TEST_F(CcbiEmbedded, EmbeddedRootTakesThePlaceholdersPlace) {
    CcbiWriter inner;
    inner.header({"CCNode"});
    inner.noSequences();
    inner.nodeStart("CCNode");
    inner.uint(0);
    inner.uint(0);
    inner.uint(0);
    inner.uint(0);
    write("inner.ccbi", inner);

    CcbiWriter outer;
    outer.header({"CCNode", "CCBFile", "position", "tag", "ccbFile", "inner.ccb"});
    outer.noSequences();
    outer.nodeStart("CCNode");
    outer.uint(0);
    outer.uint(0);
    outer.uint(0);
    outer.uint(1);
    placeholder(outer, "inner.ccb");
    CCNode* root = read(outer);
    ASSERT_NE(root, nullptr) << log;
    ASSERT_EQ(root->getChildrenCount(), 1u);
    auto* embedded = static_cast<CCNode*>(root->getChildren()->objectAtIndex(0));
    EXPECT_EQ(dynamic_cast<CCBFile*>(embedded), nullptr);
    EXPECT_EQ(embedded->getTag(), 9);
    EXPECT_FLOAT_EQ(embedded->getPosition().x, 5);
    auto* manager = dynamic_cast<CCBAnimationManager*>(embedded->getUserObject());
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager, reader->getAnimationManager());
    EXPECT_EQ(manager->getRootNode(), embedded);
}

// With the placeholder as the outer root, the returned node is the embedded root; the name top,
// with no extension, still finds top.ccbi.
TEST_F(CcbiEmbedded, PlaceholderAtTheTopIsReplacedAsTheDocumentRoot) {
    CcbiWriter inner;
    inner.header({"CCNode"});
    inner.noSequences();
    inner.nodeStart("CCNode");
    inner.uint(0);
    inner.uint(0);
    inner.uint(0);
    inner.uint(0);
    write("top.ccbi", inner);
    CcbiWriter outer;
    outer.header({"CCNode", "CCBFile", "position", "tag", "ccbFile", "top"});
    outer.noSequences();
    placeholder(outer, "top");
    CCNode* root = read(outer);
    ASSERT_NE(root, nullptr) << log;
    EXPECT_EQ(dynamic_cast<CCBFile*>(root), nullptr);
    EXPECT_EQ(root->getTag(), 9);
    // The outer document's timelines now run on the node that stands at the top.
    EXPECT_EQ(reader->getAnimationManager()->getRootNode(), root);
    EXPECT_EQ(root->getUserObject(), reader->getAnimationManager());
}

// The inner document has one 1 s sequence, wave, that it autoplays as sequence 0 and that turns
// its root from 0 to 90 degrees.
TEST_F(CcbiEmbedded, AutoPlayStartsOnlyForEmbeddedRootsKeptInTheTree) {
    CcbiWriter inner;
    inner.header({"CCNode", "wave", "rotation"});
    inner.uint(1);
    inner.real(1.0f);
    inner.str("wave");
    inner.uint(0);
    inner.sint(-1);
    inner.uint(0);
    inner.uint(0);
    inner.sint(0);
    inner.nodeStart("CCNode");
    inner.uint(1);
    inner.uint(0);
    inner.uint(1);
    inner.str("rotation");
    inner.uint(5);
    inner.uint(2);
    for (float t : {0.0f, 1.0f}) {
        inner.real(t);
        inner.uint(1);
        inner.real(t * 90);
    }
    inner.uint(0);
    inner.uint(0);
    inner.uint(0);
    write("wave.ccbi", inner);

    // The first child keeps its embedded document; the second names it on a plain node, whose
    // loader knows no such property, so that embedded root is dropped.
    CcbiWriter outer;
    outer.header({"CCNode", "CCBFile", "position", "tag", "ccbFile", "wave"});
    outer.noSequences();
    outer.nodeStart("CCNode");
    outer.uint(0);
    outer.uint(0);
    outer.uint(0);
    outer.uint(2);
    placeholder(outer, "wave");
    outer.nodeStart("CCNode");
    outer.uint(0);
    outer.uint(1);
    outer.uint(0);
    outer.propHeader(23, "ccbFile");
    outer.str("wave");
    outer.uint(0);
    CCNode* root = read(outer);
    ASSERT_NE(root, nullptr) << log;
    EXPECT_NE(log.find("Unexpected property: 'ccbFile'!"), std::string::npos) << log;
    ASSERT_EQ(root->getChildrenCount(), 2u);
    auto* kept = static_cast<CCNode*>(root->getChildren()->objectAtIndex(0));
    auto* manager = dynamic_cast<CCBAnimationManager*>(kept->getUserObject());
    ASSERT_NE(manager, nullptr);
    EXPECT_STREQ(manager->getRunningSequenceName(), "wave");
    EXPECT_EQ(static_cast<CCNode*>(root->getChildren()->objectAtIndex(1))->getChildrenCount(), 0u);
    // Stops the actions of the running wave sequence along with the rest of the tree before the
    // test ends.
    root->cleanup();
}

// Each case rewrites loop.ccbi with one placeholder naming c.file and reads it by file name: the
// first embeds the document being read, two point outside the search folder and the last names
// nothing on disk.
TEST_F(CcbiEmbedded, SelfEmbeddingAndEscapingNamesAreRefused) {
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"loop.ccb", "which is already being read"},
        {"../secret.ccb", "names a file outside the resources"},
        {"/etc/passwd", "names a file outside the resources"},
        {"missing.ccb", "no such file"},
    };
    for (const Case& c : cases) {
        CcbiWriter w;
        w.header({"CCNode", "CCBFile", "position", "tag", "ccbFile", c.file});
        w.noSequences();
        w.nodeStart("CCNode");
        w.uint(0);
        w.uint(0);
        w.uint(0);
        w.uint(1);
        placeholder(w, c.file);
        write("loop.ccbi", w);
        // The purge makes this iteration's read see the bytes just written, not the previous
        // case's.
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        testing::internal::CaptureStdout();
        reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
        reader->autorelease();
        CCNode* root = reader->readNodeGraphFromFile("loop", nullptr, CCSize(480, 320));
        log = testing::internal::GetCapturedStdout();
        // The placeholder stays, empty; the rest of the document is read.
        ASSERT_NE(root, nullptr) << c.file << ": " << log;
        ASSERT_EQ(root->getChildrenCount(), 1u);
        auto* placeholderNode =
            dynamic_cast<CCBFile*>(static_cast<CCNode*>(root->getChildren()->objectAtIndex(0)));
        ASSERT_NE(placeholderNode, nullptr);
        // A refused embedding leaves the placeholder with no embedded node, and the log gives the
        // reason.
        EXPECT_EQ(placeholderNode->getCCBFileNode(), nullptr);
        EXPECT_NE(log.find(c.message), std::string::npos) << c.file << ": " << log;
    }
}

}  // namespace
}  // namespace ccbi_test
