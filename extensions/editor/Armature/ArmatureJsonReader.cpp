// Decoders of the armature editor's JSON configuration files (".json" and ".ExportJson").
#include <json/json.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "editor/Armature/ArmatureReaderContext.h"
#include "editor/Armature/CCArmatureDataManager.h"
#include "editor/Armature/CCDataReaderHelper.h"
#include "platform/CCCommon.h"

namespace tarra {
namespace extension {
namespace armature_reader {

namespace {

// Typed reads that never throw: a missing key or a value of another type gives the fallback.
float floatValue(const Json::Value& object, const char* key, float fallback) {
    // Integers and reals both count as numbers, so "x": 3 reads as 3.0f.
    const Json::Value& value = object[key];
    return value.isNumeric() ? value.asFloat() : fallback;
}

int intValue(const Json::Value& object, const char* key, int fallback) {
    const Json::Value& value = object[key];
    // Other numbers saturate: 3.9 becomes 3, -2.5 becomes -2, 1e12 becomes INT_MAX, and NaN gives
    // the fallback.
    if (value.isInt()) return value.asInt();
    if (!value.isNumeric()) return fallback;
    const double number = value.asDouble();
    if (std::isnan(number)) return fallback;
    if (number >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (number <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

bool boolValue(const Json::Value& object, const char* key, bool fallback) {
    const Json::Value& value = object[key];
    // Only a JSON boolean counts; 0 or 1 written as numbers gives the fallback.
    return value.isBool() ? value.asBool() : fallback;
}

// A missing string leaves the field as it is.
void readString(const Json::Value& object, const char* key, std::string& field) {
    const Json::Value& value = object[key];
    if (value.isString()) field = value.asString();
}

const Json::Value& arrayValue(const Json::Value& object, const char* key) {
    // One shared empty array lets callers range-for over a missing or wrongly typed key, and the
    // reference stays valid for the whole program.
    static const Json::Value empty(Json::arrayValue);
    const Json::Value& value = object[key];
    return value.isArray() ? value : empty;
}

void decodeNode(CCBaseData* node, const Json::Value& json, const _DataInfo* dataInfo) {
    // Positions are multiplied by the global read scale and the file's content_scale; with those
    // at 1 and 2, x = 10 becomes 20. Skew and scale are stored unscaled.
    const float scale = CCDataReaderHelper::getPositionReadScale() * dataInfo->contentScale;
    node->x = floatValue(json, "x", 0.0f) * scale;
    node->y = floatValue(json, "y", 0.0f) * scale;
    node->zOrder = intValue(json, "z", 0);
    node->skewX = floatValue(json, "kX", 0.0f);
    node->skewY = floatValue(json, "kY", 0.0f);
    node->scaleX = floatValue(json, "cX", 1.0f);
    node->scaleY = floatValue(json, "cY", 1.0f);

    const Json::Value* colour = nullptr;
    // decodeArmature writes jsonDataVersion, so the colour layout follows the armature read last.
    // Before 1.1 the colour is the first element of an array; from 1.1 on it is a plain object.
    if (dataInfo->jsonDataVersion < 1.1f) {
        const Json::Value& colours = arrayValue(json, "color");
        if (!colours.empty() && colours[0].isObject()) colour = &colours[0];
    } else if (json["color"].isObject()) {
        colour = &json["color"];
    }
    if (colour != nullptr) {
        // A colour object with missing channels still counts: each absent channel becomes 255 and
        // useColor is set.
        node->a = intValue(*colour, "a", 255);
        node->r = intValue(*colour, "r", 255);
        node->g = intValue(*colour, "g", 255);
        node->b = intValue(*colour, "b", 255);
        node->useColor = true;
    }
}

CCDisplayData* decodeBoneDisplay(const Json::Value& json, const _DataInfo* dataInfo) {
    // A type of 1 gives an armature display and 2 a particle display. Every other value gives a
    // sprite display that keeps the type, and only type 0 reads a name and a skin.
    const int displayType = intValue(json, "displayType", 0);
    switch (displayType) {
        case 1: {
            CCArmatureDisplayData* display = new CCArmatureDisplayData();
            readString(json, "name", display->displayName);
            return display;
        }
        case 2: {
            CCParticleDisplayData* display = new CCParticleDisplayData();
            const Json::Value& plist = json["plist"];
            // The plist name is prefixed with baseFilePath; a non-string plist leaves the field as
            // constructed.
            if (plist.isString()) display->plist = dataInfo->baseFilePath + plist.asString();
            return display;
        }
        default: {
            CCSpriteDisplayData* display = new CCSpriteDisplayData();
            display->displayType = displayType;
            if (displayType != 0) return display;
            readString(json, "name", display->displayName);
            const Json::Value& skins = arrayValue(json, "skin_data");
            // Only the first skin entry is read, with the same position scaling as decodeNode.
            if (!skins.empty() && skins[0].isObject()) {
                const Json::Value& skin = skins[0];
                const float scale = CCDataReaderHelper::getPositionReadScale() * dataInfo->contentScale;
                display->skinData.x = floatValue(skin, "x", 0.0f) * scale;
                display->skinData.y = floatValue(skin, "y", 0.0f) * scale;
                display->skinData.scaleX = floatValue(skin, "cX", 1.0f);
                display->skinData.scaleY = floatValue(skin, "cY", 1.0f);
                display->skinData.skewX = floatValue(skin, "kX", 0.0f);
                display->skinData.skewY = floatValue(skin, "kY", 0.0f);
            }
            return display;
        }
    }
}

CCBoneData* decodeBone(const Json::Value& json, const _DataInfo* dataInfo) {
    CCBoneData* bone = new CCBoneData();
    bone->init();
    decodeNode(bone, json, dataInfo);
    readString(json, "name", bone->name);
    readString(json, "parent", bone->parentName);
    for (const Json::Value& displayJson : arrayValue(json, "display_data")) {
        if (!displayJson.isObject()) continue;
        CCDisplayData* display = decodeBoneDisplay(displayJson, dataInfo);
        bone->addDisplayData(display);
        // Drops the reference taken by new once the display has been handed to the bone; the same
        // pattern follows each add below.
        display->release();
    }
    return bone;
}

CCArmatureData* decodeArmature(const Json::Value& json, _DataInfo* dataInfo) {
    CCArmatureData* armature = new CCArmatureData();
    armature->init();
    readString(json, "name", armature->name);
    armature->dataVersion = floatValue(json, "version", 0.1f);
    // Stored in dataInfo for every decoder that runs later, including the animations decoded after
    // all armatures.
    dataInfo->jsonDataVersion = armature->dataVersion;
    for (const Json::Value& boneJson : arrayValue(json, "bone_data")) {
        if (!boneJson.isObject()) continue;
        CCBoneData* bone = decodeBone(boneJson, dataInfo);
        armature->addBoneData(bone);
        bone->release();
    }
    return armature;
}

CCFrameData* decodeFrame(const Json::Value& json, const _DataInfo* dataInfo) {
    CCFrameData* frame = new CCFrameData();
    decodeNode(frame, json, dataInfo);
    frame->tweenEasing = intValue(json, "twE", 0);
    frame->displayIndex = intValue(json, "dI", 0);
    frame->blendType = intValue(json, "bd", 0);
    // Frames tween unless the file says otherwise.
    frame->isTween = boolValue(json, "tweenFrame", true);
    readString(json, "evt", frame->eventName);
    // Files before 0.3 give each frame a length in "dr"; later files give its absolute index in
    // "fi".
    if (dataInfo->jsonDataVersion < 0.3f) {
        frame->duration = intValue(json, "dr", 1);
    } else {
        frame->frameIndex = intValue(json, "fi", 0);
    }
    return frame;
}

CCMovementBoneData* decodeMovementBone(const Json::Value& json, const _DataInfo* dataInfo) {
    CCMovementBoneData* movementBone = new CCMovementBoneData();
    movementBone->init();
    movementBone->delay = floatValue(json, "dl", 0.0f);
    readString(json, "name", movementBone->name);

    // In files before 0.3, each frame's index is the bone's duration so far, and the duration then
    // grows by that frame's length.
    const bool runningIndices = dataInfo->jsonDataVersion < 0.3f;
    for (const Json::Value& frameJson : arrayValue(json, "frame_data")) {
        if (!frameJson.isObject()) continue;
        CCFrameData* frame = decodeFrame(frameJson, dataInfo);
        movementBone->addFrameData(frame);
        if (runningIndices) {
            const int start = frameCount(movementBone->duration);
            frame->frameIndex = start;
            movementBone->duration = static_cast<float>(saturatingAdd(start, frame->duration));
        }
        frame->release();
    }

    // makeSkewsContinuous runs on files before 1.0, and appendClosingFrame only on files before
    // 0.3, both after every frame has been read.
    if (dataInfo->jsonDataVersion < 1.0f) makeSkewsContinuous(movementBone);
    if (runningIndices) appendClosingFrame(movementBone);
    return movementBone;
}

CCMovementData* decodeMovement(const Json::Value& json, const _DataInfo* dataInfo) {
    CCMovementData* movement = new CCMovementData();
    readString(json, "name", movement->name);
    // Integer fields go through intValue, so huge durations saturate instead of overflowing.
    movement->duration = intValue(json, "dr", 0);
    movement->durationTo = intValue(json, "to", 0);
    movement->durationTween = intValue(json, "drTW", 0);
    // Movements loop unless "lp" is false.
    movement->loop = boolValue(json, "lp", true);
    movement->scale = floatValue(json, "sc", 1.0f);
    movement->tweenEasing = intValue(json, "twE", 0);
    for (const Json::Value& boneJson : arrayValue(json, "mov_bone_data")) {
        if (!boneJson.isObject()) continue;
        CCMovementBoneData* movementBone = decodeMovementBone(boneJson, dataInfo);
        movement->addMovementBoneData(movementBone);
        movementBone->release();
    }
    return movement;
}

CCAnimationData* decodeAnimation(const Json::Value& json, const _DataInfo* dataInfo) {
    CCAnimationData* animation = new CCAnimationData();
    readString(json, "name", animation->name);
    for (const Json::Value& movementJson : arrayValue(json, "mov_data")) {
        if (!movementJson.isObject()) continue;
        CCMovementData* movement = decodeMovement(movementJson, dataInfo);
        animation->addMovement(movement);
        movement->release();
    }
    return animation;
}

CCContourData* decodeContour(const Json::Value& json) {
    CCContourData* contour = new CCContourData();
    contour->init();
    const Json::Value& vertices = arrayValue(json, "vertex");
    // The editor writes contours in the opposite winding.
    for (Json::ArrayIndex i = vertices.size(); i > 0; --i) {
        const Json::Value& vertex = vertices[i - 1];
        if (!vertex.isObject()) continue;
        contour->addVertex(CCPoint(floatValue(vertex, "x", 0.0f), floatValue(vertex, "y", 0.0f)));
    }
    return contour;
}

CCTextureData* decodeTexture(const Json::Value& json) {
    CCTextureData* texture = new CCTextureData();
    texture->init();
    readString(json, "name", texture->name);
    texture->width = floatValue(json, "width", 0.0f);
    texture->height = floatValue(json, "height", 0.0f);
    texture->pivotX = floatValue(json, "pX", 0.0f);
    texture->pivotY = floatValue(json, "pY", 0.0f);
    for (const Json::Value& contourJson : arrayValue(json, "contour_data")) {
        if (!contourJson.isObject()) continue;
        CCContourData* contour = decodeContour(contourJson);
        texture->addContourData(contour);
        contour->release();
    }
    return texture;
}

// Sprite sheets named by the file: base names without their extension.
void loadSpriteSheets(const Json::Value& document, _DataInfo* dataInfo) {
    // An asynchronous load uses the flag captured with its request; a synchronous one asks the
    // manager.
    const bool autoLoad = dataInfo->asyncRequest != nullptr
                              ? dataInfo->asyncAutoLoadSpriteFile
                              : CCArmatureDataManager::shared()->isAutoLoadSpriteFile();
    if (!autoLoad) return;
    for (const Json::Value& entry : arrayValue(document, "config_file_path")) {
        // Stops at the first non-string entry, so every later entry is skipped.
        if (!entry.isString()) break;
        std::string name = entry.asString();
        const size_t dot = name.find_last_of('.');
        // Only the last extension is removed: "hero.png" becomes "hero" and "a.b.png" becomes
        // "a.b".
        if (dot != std::string::npos) name.erase(dot);
        if (dataInfo->asyncRequest != nullptr) {
            // An asynchronous load only queues the bare name here.
            dataInfo->spriteSheetQueue.push(name);
        } else {
            const std::string sheet = dataInfo->baseFilePath + name;
            // A name "hero" loads baseFilePath + "hero.plist" together with "hero.png".
            CCArmatureDataManager::shared()->addSpriteFrameFromFile(
                (sheet + ".plist").c_str(), (sheet + ".png").c_str(), dataInfo->configFilePath.c_str());
        }
    }
}

}  // namespace

// Parses the whole text, fills dataInfo with armatures, animations and textures, then loads or
// queues sprite sheets. It returns false, after logging, only for invalid JSON or a non-object
// root; empty or missing sections still succeed.
bool decodeJson(const char* text, size_t length, _DataInfo* dataInfo) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value document;
    std::string errors;
    bool parsed = false;
    try {
        // The reader may throw, so the exception text is kept as the error to log.
        parsed = reader->parse(text, text + length, &document, &errors);
    } catch (const std::exception& error) {
        errors = error.what();
    }
    if (!parsed) {
        CCLog("armature: %s is not valid JSON: %s", dataInfo->configFilePath.c_str(), errors.c_str());
        return false;
    }
    if (!document.isObject()) {
        CCLog("armature: %s does not hold a JSON object", dataInfo->configFilePath.c_str());
        return false;
    }

    // Read before any section, since decodeNode scales every position by it.
    dataInfo->contentScale = floatValue(document, "content_scale", 1.0f);
    // Armatures come first because decodeArmature sets the data version that frames, movements and
    // colours read.
    for (const Json::Value& json : arrayValue(document, "armature_data")) {
        if (!json.isObject()) continue;
        CCArmatureData* armature = decodeArmature(json, dataInfo);
        // The record is filed under the decoded name, which stays empty when the JSON has no name.
        dataInfo->addRecord(_DataInfo::kArmature, armature->name, armature);
    }
    for (const Json::Value& json : arrayValue(document, "animation_data")) {
        if (!json.isObject()) continue;
        CCAnimationData* animation = decodeAnimation(json, dataInfo);
        dataInfo->addRecord(_DataInfo::kAnimation, animation->name, animation);
    }
    for (const Json::Value& json : arrayValue(document, "texture_data")) {
        if (!json.isObject()) continue;
        CCTextureData* texture = decodeTexture(json);
        dataInfo->addRecord(_DataInfo::kTexture, texture->name, texture);
    }
    loadSpriteSheets(document, dataInfo);
    return true;
}

}  // namespace armature_reader
}  // namespace extension
}  // namespace tarra
