// The byte layer: integer, float and string encodings, the header, string cache and sequences, and
// the refusal of malformed documents.
#include <vector>

#include "CCBReader/CCBKeyframe.h"
#include "CCBReader/CCBSequence.h"
#include "CcbiTest.h"
#include "base/CCString.h"

namespace ccbi_test {
namespace {

// A reader positioned at the start of `bytes`.
CCBReader* streamOf(const std::vector<unsigned char>& bytes) {
    // The reader is autoreleased and never deleted by the test. The local reference to the data is
    // dropped once it is attached, so each call yields a reader positioned at byte 0 of its own
    // copy of `bytes`.
    auto* reader = new CCBReader();
    reader->autorelease();
    auto* data = new CCData(bytes.data(), bytes.size());
    reader->attachData(data);
    data->release();
    return reader;
}

// The fixture adds nothing: the tests rely on the base fixture's read(), which leaves the reader
// in `reader` and the engine's output in `log`.
class CcbiStream : public CcbiTest {};

TEST_F(CcbiStream, IntegerEncodings) {
    struct Case {
        std::vector<unsigned char> bytes;
        bool isSigned;
        int value;
    };
    // One byte can read differently by signedness. For example, 0x02 gives 1 unsigned and -1
    // signed, and 0x06 gives 2 unsigned and 1 signed. Each entry holds exactly one encoded
    // integer.
    const Case cases[] = {
        {{0x01}, false, 0}, {{0x02}, false, 1}, {{0x06}, false, 2},        {{0x04}, false, 3},
        {{0x14}, false, 4}, {{0x0C}, false, 5}, {{0x10, 0x00}, false, 15}, {{0x00, 0x01, 0x00}, false, 255},
        {{0x01}, true, 0},  {{0x02}, true, -1}, {{0x06}, true, 1},         {{0x04}, true, -2},
        {{0x14}, true, 2},
    };
    for (const Case& c : cases) {
        CCBReader* reader = streamOf(c.bytes);
        EXPECT_EQ(reader->readInt(c.isSigned), c.value) << "first byte " << int(c.bytes[0]);
        EXPECT_FALSE(reader->hasFailed());
        // Every integer ends on a byte boundary: nothing is left.
        testing::internal::CaptureStdout();
        reader->readByte();
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(reader->hasFailed());
    }
    // The writer used by every other test agrees with the reader over a wide range.
    for (int v : {0, 1, 7, 8, 100, 65535, 1 << 20, 2147483646}) {
        CcbiWriter w;
        // uint takes an unsigned argument; every v here is non-negative, so the cast keeps its
        // value.
        w.uint(static_cast<uint32_t>(v));
        w.sint(-v);
        w.sint(v);
        CCBReader* reader = streamOf(w.bytes);
        EXPECT_EQ(reader->readInt(false), v);
        EXPECT_EQ(reader->readInt(true), -v);
        EXPECT_EQ(reader->readInt(true), v);
    }
}

// Seven floats, an empty string, a string padded with a zero byte, and "hi" share one buffer.
// Because they are read back in sequence, any read that takes too few or too many bytes shifts
// every value after it.
TEST_F(CcbiStream, FloatAndStringEncodings) {
    CCBReader* reader =
        streamOf({0x04, 0x04, 0x05, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x01, 0x02, 0x03, 0x09, 0x00, 0x00,
                  0x80, 0xBF, 0x00, 0x00, 0x00, 0x03, 'a',  0x00, 'b',  0x00, 0x02, 'h',  'i'});
    EXPECT_FLOAT_EQ(reader->readFloat(), -2.0f);
    EXPECT_FLOAT_EQ(reader->readFloat(), 1.0f);
    EXPECT_FLOAT_EQ(reader->readFloat(), 0.0f);
    EXPECT_FLOAT_EQ(reader->readFloat(), 1.0f);
    EXPECT_FLOAT_EQ(reader->readFloat(), -1.0f);
    EXPECT_FLOAT_EQ(reader->readFloat(), 0.5f);
    // Any type byte above 4 carries a full float.
    EXPECT_FLOAT_EQ(reader->readFloat(), -1.0f);
    EXPECT_EQ(reader->readUTF8(), "");
    // The text stops at an embedded zero byte but all n bytes are consumed.
    EXPECT_EQ(reader->readUTF8(), "a");
    EXPECT_EQ(reader->readUTF8(), "hi");
    // The stream is consumed exactly up to its last byte without tripping the failure flag.
    EXPECT_FALSE(reader->hasFailed());
}

// The header's first six bytes are pinned to a fixed sequence. The malformed-document cases reuse
// that same prefix to build their broken headers.
TEST_F(CcbiStream, HeaderOfAPlainDocument) {
    CcbiWriter w;
    w.header({"CCNode"});
    ASSERT_GE(w.bytes.size(), 6u);
    EXPECT_EQ(std::vector<unsigned char>(w.bytes.begin(), w.bytes.begin() + 6),
              (std::vector<unsigned char>{0x69, 0x62, 0x63, 0x63, 0x0C, 0x00}));
    w.noSequences();
    w.nodeStart("CCNode");
    w.uint(0);  // sequences of the node
    w.uint(0);
    w.uint(0);  // properties
    w.uint(0);  // children
    // After a successful read, the root node's user object is the reader's animation manager, and
    // the manager points back to the root. The test checks both links.
    CCNode* root = read(w);
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(reader->isJSControlled());
    EXPECT_EQ(root->getUserObject(), reader->getAnimationManager());
    EXPECT_EQ(reader->getAnimationManager()->getRootNode(), root);
}

TEST_F(CcbiStream, OtherVersionFailsWithTheVersionMessage) {
    CcbiWriter w;
    // Only the magic and a version number of 4 are written. The reader rejects the version before
    // it reads anything else, and its message names both the file's version and its own.
    w.magic();
    w.uint(4);
    w.boolean(false);
    EXPECT_EQ(read(w), nullptr);
    EXPECT_NE(log.find("WARNING! Incompatible ccbi file version (file: 4 reader: 5)"), std::string::npos)
        << log;
}

// Every name later written with str() must already be in the header's string cache, because str()
// refers to cache entries. The cache is listed in the order given here.
TEST_F(CcbiStream, SequencesChannelsAndKeyframes) {
    CcbiWriter w;
    w.header({"CCNode", "intro", "onHit", "ding.wav", "rotation", "visible", "opacity"});
    // Two sequences follow. Both are named "intro", so this document also covers name lookup with
    // a duplicate.
    w.uint(2);
    // Sequence 0: callback and sound channels, chained to 1.
    w.real(2.0f);
    w.str("intro");
    w.uint(0);
    w.sint(1);
    w.uint(1);
    w.real(0.5f);
    w.str("onHit");
    w.uint(2);
    w.uint(1);
    w.real(1.0f);
    w.str("ding.wav");
    w.real(1.0f);
    w.real(0.0f);
    w.real(0.5f);
    // Sequence 1: no channels.
    w.real(1.0f);
    w.str("intro");
    // Sequence 1 writes zero callback keyframes and zero sound keyframes, and the test expects its
    // channels to be null, not empty.
    w.uint(1);
    w.sint(-1);
    w.uint(0);
    w.uint(0);
    w.sint(-1);  // no auto-play
    w.nodeStart("CCNode");
    // The node's animated properties are not inspected below. Any misread of their type, easing
    // option or value length would shift the stream, and the document would then be refused.
    w.uint(1);  // one sequence entry
    w.uint(0);
    w.uint(3);
    w.str("rotation");
    w.uint(5);
    w.uint(1);
    w.real(0.0f);
    w.uint(2);  // ease-in carries an option
    w.real(3.0f);
    w.real(90.0f);
    w.str("visible");
    w.uint(9);
    w.uint(1);
    w.real(1.0f);
    w.uint(8);  // bounce has no option
    w.boolean(true);
    w.str("opacity");
    w.uint(7);  // Float keyframes have no value
    w.uint(1);
    w.real(0.5f);
    w.uint(1);
    w.uint(0);
    w.uint(0);
    w.uint(0);
    // A null root here would mean some length in the sequence or keyframe layout was misread.
    CCNode* root = read(w);
    ASSERT_NE(root, nullptr) << log;
    CCBAnimationManager* manager = reader->getAnimationManager();
    ASSERT_EQ(manager->getSequences()->count(), 2u);
    auto* s0 = static_cast<CCBSequence*>(manager->getSequences()->objectAtIndex(0));
    auto* s1 = static_cast<CCBSequence*>(manager->getSequences()->objectAtIndex(1));
    EXPECT_FLOAT_EQ(s0->getDuration(), 2.0f);
    EXPECT_EQ(s0->getChainedSequenceId(), 1);
    EXPECT_EQ(s1->getChainedSequenceId(), -1);
    EXPECT_EQ(manager->getAutoPlaySequenceId(), -1);
    // With no keyframes written, the reader creates no channel objects at all.
    EXPECT_EQ(s1->getCallbackChannel(), nullptr);
    EXPECT_EQ(s1->getSoundChannel(), nullptr);
    ASSERT_NE(s0->getCallbackChannel(), nullptr);
    auto* callback = static_cast<CCBKeyframe*>(s0->getCallbackChannel()->getKeyframes()->objectAtIndex(0));
    auto* callbackValue = static_cast<CCArray*>(callback->getValue());
    EXPECT_STREQ(static_cast<CCString*>(callbackValue->objectAtIndex(0))->getCString(), "onHit");
    // The callback keyframe's value is an array of text: the callback name, then the count written
    // after it (2), converted to the string "2".
    EXPECT_STREQ(static_cast<CCString*>(callbackValue->objectAtIndex(1))->getCString(), "2");
    auto* sound = static_cast<CCBKeyframe*>(s0->getSoundChannel()->getKeyframes()->objectAtIndex(0));
    auto* soundValue = static_cast<CCArray*>(sound->getValue());
    // Index 3 holds the last float written for the sound keyframe, 0.5, stored as text with six
    // decimals.
    EXPECT_STREQ(static_cast<CCString*>(soundValue->objectAtIndex(3))->getCString(), "0.500000");
    // Both sequences are named "intro", and the lookup returns 0, the first one. An unknown name
    // returns -1.
    EXPECT_EQ(manager->getSequenceId("intro"), 0);
    EXPECT_EQ(manager->getSequenceId("outro"), -1);
}

// A valid document with a child, properties and a sequence, used to derive malformed ones.
CcbiWriter validDocument() {
    // The root carries one sequence, a tag of 42, an anchorPoint of (0.5, 0.5), and one bare
    // CCNode child. The truncation test checks the tag and the child count, so a full read reaches
    // the document's last bytes.
    CcbiWriter w;
    w.header({"CCNode", "tag", "anchorPoint", "seq"});
    w.uint(1);
    w.real(1.0f);
    w.str("seq");
    w.uint(0);
    w.sint(-1);
    w.uint(0);
    w.uint(0);
    w.sint(-1);
    w.nodeStart("CCNode");
    w.uint(0);
    w.uint(2);
    w.uint(0);
    w.propHeader(6, "tag");
    w.sint(42);
    w.propHeader(2, "anchorPoint");
    w.real(0.5f);
    w.real(0.5f);
    w.uint(1);
    w.nodeStart("CCNode");
    w.uint(0);
    w.uint(0);
    w.uint(0);
    w.uint(0);
    return w;
}

TEST_F(CcbiStream, EveryTruncationOfAValidDocumentIsRefused) {
    const CcbiWriter full = validDocument();
    // The full document must parse first; otherwise the refusals below would prove nothing about
    // truncation.
    CCNode* root = read(full);
    ASSERT_NE(root, nullptr) << log;
    EXPECT_EQ(root->getTag(), 42);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    // Every strict prefix is tried, from zero bytes up to one byte short. Every one must be
    // refused with the generic "cannot read" prefix, whatever reason follows it.
    for (size_t n = 0; n < full.bytes.size(); n++) {
        CcbiWriter cut;
        cut.bytes.assign(full.bytes.begin(), full.bytes.begin() + n);
        EXPECT_EQ(read(cut), nullptr) << "length " << n;
        EXPECT_NE(log.find("CCBReader: cannot read <data>:"), std::string::npos)
            << "length " << n << ": " << log;
    }
}

TEST_F(CcbiStream, MalformedDocumentsAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* reason;
    };
    CcbiWriter deep;
    deep.header({"CCNode"});
    deep.noSequences();
    // The loop runs kMaxNodeDepth + 1 times, and each node declares one child. Nesting therefore
    // goes one level past the limit. The last child count points at bytes that do not exist, yet
    // the expected reason is the depth limit, so depth must be checked before the missing bytes
    // are noticed.
    for (int i = 0; i <= CCBReader::kMaxNodeDepth; i++) {
        deep.nodeStart("CCNode");
        deep.uint(0);
        deep.uint(0);
        deep.uint(0);
        deep.uint(1);
    }
    // Writes the header with the given cache and an empty sequence list, then lets `body` append
    // the root node's bytes.
    auto withRoot = [](const std::vector<std::string>& cache, auto body) {
        CcbiWriter w;
        w.header(cache);
        w.noSequences();
        body(w);
        return w.bytes;
    };
    // "wrong magic" differs from the valid header prefix only in its fourth byte. "short magic"
    // stops after two bytes. "string index beyond the cache" refers to index 5 when the cache has
    // a single entry. The two header-derived cases keep the valid six-byte prefix and corrupt only
    // what follows it.
    const Case cases[] = {
        {"empty", {}, "empty document"},
        {"wrong magic", {0x69, 0x62, 0x63, 0x64, 0x0C, 0x00, 0x01}, "not a ccbi document"},
        {"short magic", {0x69, 0x62}, "truncated document"},
        {"string index beyond the cache", withRoot({"CCNode"}, [](CcbiWriter& w) { w.uint(5); }),
         "string index beyond the string cache"},
        {"string count larger than the file",
         {0x69, 0x62, 0x63, 0x63, 0x0C, 0x00, 0x00, 0x01, 0x00},
         "count larger than the document"},
        {"string longer than the file",
         {0x69, 0x62, 0x63, 0x63, 0x0C, 0x00, 0x02, 0xFF, 0xFF, 'a'},
         "truncated document"},
        {"integer code of 40 zero bits",
         {0x69, 0x62, 0x63, 0x63, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01},
         "integer code too long"},
        {"class without a loader",
         withRoot({"CCNoSuchNode"},
                  [](CcbiWriter& w) {
                      // The class name is in the cache, but no loader is registered for it, so the
                      // refusal must happen before the node's remaining counts are read.
                      w.nodeStart("CCNoSuchNode");
                      w.uint(0);
                  }),
         "node class without a loader"},
        {"property type 28",
         withRoot({"CCNode", "x"},
                  [](CcbiWriter& w) {
                      w.nodeStart("CCNode");
                      w.uint(0);
                      w.uint(1);
                      w.uint(0);
                      // Property type 28 is followed by a one-byte payload, and the reader must
                      // refuse the type itself rather than run out of data.
                      w.propHeader(28, "x");
                      w.byte(0);
                      w.uint(0);
                  }),
         "unknown property type"},
        {"child count larger than the file",
         withRoot({"CCNode"},
                  [](CcbiWriter& w) {
                      w.nodeStart("CCNode");
                      w.uint(0);
                      w.uint(0);
                      w.uint(0);
                      // A child count of 1000 with no bytes after it is refused as a count larger
                      // than the document, not reported as a truncation.
                      w.uint(1000);
                  }),
         "count larger than the document"},
        {"nesting deeper than the limit", deep.bytes, "nodes nested too deeply"},
    };
    // Each case gets a fresh writer holding exactly the case's bytes. The reason is matched as a
    // substring of everything logged.
    for (const Case& c : cases) {
        CcbiWriter w;
        w.bytes = c.bytes;
        EXPECT_EQ(read(w), nullptr) << c.what;
        EXPECT_NE(log.find(c.reason), std::string::npos) << c.what << ": " << log;
    }
}

}  // namespace
}  // namespace ccbi_test
