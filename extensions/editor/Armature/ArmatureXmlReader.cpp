// Decoders of the armature editor's XML configuration files.
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "editor/Armature/ArmatureReaderContext.h"
#include "editor/Armature/CCDataReaderHelper.h"
#include "editor/Armature/CCTransformHelp.h"
#include "platform/CCCommon.h"

namespace tarra {
namespace extension {
namespace armature_reader {

using tinyxml2::XMLElement;

namespace {

// pi/180: the files give skews in degrees, while frames keep them in radians.
const float kDegreesToRadians = 0.017453292f;

// Gives an empty string for a missing attribute, so the std::string fields assigned from it never
// receive a null pointer.
const char* textAttribute(const XMLElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value != nullptr ? value : "";
}

// The query writes only when it parses a value, so a missing or non-numeric attribute leaves the
// fallback in place; intAttribute below works the same way.
float floatAttribute(const XMLElement* element, const char* name, float fallback) {
    float value = fallback;
    element->QueryFloatAttribute(name, &value);
    return value;
}

int intAttribute(const XMLElement* element, const char* name, int fallback) {
    int value = fallback;
    element->QueryIntAttribute(name, &value);
    return value;
}

// "NaN" is linear; the editor's 2 (sine out) is played as sine in-out.
void readTweenEasing(const XMLElement* element, int& tweenEasing) {
    // A missing attribute leaves the caller's easing unchanged.
    const char* text = element->Attribute("twE");
    if (text == nullptr) return;
    if (std::strcmp(text, "NaN") == 0) {
        tweenEasing = 0;
        return;
    }
    int value = 0;
    // Text that is neither "NaN" nor an integer also leaves the easing unchanged; for example "1"
    // gives 1 and "2" gives 3.
    if (element->QueryIntAttribute("twE", &value) == tinyxml2::XML_SUCCESS)
        tweenEasing = value == 2 ? 3 : value;
}

// Channels outside 0..255 would wrap when cut to a byte.
int colourChannel(const XMLElement* element, const char* offsetName, const char* multiplierName) {
    // The multiplier counts in hundredths of 255 and the offset defaults to 100; for example aM=50
    // and a=10 give 127.5 + 10 = 137.5, which is truncated to 137, and an element with neither
    // attribute gives 100.
    const double value =
        2.55 * intAttribute(element, multiplierName, 0) + intAttribute(element, offsetName, 100);
    return static_cast<int>(std::max(0.0, std::min(255.0, std::trunc(value))));
}

// Attribute names for position and pivot, which depend on the file's version.
struct XmlNames {
    const char* x;
    const char* y;
    const char* pivotX;
    const char* pivotY;
};

// Files of version 2.0 or later use the prefixed names; older files, and files with no version
// (which stays 0), use the plain ones.
XmlNames namesFor(float version) {
    if (version >= 2.0f) return XmlNames{"tarra_x", "tarra_y", "tarra_pX", "tarra_pY"};
    return XmlNames{"x", "y", "pX", "pY"};
}

// An isArmature attribute that is missing or zero gives a sprite display. The caller receives the
// object at count 1.
CCDisplayData* decodeBoneDisplay(const XMLElement* element) {
    int isArmature = 0;
    element->QueryIntAttribute("isArmature", &isArmature);
    if (isArmature != 0) {
        CCArmatureDisplayData* display = new CCArmatureDisplayData();
        display->displayName = textAttribute(element, "name");
        return display;
    }
    CCSpriteDisplayData* display = new CCSpriteDisplayData();
    display->displayName = textAttribute(element, "name");
    return display;
}

// Each "d" child becomes a display, kept in document order. Each one is released right after it is
// added, which drops the reference that new gave it.
CCBoneData* decodeBone(const XMLElement* element) {
    CCBoneData* bone = new CCBoneData();
    bone->init();
    bone->name = textAttribute(element, "name");
    bone->parentName = textAttribute(element, "parent");
    bone->zOrder = intAttribute(element, "z", 0);
    for (const XMLElement* d = element->FirstChildElement("d"); d != nullptr;
         d = d->NextSiblingElement("d")) {
        CCDisplayData* display = decodeBoneDisplay(d);
        bone->addDisplayData(display);
        display->release();
    }
    return bone;
}

CCArmatureData* decodeArmature(const XMLElement* element) {
    CCArmatureData* armature = new CCArmatureData();
    armature->init();
    armature->name = textAttribute(element, "name");
    for (const XMLElement* b = element->FirstChildElement("b"); b != nullptr;
         b = b->NextSiblingElement("b")) {
        CCBoneData* bone = decodeBone(b);
        armature->addBoneData(bone);
        bone->release();
    }
    return armature;
}

// The file's y axis and kY point the opposite way to the frame's, so both are negated; positions
// are also multiplied by the read scale. Any attribute that is absent keeps CCFrameData's default.
// For example, tarra_x="10" with a read scale of 1 gives x=10, and kX="90" gives skewX≈1.5708.
CCFrameData* decodeFrame(const XMLElement* element, const XMLElement* parentFrame,
                         const _DataInfo* dataInfo) {
    const XmlNames names = namesFor(dataInfo->xmlDataVersion);
    const float readScale = CCDataReaderHelper::getPositionReadScale();

    CCFrameData* frame = new CCFrameData();
    frame->movementName = textAttribute(element, "mov");
    frame->eventName = textAttribute(element, "evt");
    frame->soundName = textAttribute(element, "sd");
    frame->soundEffectName = textAttribute(element, "sdE");

    // The same variable serves every query. Each assignment is guarded by the success check, so a
    // missing attribute cannot copy the previous attribute's number into its field.
    float value = 0.0f;
    if (element->QueryFloatAttribute(names.x, &value) == tinyxml2::XML_SUCCESS) frame->x = value * readScale;
    if (element->QueryFloatAttribute(names.y, &value) == tinyxml2::XML_SUCCESS) frame->y = -value * readScale;
    frame->scaleX = floatAttribute(element, "cX", frame->scaleX);
    frame->scaleY = floatAttribute(element, "cY", frame->scaleY);
    if (element->QueryFloatAttribute("kX", &value) == tinyxml2::XML_SUCCESS)
        frame->skewX = value * kDegreesToRadians;
    if (element->QueryFloatAttribute("kY", &value) == tinyxml2::XML_SUCCESS)
        frame->skewY = -value * kDegreesToRadians;
    frame->duration = intAttribute(element, "dr", frame->duration);
    frame->displayIndex = intAttribute(element, "dI", frame->displayIndex);
    frame->zOrder = intAttribute(element, "z", frame->zOrder);
    frame->blendType = intAttribute(element, "bd", frame->blendType);
    readTweenEasing(element, frame->tweenEasing);

    // Only a colorTransform child switches colour on; without one, the frame keeps its default
    // colour fields.
    if (const XMLElement* colour = element->FirstChildElement("colorTransform")) {
        frame->a = colourChannel(colour, "a", "aM");
        frame->r = colourChannel(colour, "r", "rM");
        frame->g = colourChannel(colour, "g", "gM");
        frame->b = colourChannel(colour, "b", "bM");
        frame->useColor = true;
    }

    // The parent frame's position and skews get the same sign flips and degree conversion as the
    // frame. They are then handed to CCTransformUtil::transformFromParent together with the frame.
    if (parentFrame != nullptr) {
        CCBaseData parent;
        if (parentFrame->QueryFloatAttribute(names.x, &value) == tinyxml2::XML_SUCCESS) parent.x = value;
        if (parentFrame->QueryFloatAttribute(names.y, &value) == tinyxml2::XML_SUCCESS) parent.y = -value;
        if (parentFrame->QueryFloatAttribute("kX", &value) == tinyxml2::XML_SUCCESS) {
            parent.skewX = value * kDegreesToRadians;
        }
        if (parentFrame->QueryFloatAttribute("kY", &value) == tinyxml2::XML_SUCCESS) {
            parent.skewY = -value * kDegreesToRadians;
        }
        CCTransformUtil::transformFromParent(*frame, parent);
    }
    return frame;
}

// Frames are laid end to end: each frame's frameIndex is the sum of the durations before it. A
// positive delay is reduced by one, so dl=3 gives 2 and dl=0.5 gives -0.5, while zero and negative
// delays are kept as read.
CCMovementBoneData* decodeMovementBone(const XMLElement* element, const XMLElement* parentElement,
                                       const _DataInfo* dataInfo) {
    CCMovementBoneData* movementBone = new CCMovementBoneData();
    movementBone->init();
    movementBone->scale = floatAttribute(element, "sc", movementBone->scale);
    float delay = 0.0f;
    if (element->QueryFloatAttribute("dl", &delay) == tinyxml2::XML_SUCCESS) {
        movementBone->delay = delay > 0.0f ? delay - 1.0f : delay;
    }
    movementBone->name = textAttribute(element, "name");

    // The parent bone's frames are collected once, so that the scan below can step through them by
    // index.
    std::vector<const XMLElement*> parentFrames;
    if (parentElement != nullptr) {
        for (const XMLElement* f = parentElement->FirstChildElement("f"); f != nullptr;
             f = f->NextSiblingElement("f")) {
            parentFrames.push_back(f);
        }
    }

    // Forward-only scan for the parent frame covering each frame's start.
    size_t parentIndex = 0;
    // 64-bit, so parentStart + parentLength cannot overflow when the running total sits at
    // INT_MAX. A parent frame without "dr" takes the previous parent frame's length (0 for the
    // first one).
    long long parentStart = 0;
    long long parentLength = 0;
    const XMLElement* parentFrame = nullptr;
    int total = 0;
    // Example: parent frames with dr 5 and 5, child frames with dr 3, 4 and 3. Child start 0 takes
    // parent 0 (covering 0..5). Start 3 stays on parent 0. Start 7 moves to parent 1 (covering
    // 5..10). Once the parent frames run out, the last one stays in use.
    for (const XMLElement* f = element->FirstChildElement("f"); f != nullptr;
         f = f->NextSiblingElement("f")) {
        if (parentElement != nullptr) {
            while (parentIndex < parentFrames.size() &&
                   (parentFrame == nullptr || total < parentStart || total >= parentStart + parentLength)) {
                parentFrame = parentFrames[parentIndex];
                parentStart += parentLength;
                parentLength = intAttribute(parentFrame, "dr", static_cast<int>(parentLength));
                ++parentIndex;
            }
        }
        CCFrameData* frame = decodeFrame(f, parentFrame, dataInfo);
        movementBone->addFrameData(frame);
        // Set after the frame is added, from the total before this frame's own duration is added.
        frame->frameIndex = total;
        // Saturates at INT_MAX instead of wrapping. The bone's duration is refreshed after every
        // frame, so it ends equal to the sum of all frame durations.
        total = saturatingAdd(total, frame->duration);
        movementBone->duration = static_cast<float>(total);
        frame->release();
    }

    // The skews are made continuous before the closing frame is appended, so the copied last frame
    // carries the adjusted skew.
    makeSkewsContinuous(movementBone);
    appendClosingFrame(movementBone);
    return movementBone;
}

// Returns the first "b" element of this movement with the given name, or nullptr when there is
// none.
const XMLElement* findMovementBoneElement(const XMLElement* movement, const std::string& name) {
    for (const XMLElement* b = movement->FirstChildElement("b"); b != nullptr;
         b = b->NextSiblingElement("b")) {
        if (name == textAttribute(b, "name")) return b;
    }
    return nullptr;
}

// Any nonzero "lp" turns looping on, and zero turns it off; without the attribute, the default is
// kept.
CCMovementData* decodeMovement(const XMLElement* element, CCArmatureData* armature,
                               const _DataInfo* dataInfo) {
    CCMovementData* movement = new CCMovementData();
    movement->name = textAttribute(element, "name");
    movement->duration = intAttribute(element, "dr", movement->duration);
    movement->durationTo = intAttribute(element, "to", movement->durationTo);
    movement->durationTween = intAttribute(element, "drTW", movement->durationTween);
    int loop = 0;
    if (element->QueryIntAttribute("lp", &loop) == tinyxml2::XML_SUCCESS) movement->loop = loop != 0;
    readTweenEasing(element, movement->tweenEasing);

    // Steps through every sibling element and skips those not named "b". When a bone name repeats,
    // only its first element is decoded.
    for (const XMLElement* b = element->FirstChildElement("b"); b != nullptr; b = b->NextSiblingElement()) {
        if (std::strcmp(b->Name(), "b") != 0) continue;
        const std::string name = textAttribute(b, "name");
        if (movement->getMovementBoneData(name.c_str()) != nullptr) continue;

        // A bone is read against its parent's element only when the matching armature and this
        // bone's record are both known and the record names a parent. Otherwise its frames are
        // decoded without a parent.
        const XMLElement* parentElement = nullptr;
        CCBoneData* bone = armature != nullptr ? armature->getBoneData(name.c_str()) : nullptr;
        if (bone != nullptr && !bone->parentName.empty()) {
            parentElement = findMovementBoneElement(element, bone->parentName);
        }
        CCMovementBoneData* movementBone = decodeMovementBone(b, parentElement, dataInfo);
        movement->addMovementBoneData(movementBone);
        movementBone->release();
    }
    return movement;
}

// The armature is looked up under the animation's own name. decodeXml adds armatures before
// animations, so an armature from the same file is found.
CCAnimationData* decodeAnimation(const XMLElement* element, const _DataInfo* dataInfo) {
    CCAnimationData* animation = new CCAnimationData();
    animation->name = textAttribute(element, "name");
    CCArmatureData* armature = dataInfo->findArmatureData(animation->name);
    for (const XMLElement* mov = element->FirstChildElement("mov"); mov != nullptr;
         mov = mov->NextSiblingElement("mov")) {
        CCMovementData* movement = decodeMovement(mov, armature, dataInfo);
        animation->addMovement(movement);
        movement->release();
    }
    return animation;
}

// Vertices get the same y flip as frames; a missing coordinate reads as 0.
CCContourData* decodeContour(const XMLElement* element) {
    CCContourData* contour = new CCContourData();
    contour->init();
    for (const XMLElement* vt = element->FirstChildElement("con_vt"); vt != nullptr;
         vt = vt->NextSiblingElement("con_vt")) {
        contour->addVertex(CCPoint(floatAttribute(vt, "x", 0.0f), -floatAttribute(vt, "y", 0.0f)));
    }
    return contour;
}

// The pivot becomes a fraction of the size, with y measured from the bottom. For example, width
// 100, height 50, pX 25 and pY 10 give pivot (0.25, 0.8).
CCTextureData* decodeTexture(const XMLElement* element, const _DataInfo* dataInfo) {
    const XmlNames names = namesFor(dataInfo->xmlDataVersion);
    CCTextureData* texture = new CCTextureData();
    texture->init();
    texture->name = textAttribute(element, "name");
    const float pivotX = floatAttribute(element, names.pivotX, 0.0f);
    const float pivotY = floatAttribute(element, names.pivotY, 0.0f);
    const float width = floatAttribute(element, "width", 0.0f);
    const float height = floatAttribute(element, "height", 0.0f);
    // Without a size the pivot would be infinite or NaN; keep the centre.
    if (width > 0.0f && height > 0.0f) {
        texture->pivotX = pivotX / width;
        texture->pivotY = (height - pivotY) / height;
    }
    for (const XMLElement* con = element->FirstChildElement("con"); con != nullptr;
         con = con->NextSiblingElement("con")) {
        CCContourData* contour = decodeContour(con);
        texture->addContourData(contour);
        contour->release();
    }
    return texture;
}

}  // namespace

// The version is read first because frames and textures choose their attribute names from it. Each
// record goes to addRecord at count 1 with no release here. A root with none of the three sections
// still returns true.
bool decodeXml(const char* text, size_t length, _DataInfo* dataInfo) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text, length) != tinyxml2::XML_SUCCESS) {
        CCLog("armature: %s is not valid XML: %s", dataInfo->configFilePath.c_str(), document.ErrorStr());
        return false;
    }
    const XMLElement* root = document.RootElement();
    if (root == nullptr) {
        CCLog("armature: %s has no root element", dataInfo->configFilePath.c_str());
        return false;
    }
    // When the root has no version, xmlDataVersion keeps its earlier value.
    root->QueryFloatAttribute("version", &dataInfo->xmlDataVersion);

    if (const XMLElement* armatures = root->FirstChildElement("armatures")) {
        for (const XMLElement* e = armatures->FirstChildElement("armature"); e != nullptr;
             e = e->NextSiblingElement("armature")) {
            CCArmatureData* armature = decodeArmature(e);
            dataInfo->addRecord(_DataInfo::kArmature, armature->name, armature);
        }
    }
    if (const XMLElement* animations = root->FirstChildElement("animations")) {
        for (const XMLElement* e = animations->FirstChildElement("animation"); e != nullptr;
             e = e->NextSiblingElement("animation")) {
            CCAnimationData* animation = decodeAnimation(e, dataInfo);
            dataInfo->addRecord(_DataInfo::kAnimation, animation->name, animation);
        }
    }
    if (const XMLElement* atlas = root->FirstChildElement("TextureAtlas")) {
        for (const XMLElement* e = atlas->FirstChildElement("SubTexture"); e != nullptr;
             e = e->NextSiblingElement("SubTexture")) {
            CCTextureData* texture = decodeTexture(e, dataInfo);
            dataInfo->addRecord(_DataInfo::kTexture, texture->name, texture);
        }
    }
    return true;
}

}  // namespace armature_reader
}  // namespace extension
}  // namespace tarra
