// Loading context shared by the armature XML and JSON decoders (internal to the reader).
#pragma once

#include <climits>
#include <queue>
#include <string>
#include <vector>

#include "base/CCObject.h"
#include "editor/Armature/CCDatas.h"

namespace tarra {
namespace extension {

struct _AsyncStruct;

// One file being decoded.
struct _DataInfo {
    // Kinds of record a file registers.
    enum RecordKind { kArmature, kAnimation, kTexture };
    struct DecodedRecord {
        RecordKind kind;
        std::string name;
        CCObject* data;  // owned (count 1) until registered
    };

    _DataInfo() = default;
    _DataInfo(const _DataInfo&) = delete;
    _DataInfo& operator=(const _DataInfo&) = delete;
    ~_DataInfo();

    _AsyncStruct* asyncRequest = nullptr;
    // The data manager's auto-load flag when the async request was made.
    bool asyncAutoLoadSpriteFile = false;
    std::queue<std::string> spriteSheetQueue;
    float contentScale = 0.0f;
    std::string configFilePath;
    std::string baseFilePath;
    float xmlDataVersion = 0.0f;
    float jsonDataVersion = 0.0f;
    // Records decoded on the loader thread wait here until the main thread registers them: the
    // registry and the records' counts belong to the main thread.
    std::vector<DecodedRecord> decoded;

    // Registers a new record (count 1) now, or keeps it for the main thread during an async load.
    void addRecord(RecordKind kind, const std::string& name, CCObject* data);
    // An armature decoded earlier from this file, else the registered one of that name.
    CCArmatureData* findArmatureData(const std::string& name) const;
    // Main thread: registers what an async load decoded.
    void registerDecoded();
};

namespace armature_reader {

// Running totals of frame lengths from files: saturate instead of overflowing.
// A frame count kept in a float (durations saturate at INT_MAX, which a float rounds up to 2^31)
// back as an int, clamped instead of overflowing.
inline int frameCount(float duration) {
    if (!(duration == duration)) return 0;
    if (duration >= 2147483647.0f) return INT_MAX;
    if (duration <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(duration);
}

inline int saturatingAdd(int total, int step) {
    const long long sum = static_cast<long long>(total) + step;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

// Keeps neighbouring key frames' skews within pi of each other so tweens turn the short way.
void makeSkewsContinuous(CCMovementBoneData* movementBoneData);
// Appends a copy of the last frame at the bone's end so its pose holds until the movement ends.
void appendClosingFrame(CCMovementBoneData* movementBoneData);

// Decode a whole document into the context; false (with a log line naming the file) when the
// text cannot be parsed.
bool decodeXml(const char* text, size_t length, _DataInfo* dataInfo);
bool decodeJson(const char* text, size_t length, _DataInfo* dataInfo);

}  // namespace armature_reader
}  // namespace extension
}  // namespace tarra
